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

// Shows a message with an OK button; the title is "TERVO-DAL".
void Komunikat(TRodzajKomunikatu rodzaj, const QString& tekst, QWidget* rodzic = nullptr);
inline void Ostrzezenie(const QString& tekst, QWidget* rodzic = nullptr) {
  Komunikat(TRodzajKomunikatu::Ostrzezenie, tekst, rodzic);
}
inline void BladKomunikat(const QString& tekst, QWidget* rodzic = nullptr) {
  Komunikat(TRodzajKomunikatu::Blad, tekst, rodzic);
}

}  // namespace tervo::ui
