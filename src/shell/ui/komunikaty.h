#pragma once
// Message boxes of the program. All go through one handler so that the
// tests (and the batch-less desktop start-up) can take them without a modal
// loop; the default shows a QMessageBox.
#include <QString>
#include <functional>

class QWidget;

namespace tervo::ui {

enum class TRodzajKomunikatu { Informacja, Ostrzezenie, Blad };

using TObslugaKomunikatow = std::function<void(TRodzajKomunikatu, const QString& tekst)>;
// An empty function restores the message boxes.
void UstawObslugeKomunikatow(TObslugaKomunikatow obsluga);

// Shows a message with an OK button; the title is "TERVO-DAL". The window
// it belongs to is `rodzic` (tests read it back: RodzicKomunikatu).
QWidget* RodzicKomunikatu();
void Komunikat(TRodzajKomunikatu rodzaj, const QString& tekst, QWidget* rodzic = nullptr);
inline void Ostrzezenie(const QString& tekst, QWidget* rodzic = nullptr) {
  Komunikat(TRodzajKomunikatu::Ostrzezenie, tekst, rodzic);
}
inline void BladKomunikat(const QString& tekst, QWidget* rodzic = nullptr) {
  Komunikat(TRodzajKomunikatu::Blad, tekst, rodzic);
}

// A question with "Tak" and "Nie" (and "Anuluj" where the user may step
// back): the answer. Through one replaceable handler too, so tests answer it.
enum class TOdpowiedz { Tak, Nie, Anuluj };
using TObslugaPytan = std::function<TOdpowiedz(const QString& tekst, bool zAnulowaniem)>;
void UstawObslugePytan(TObslugaPytan obsluga);
TOdpowiedz Pytanie(const QString& tekst, QWidget* rodzic, bool zAnulowaniem = false);

}  // namespace tervo::ui
