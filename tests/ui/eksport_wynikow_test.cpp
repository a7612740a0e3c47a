// Results out of a map window on the delivered data set: a panel and the
// four-panel view as SVG and PDF (read back by rsvg-convert and poppler),
// the 1 km grid as cells or as an image, the GeoPackage of the window, the
// scenario report with its contents and pages, and the commands of the Plik
// menu and of the panels' menu (and the screen capture's name).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "czytniki_obrazow.h"
#include "mainwindow/ui/form1.h"
#include "mainwindow/ui/okna_programu.h"
#include "maps/ui/wybor_pliku.h"
#include "mainwindow/ui/eksport_wynikow.h"
#include "mapwindow/ui/panel_mapy.h"
#include "mapwindow/ui/quadro.h"
#include "polecenie.h"
#include "program_testowy.h"
#include "report/teksty_raportu.h"
#include "report/tresc_raportu.h"
#include "report/warstwy_wynikow.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path KatalogProgramu = TERVO_BIN_DIR;

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string bajty(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

size_t ile(const std::string& t, const std::string& co) {
  size_t n = 0;
  for (size_t p = t.find(co); p != std::string::npos; p = t.find(co, p + 1)) ++n;
  return n;
}

std::string polecenie(const std::string& p) { return testy::UruchomPolecenie(p).wyjscie; }

// pdftotext of pages od..do (0: all).
std::string tekstPdf(const fs::path& pdf, int od = 0, int doStrony = 0) {
  std::string z = od > 0 ? " -f " + std::to_string(od) + " -l " + std::to_string(doStrony) : "";
  return polecenie("pdftotext" + z + " '" + pdf.string() + "' -");
}

int stronPdf(const fs::path& pdf) {
  std::smatch m;
  const std::string info = polecenie("pdfinfo '" + pdf.string() + "'");
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// The first page of a PDF drawn by pdftoppm.
QImage obrazPdf(const fs::path& pdf, const fs::path& png) {
  polecenie("pdftoppm -r 100 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'");
  return QImage(QString::fromStdString(png.string() + ".png"));
}

QColor kolor(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

class EksportWynikow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!fs::exists(KatalogProgramu / "SCE" / "PL" / "GMINY_2000.SCE")) return;
    form_ = test::UruchomProgram(KatalogProgramu, okna_,
                                 [](TRodzajKomunikatu r, const QString& t) { komunikaty().push_back({r, t}); });
  }
  static void TearDownTestSuite() { test::ZakonczProgram(form_); }
  void SetUp() override {
    if (!form_) GTEST_SKIP() << "Brak zbioru danych w " << KatalogProgramu;
    komunikaty().clear();
    katalog_ = fs::temp_directory_path() / ("tervo_eksport_" + std::to_string(::getpid()));
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
  }
  void TearDown() override {
    UstawWyborPliku({});
    UstawWyborPozycji({});
    if (form_) test::ZamknijOknaMap(*form_);
    if (!std::getenv("TERVO_ZOSTAW")) fs::remove_all(katalog_);
  }
  static std::vector<std::pair<TRodzajKomunikatu, QString>>& komunikaty() {
    static std::vector<std::pair<TRodzajKomunikatu, QString>> k;
    return k;
  }
  TQuadro* Otworz(const char* nazwa) { return test::OtworzScenariusz(*form_, okna_.DlgScenariusz, QString::fromLatin1(nazwa)); }
  // The window with its critical loads on the 1 km grid.
  TQuadro* OtworzZSiatka1km(const char* nazwa) {
    TQuadro* q = Otworz(nazwa);
    if (q) {
      q->ComboBox2Change(q->Doc().IndeksSiatki("EMEP 1x1"));
      test::Narysuj(q);
    }
    return q;
  }

  static TForm1* form_;
  static TOknaProgramu okna_;
  fs::path katalog_;
};
TForm1* EksportWynikow::form_ = nullptr;
TOknaProgramu EksportWynikow::okna_;

