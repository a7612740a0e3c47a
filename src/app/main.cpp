// tervo-dal: the desktop program.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/data_path.h"
#include "platform/temp_dir.h"
#include "shell/instancja.h"
#include "shell/ui/form1.h"

namespace {

constexpr const char* Uzycie =
    "Użycie: tervo-dal [opcje]\n"
    "  -h, --help    pokazuje ten opis\n"
    "Katalog programu (z katalogami DATA i SCE) można wskazać zmienną TERVO_DAL_HOME.\n";

// The command line. Qt's own options (-platform, -style, ...) are taken by
// QApplication first; anything else that is not known is refused.
struct TOpcje {
  bool pomoc = false;
  std::string blad;  // non-empty: the command line is refused
};

TOpcje CzytajOpcje(const QStringList& argumenty) {
  TOpcje o;
  for (qsizetype i = 1; i < argumenty.size(); ++i) {
    const QString& a = argumenty[i];
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      o.pomoc = true;
    } else {
      o.blad = "Nieznana opcja: " + a.toStdString();
      return o;
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  // 1. The application object.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TERVO-DAL"));

  const TOpcje opcje = CzytajOpcje(QApplication::arguments());
  if (!opcje.blad.empty()) {
    std::fprintf(stderr, "tervo-dal: %s\n%s", opcje.blad.c_str(), Uzycie);
    return 2;
  }
  if (opcje.pomoc) {
    std::fputs(Uzycie, stdout);
    return 0;
  }

  // 2. Single-instance test: a running window of class "TForm1" with the
  // caption "Dovovodo" is brought to the front and this start ends. A
  // running TERVO-DAL (caption "TERVO-DAL") does not stop a second start.
  if (tervo::WyslijDoOkna(tervo::GniazdoOkna(tervo::KlasaOknaGlownego, tervo::TytulSzukanegoOkna),
                          tervo::ZadanieAktywacji))
    return 0;

  tervo::initRootDir();

  // 3. The main window; it creates its dialogs once.
  auto form1 = std::make_unique<tervo::ui::TForm1>();
  form1->showMaximized();

  // 4. The message loop; at its end the main window is destroyed (its
  // FormDestroy deletes the working tables) and the private working
  // directory goes with the program.
  const int wynik = QApplication::exec();
  form1.reset();
  tervo::UsunKatalogTemp();
  return wynik;
}
