// tervo-dal: the desktop program.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "datakit/zamiana.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/slad_startu.h"
#include "platform/teksty.h"
#include "platform/temp_dir.h"
#include "shell/instancja.h"
#include "shell/jezyk_programu.h"
#include "mainwindow/ui/automatyzacja.h"
#include "mainwindow/ui/okna_programu.h"
#include "maps/ui/import_eksport.h"
#include "vsd/ui/form_vsd.h"
#include "mainwindow/ui/form1.h"
#include "mainwindow/ui/sygnaly.h"
#include "shell/ui/tlumaczenia_qt.h"
#include "shell/ui/ustawienia_jezyka.h"
#include "shell/wybor_jezyka.h"

namespace {

std::string Uzycie() {
  return tervo::TekstPomocy({
      {860, "Użycie: tervo-dal [opcje]"},
      {861, "  -h, --help    pokazuje ten opis"},
      {862, "  --open NAZWA  po starcie otwiera scenariusz NAZWA (jak wybór w oknie scenariuszy)"},
      {863, "  --screenshot PLIK"},
      {864, "                (z --open) czeka na narysowanie map, zapisuje zrzut ekranu okna"},
      {865, "                programu do PLIK (format wg rozszerzenia: .png, .bmp ...) i kończy pracę"},
      {866, "  --lang pl|en  język programu na ten przebieg (pl polski, en angielski)", "; "},
      {867, "bez tej"},
      {868, "                opcji język wybrany w menu %1 %2 Język / Language"},
      {869, "Katalog programu (z katalogami DATA i SCE) można wskazać zmienną TERVO_DAL_HOME."},
  });
}

// The help with its places filled: the File menu's name without its
// accelerator, and the arrow Windows-1250 cannot hold.
std::string Pomoc() {
  std::string plik = tervo::TekstLub(72, "&Plik");
  std::erase(plik, '&');
  return tervo::WypelnijMiejsca(Uzycie(), {plik, "→"});
}

// The language a refused or help command line is answered in: that of a
// valid --lang, else Polish (the remembered choice needs the application).
void JezykWierszaPolecen(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--lang")
      if (const auto j = tervo::JezykZKodu(argv[i + 1])) {
        tervo::initRootDir();
        try {
          tervo::WczytajJezykWybrany(*j);
        } catch (const std::exception&) {
          // Without its file the design texts (Polish) answer.
        }
      }
}

// The command line, read before the application object exists so that a
// refused command line needs no display. Qt's own options (-platform,
// -style, ...) are left to QApplication; anything else that is not known is
// refused.
struct TOpcje {
  bool pomoc = false;
  std::string otworz;  // --open NAME
  std::string zrzut;   // --screenshot FILE
  std::optional<tervo::Jezyk> jezyk;  // --lang CODE
  std::string blad;  // non-empty: the command line is refused
};

bool OpcjaQt(std::string_view a, bool& zArgumentem) {
  static constexpr std::string_view zArg[] = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                               "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-style",
                                               "-stylesheet", "-display", "-geometry", "-session",
                                               "-name", "-title", "-visual"};
  static constexpr std::string_view bezArg[] = {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount"};
  zArgumentem = false;
  for (std::string_view o : zArg)
    if (a == o || (a.size() > o.size() + 1 && a.substr(0, o.size() + 1) == std::string(o) + "=")) {
      zArgumentem = a == o;
      return true;
    }
  for (std::string_view o : bezArg)
    if (a == o) return true;
  return false;
}

TOpcje CzytajOpcje(int argc, char** argv) {
  TOpcje o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    bool zArgumentem = false;
    if (a == "-h" || a == "--help") {
      o.pomoc = true;
    } else if (a == "--lang") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        o.blad = tervo::TekstLub(870, "Opcja --lang wymaga argumentu (pl albo en)");
        return o;
      }
      o.jezyk = tervo::JezykZKodu(argv[++i]);
      if (!o.jezyk) {
        o.blad = tervo::NieznanyJezyk(argv[i]);
        return o;
      }
    } else if (a == "--open" || a == "--screenshot") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        o.blad = tervo::TekstLub(872, "Opcja %1 wymaga argumentu", {a});
        return o;
      }
      (a == "--open" ? o.otworz : o.zrzut) = argv[++i];
    } else if (OpcjaQt(a, zArgumentem)) {
      if (zArgumentem) ++i;
    } else {
      o.blad = tervo::TekstLub(873, "Nieznana opcja: %1", {a});
      return o;
    }
  }
  if (!o.zrzut.empty() && o.otworz.empty()) o.blad = tervo::TekstLub(874, "Opcja --screenshot wymaga opcji --open");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  // With TERVO_DAL_SLAD_STARTU set, the start's marks go to the error output.
  tervo::ZnacznikStartu("main");
  TOpcje opcje = CzytajOpcje(argc, argv);
  if (!opcje.blad.empty() || opcje.pomoc) {
    // Answered in the language of --lang: read again once its file is loaded.
    JezykWierszaPolecen(argc, argv);
    opcje = CzytajOpcje(argc, argv);
  }
  if (!opcje.blad.empty()) {
    std::fprintf(stderr, "tervo-dal: %s\n%s", opcje.blad.c_str(), Pomoc().c_str());
    return 2;
  }
  if (opcje.pomoc) {
    std::fputs(Pomoc().c_str(), stdout);
    return 0;
  }

  // 1. The application object.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TERVO-DAL"));
  // The language: --lang, else the one the user chose last time. Qt's
  // standard dialogs speak it like the rest of the program.
  const tervo::Jezyk jezyk = opcje.jezyk.value_or(tervo::ui::ZapamietanyJezyk());
  tervo::ui::UstawJezykProgramu(jezyk);
  if (!tervo::ui::WczytajTlumaczeniaQt(jezyk))
    std::fputs("tervo-dal: brak tłumaczenia Qt qtbase_pl (pakiet qt6-translations-l10n): standardowe okna "
               "dialogowe będą po angielsku.\n",
               stderr);

  // 2. Single-instance test: a running window of class "TForm1" with the
  // caption "Dovovodo" is brought to the front and this start ends. A
  // running TERVO-DAL (caption "TERVO-DAL") does not stop a second start.
  if (tervo::WyslijDoOkna(tervo::GniazdoOkna(tervo::KlasaOknaGlownego, tervo::TytulSzukanegoOkna),
                          tervo::ZadanieAktywacji))
    return 0;

  tervo::initRootDir();
  // The reference tables are read on threads while the windows are built;
  // the first showing of the main window takes them over in its order.
  tervo::ZacznijOdczytDanychReferencyjnych();
  tervo::ui::ZakonczPrzySygnale();
  // A swap of the data that a killed tervo-dal-data left is completed first.
  try {
    for (const std::string& l : tervo::zestaw::DokonczZamiane(tervo::rootDir())) std::fprintf(stderr, "tervo-dal: %s\n", l.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tervo-dal: %s\n", e.what());
  }

  // 3. The main window; it creates its dialogs once.
  auto form1 = std::make_unique<tervo::ui::TForm1>();
  const tervo::ui::TOknaProgramu okna = tervo::ui::InstalujOknaProgramu(*form1);
  tervo::ui::InstalujImportEksport(*form1);
  tervo::ui::InstalujVSD(*form1);
  tervo::ui::ZaplanujAutomatyzacje(*form1, *okna.DlgScenariusz,
                                   {QString::fromStdString(opcje.otworz), QString::fromStdString(opcje.zrzut)});
  form1->showMaximized();
  tervo::ZnacznikStartu("okno");

  // 4. The message loop; at its end the main window is destroyed (its
  // FormDestroy deletes the working tables) and the private working
  // directory goes with the program.
  const int wynik = QApplication::exec();
  form1.reset();
  tervo::UsunKatalogTemp();
  return wynik;
}