// One panel as SVG: its caption, legend labels and shares as text, its
// colours as rsvg-convert draws them, no raster image.
TEST_F(EksportWynikow, APanelAsSvgHoldsItsCaptionLegendAndColours) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  const int m = q->Model().MapyCwiartek[2];
  const fs::path svg = katalog_ / "panel.svg";
  ZapiszMapeOkna(*q, 2, svg);
  const std::string t = bajty(svg);
  EXPECT_NE(t.find(q->Doc().TytulPanelu(m)), std::string::npos);
  const TWarstwaWyniku w = WarstwyWynikow(q->Doc(), {m}).front();
  for (const std::string& e : w.Etykiety)
    EXPECT_NE(t.find(">" + QString::fromStdString(e).toHtmlEscaped().toStdString() + "<"), std::string::npos) << e;
  EXPECT_NE(t.find("GMINY_2000"), std::string::npos);  // the foot line
  EXPECT_EQ(t.find("<image"), std::string::npos);
  EXPECT_GE(ile(t, "<path"), 2477);  // a shape for every municipality
  const QImage obraz = test::PrzezRsvg(Q(svg.string()), Q((katalog_ / "panel.png").string()));
  ASSERT_FALSE(obraz.isNull());
  // The colour of every class that holds objects is drawn (and of its legend box).
  for (int i = 1; i <= w.Legenda->Ilosc; ++i) {
    if (w.Klasy.Liczniki[size_t(i)] == 0) continue;
    EXPECT_GT(test::PikseleKoloru(obraz, kolor(w.Legenda->Zakresy[size_t(i)].Kolor), 12), 20) << i;
  }
}

// The four-panel view as PDF: every caption and legend is text, the page
// drawn by poppler shows the colours.
TEST_F(EksportWynikow, TheViewAsPdfHoldsEveryPanel) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  const fs::path pdf = katalog_ / "widok.pdf";
  ZapiszMapeOkna(*q, 0, pdf);
  ASSERT_EQ(stronPdf(pdf), 1);
  std::string tekst = tekstPdf(pdf);
  tekst.erase(std::remove(tekst.begin(), tekst.end(), '\n'), tekst.end());
  for (int n = 1; n <= 4; ++n) {
    const int m = q->Model().MapyCwiartek[size_t(n)];
    for (const TWarstwaWyniku& w : WarstwyWynikow(q->Doc(), {m}))
      EXPECT_NE(tekst.find(w.Etykiety.front()), std::string::npos) << n;
  }
  const QImage obraz = obrazPdf(pdf, katalog_ / "widok");
  ASSERT_FALSE(obraz.isNull());
  const TModKolorVar& leg = q->Doc().Mapy[size_t(q->Model().MapyCwiartek[2])].Legenda;
  EXPECT_GT(test::PikseleKoloru(obraz, kolor(leg.Zakresy[5].Kolor), 12), 50);
}

// The 1 km grid: cells while the file stays small enough, else an image of
// 300 dpi; the foot line says which.
TEST_F(EksportWynikow, TheKilometreGridIsCellsOrAnImageAndTheFootSaysWhich) {
  TQuadro* q = OtworzZSiatka1km("SIATKA_2010");
  ASSERT_NE(q, nullptr);
  int n = 0;
  for (int k = 1; k <= 4; ++k)
    if (MaSiatke1km(q->Doc().Mapy[size_t(q->Model().MapyCwiartek[size_t(k)])])) n = k;
  ASSERT_GT(n, 0) << "no panel shows the 1 km grid";
  const TArkuszMap a = ArkuszOkna(*q, n);
  for (const bool obrazem : {false, true}) {
    SCOPED_TRACE(obrazem);
    TSiatkaDruku s;
    const QByteArray d = TrescArkusza(a, TFormatMapy::PDF, &s, obrazem ? 1 : MaksRozmiarMapy);
    EXPECT_EQ(s, obrazem ? TSiatkaDruku::Obraz : TSiatkaDruku::Komorki);
    EXPECT_LE(d.size(), MaksRozmiarMapy);
    const fs::path pdf = katalog_ / (obrazem ? "obraz.pdf" : "komorki.pdf");
    std::ofstream(pdf, std::ios::binary).write(d.constData(), d.size());
    std::string tekst = tekstPdf(pdf);
    tekst.erase(std::remove(tekst.begin(), tekst.end(), '\n'), tekst.end());
    EXPECT_NE(tekst.find(obrazem ? "obraz 300 dpi" : "jako komórki"), std::string::npos) << tekst;
    const std::string obrazy = polecenie("pdfimages -list '" + pdf.string() + "'");
    EXPECT_EQ(std::count(obrazy.begin(), obrazy.end(), '\n') > 2, obrazem) << obrazy;
  }
  // As SVG the cells are polygons of the file, within 20 MB.
  const fs::path svg = katalog_ / "siatka.svg";
  ZapiszMapeOkna(*q, n, svg);
  EXPECT_LE(fs::file_size(svg), size_t(MaksRozmiarMapy));
  const std::string t = bajty(svg);
  EXPECT_NE(t.find("jako komórki"), std::string::npos);
}

