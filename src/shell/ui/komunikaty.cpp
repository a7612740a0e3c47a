#include "shell/ui/komunikaty.h"

#include <QMessageBox>
#include <QPointer>

namespace tervo::ui {

namespace {
TObslugaKomunikatow& obsluga() {
  static TObslugaKomunikatow o;
  return o;
}
TObslugaPytan& obslugaPytan() {
  static TObslugaPytan o;
  return o;
}
}  // namespace

void UstawObslugePytan(TObslugaPytan o) { obslugaPytan() = std::move(o); }

TOdpowiedz Pytanie(const QString& tekst, QWidget* rodzic, bool zAnulowaniem) {
  if (obslugaPytan()) return obslugaPytan()(tekst, zAnulowaniem);
  QMessageBox::StandardButtons przyciski = QMessageBox::Yes | QMessageBox::No;
  if (zAnulowaniem) przyciski |= QMessageBox::Cancel;
  const auto b = QMessageBox::question(rodzic, QStringLiteral("TERVO-DAL"), tekst, przyciski,
                                       zAnulowaniem ? QMessageBox::Cancel : QMessageBox::No);
  return b == QMessageBox::Yes ? TOdpowiedz::Tak : b == QMessageBox::No ? TOdpowiedz::Nie : TOdpowiedz::Anuluj;
}

void UstawObslugeKomunikatow(TObslugaKomunikatow o) { obsluga() = std::move(o); }

namespace {
QPointer<QWidget>& rodzicKomunikatu() {
  static QPointer<QWidget> r;
  return r;
}
}  // namespace

QWidget* RodzicKomunikatu() { return rodzicKomunikatu().data(); }

void Komunikat(TRodzajKomunikatu rodzaj, const QString& tekst, QWidget* rodzic) {
  rodzicKomunikatu() = rodzic;
  if (obsluga()) {
    obsluga()(rodzaj, tekst);
    return;
  }
  const QString tytul = QStringLiteral("TERVO-DAL");
  switch (rodzaj) {
    case TRodzajKomunikatu::Informacja: QMessageBox::information(rodzic, tytul, tekst); break;
    case TRodzajKomunikatu::Ostrzezenie: QMessageBox::warning(rodzic, tytul, tekst); break;
    case TRodzajKomunikatu::Blad: QMessageBox::critical(rodzic, tytul, tekst); break;
  }
}

}  // namespace tervo::ui
