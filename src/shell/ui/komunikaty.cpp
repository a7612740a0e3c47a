#include "shell/ui/komunikaty.h"

#include <QMessageBox>

namespace tervo::ui {

namespace {
TObslugaKomunikatow& obsluga() {
  static TObslugaKomunikatow o;
  return o;
}
}  // namespace

void UstawObslugeKomunikatow(TObslugaKomunikatow o) { obsluga() = std::move(o); }

void Komunikat(TRodzajKomunikatu rodzaj, const QString& tekst, QWidget* rodzic) {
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