TEST_F(EksportWynikow, TheGeoPackageOfTheWindowHoldsItsPanelsOrEveryKind) {
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  const TWynikGeoPackage panele = EksportujWynikiOkna(*q, false, katalog_ / "panele.gpkg");
  const TWynikGeoPackage wszystkie = EksportujWynikiOkna(*q, true, katalog_ / "wszystkie.gpkg");
  EXPECT_EQ(panele.Warstwy, int(WarstwyWynikow(q->Doc(), RodzajeWPanelach(q->Doc(), q->Model())).size()));
  EXPECT_GT(wszystkie.Warstwy, panele.Warstwy);
  const std::string info = polecenie("ogrinfo -ro -so '" + (katalog_ / "panele.gpkg").string() + "'");
  EXPECT_NE(info.find("layer_styles"), std::string::npos) << info;
}

// The report: its contents name each chapter with the page it starts on,
// the chapter's title is on that page, and every page but the first has its number.
TEST_F(EksportWynikow, TheReportsContentsMatchItsChaptersAndPages) {
  TQuadro* q = OtworzZSiatka1km("GMINY_2000");
  ASSERT_NE(q, nullptr);
  const fs::path pdf = katalog_ / "raport.pdf";
  TStronyRaportu strony;
  int wywolan = 0;
  ASSERT_TRUE(RaportOkna(*q, pdf, [&](int, int) { return ++wywolan > 0; }, {}, &strony));
  EXPECT_EQ(wywolan, strony.Strony);
  ASSERT_EQ(stronPdf(pdf), strony.Strony);
  const TTrescRaportu tresc = TrescRaportu(q->Doc());
  ASSERT_EQ(strony.Rozdzialy.size(), tresc.Rozdzialy.size());
  const std::string spis = tekstPdf(pdf, 2, 2);
  for (size_t i = 0; i < tresc.Rozdzialy.size(); ++i) {
    const std::string& tytul = tresc.Rozdzialy[i].Tytul;
    const std::string wiersz = std::to_string(i + 1) + ". " + tytul;
    EXPECT_NE(spis.find(wiersz), std::string::npos) << wiersz << "\n" << spis;
    EXPECT_NE(tekstPdf(pdf, strony.Rozdzialy[i], strony.Rozdzialy[i]).find(tytul), std::string::npos) << tytul;
  }
  EXPECT_NE(tekstPdf(pdf, 1, 1).find("GMINY_2000"), std::string::npos);
  const std::string ostatnia = tekstPdf(pdf, strony.Strony, strony.Strony);
  EXPECT_NE(ostatnia.find("Strona " + std::to_string(strony.Strony) + " z " + std::to_string(strony.Strony)),
            std::string::npos);
  // Every font embedded (the column "emb" of pdffonts).
  std::istringstream czcionki(polecenie("pdffonts '" + pdf.string() + "'"));
  int osadzone = 0;
  for (std::string l; std::getline(czcionki, l);)
    if (l.rfind("Liberation", 0) == 0) {
      EXPECT_NE(l.find("Identity-H       yes"), std::string::npos) << l;
      ++osadzone;
    }
  EXPECT_GE(osadzone, 1);

  // Cancelled on its third page: nothing is written, the old file stays.
  std::ofstream(pdf) << "stary";
  EXPECT_FALSE(RaportOkna(*q, pdf, [](int strona, int) { return strona < 3; }));
  EXPECT_EQ(bajty(pdf), "stary");
}

// The commands as the user reaches them: the Plik menu with a window, the
// panels' menu, the dialogs answered.
TEST_F(EksportWynikow, TheMenusSaveThroughTheirDialogs) {
  for (const char* a : {"EksportWynikow", "RaportScenariusza", "ZapiszMape", "ZapiszWidok"})
    EXPECT_FALSE(form_->Akcja(a)->isEnabled()) << a;
  EXPECT_EQ(form_->NazwaZrzutu(), QStringLiteral("zrzut_ekranu.bmp"));
  TQuadro* q = Otworz("GMINY_2000");
  ASSERT_NE(q, nullptr);
  // The screen capture's file name names the scenario.
  EXPECT_EQ(form_->NazwaZrzutu(), QStringLiteral("GMINY_2000_zrzut_ekranu.bmp"));
  for (const char* a : {"EksportWynikow", "RaportScenariusza", "ZapiszMape", "ZapiszWidok"})
    EXPECT_TRUE(form_->Akcja(a)->isEnabled()) << a;
  EXPECT_EQ(form_->Akcja("ZapiszMape")->text(), Q(TekstRaportu(TTekstRaportu::ZapiszMape)));
  const QList<QAction*> menu = q->PaintBox(3)->actions();
  ASSERT_EQ(menu.size(), 2);

  // The panel's "Zapisz mapę ...": the PDF filter chosen, the name typed without an extension.
  QString tytulDialogu;
  UstawWyborPliku([&](QWidget*, const QString& tytul, const QStringList&, bool zapis, const QString& proponowany) {
    tytulDialogu = tytul;
    EXPECT_TRUE(zapis);
    EXPECT_TRUE(proponowany.startsWith(QStringLiteral("GMINY_2000_"))) << proponowany.toStdString();
    return std::optional<TWybranyPlik>(TWybranyPlik{Q((katalog_ / "z_menu").string()), 2});
  });
  menu[0]->trigger();
  EXPECT_EQ(q->Model().WybranaCwiartka, 3);
  EXPECT_EQ(stronPdf(katalog_ / "z_menu.pdf"), 1);
  ASSERT_FALSE(komunikaty().empty());
  EXPECT_TRUE(komunikaty().back().second.contains(QStringLiteral("z_menu.pdf")));

  // "Eksportuj wyniki ...": every kind, into a GeoPackage.
  UstawWyborPozycji([](QWidget*, const QString&, const QStringList& pozycje) { return std::optional(pozycje.back()); });
  UstawWyborPliku([&](QWidget*, const QString&, const QStringList&, bool, const QString&) {
    return std::optional<TWybranyPlik>(TWybranyPlik{Q((katalog_ / "wyniki.gpkg").string()), 1});
  });
  form_->Akcja("EksportWynikow")->trigger();
  EXPECT_TRUE(fs::exists(katalog_ / "wyniki.gpkg"));
  EXPECT_TRUE(komunikaty().back().second.contains(QStringLiteral("wyniki.gpkg")));
  // A failure (a folder that does not exist) is a message; nothing else changes.
  UstawWyborPliku([&](QWidget*, const QString&, const QStringList&, bool, const QString&) {
    return std::optional<TWybranyPlik>(TWybranyPlik{Q((katalog_ / "brak" / "w.gpkg").string()), 1});
  });
  form_->Akcja("EksportWynikow")->trigger();
  EXPECT_EQ(komunikaty().back().first, TRodzajKomunikatu::Blad);
  EXPECT_TRUE(komunikaty().back().second.contains(QStringLiteral("w.gpkg")));
}

}  // namespace
}  // namespace tervo::ui
