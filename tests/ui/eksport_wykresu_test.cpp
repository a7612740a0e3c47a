// Export of a chart: each format read back by another reader (Qt's image
// readers, rsvg-convert for SVG, libemf2svg for EMF), the bars found as
// vector shapes in the vector formats, the clipboard formats, printing, and
// the tool row's save dialog.
#include <uemf.h>

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHorizontalBarSeries>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <QPainter>
#include <QPrintPreviewDialog>

#include <gtest/gtest.h>

#include "czytniki_obrazow.h"
#include "mainwindow_app.h"
#include "shell/ui/eksport_wykresu.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/urzadzenie_emf.h"

namespace tervo::ui {
namespace {

using test::PikseleKoloru;
using test::PrzezEmf2svg;
using test::PrzezRsvg;

// Bar colours no theme uses, so a pixel or a fill of them is a bar.
const QColor Czerwony(0xd0, 0x20, 0x30), Niebieski(0x20, 0x40, 0xc0);

class EksportWykresu : public ::testing::Test {
protected:
  void SetUp() override {
    test::ZapewnijQApplication();
    auto* a = new QBarSet(QStringLiteral("SO2"));
    *a << 30 << 10;
    a->setColor(Czerwony);
    a->setBorderColor(Czerwony);
    auto* b = new QBarSet(QStringLiteral("NOx"));
    *b << 20 << 25;
    b->setColor(Niebieski);
    b->setBorderColor(Niebieski);
    auto* seria = new QHorizontalBarSeries;
    seria->append(a);
    seria->append(b);
    auto* wykres = new QChart;
    wykres->addSeries(seria);
    wykres->createDefaultAxes();
    wykres->setTitle(QStringLiteral("Zażółć gęślą jaźń"));
    wykres->setAnimationOptions(QChart::NoAnimation);
    widok_ = std::make_unique<QChartView>(wykres);
    widok_->resize(480, 320);
    widok_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widok_.get()));
    ASSERT_TRUE(katalog_.isValid());
  }

  QString Plik(const QString& nazwa) const { return katalog_.filePath(nazwa); }

  std::unique_ptr<QChartView> widok_;
  QTemporaryDir katalog_;
};

// The record types of a metafile, in order.
std::vector<uint32_t> RekordyEmf(const QByteArray& emf) {
  std::vector<uint32_t> typy;
  qsizetype i = 0;
  while (i + 8 <= emf.size()) {
    uint32_t typ, rozmiar;
    std::memcpy(&typ, emf.constData() + i, 4);
    std::memcpy(&rozmiar, emf.constData() + i + 4, 4);
    if (rozmiar < 8) break;
    typy.push_back(typ);
    i += rozmiar;
  }
  return typy;
}

QString Hex(const QColor& k) { return k.name(QColor::HexRgb).toLower(); }

TEST_F(EksportWykresu, RasterFormatsShowTheBars) {
  for (const char* nazwa : {"wykres.png", "wykres.BMP"}) {
    SCOPED_TRACE(nazwa);
    QString blad;
    ASSERT_TRUE(ZapiszWykres(widok_.get(), Plik(QLatin1String(nazwa)), blad)) << blad.toStdString();
    const QImage obraz(Plik(QLatin1String(nazwa)));
    ASSERT_FALSE(obraz.isNull());
    EXPECT_EQ(obraz.size(), QSize(480, 320));
    EXPECT_GT(PikseleKoloru(obraz, Czerwony), 500);
    EXPECT_GT(PikseleKoloru(obraz, Niebieski), 500);
  }
}

TEST_F(EksportWykresu, SvgHasTheBarsAsShapesAndOpensInRsvg) {
  QString blad;
  ASSERT_TRUE(ZapiszWykres(widok_.get(), Plik("wykres.svg"), blad, QStringLiteral("Tytuł")));
  QFile f(Plik("wykres.svg"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(svg.contains(QStringLiteral("fill=\"%1\"").arg(Hex(Czerwony)))) << "no shape filled with the bar colour";
  EXPECT_FALSE(svg.contains(QStringLiteral("<image")));
  const QImage obraz = PrzezRsvg(Plik("wykres.svg"), Plik("svg.png"));
  ASSERT_FALSE(obraz.isNull()) << "rsvg-convert could not read the SVG";
  EXPECT_GT(PikseleKoloru(obraz, Czerwony), 500);
  EXPECT_GT(PikseleKoloru(obraz, Niebieski), 500);
}

TEST_F(EksportWykresu, EmfIsVectorRecordsThatLibemf2svgReads) {
  QString blad;
  ASSERT_TRUE(ZapiszWykres(widok_.get(), Plik("wykres.emf"), blad)) << blad.toStdString();
  QFile f(Plik("wykres.emf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray emf = f.readAll();

  const std::vector<uint32_t> typy = RekordyEmf(emf);
  ASSERT_GE(typy.size(), 3u);
  EXPECT_EQ(typy.front(), uint32_t(U_EMR_HEADER));
  EXPECT_EQ(typy.back(), uint32_t(U_EMR_EOF));
  auto ile = [&](uint32_t t) { return std::count(typy.begin(), typy.end(), t); };
  EXPECT_GE(ile(U_EMR_POLYPOLYGON), 4) << "the four bars are polygons";
  EXPECT_GT(ile(U_EMR_EXTTEXTOUTW), 0) << "texts are text records";
  EXPECT_EQ(ile(U_EMR_STRETCHDIBITS) + ile(U_EMR_BITBLT) + ile(U_EMR_STRETCHBLT), 0) << "no embedded picture";
  uint32_t bajty;
  std::memcpy(&bajty, emf.constData() + 48, 4);  // nBytes of the header
  EXPECT_EQ(bajty, uint32_t(emf.size()));

  const std::string svg = PrzezEmf2svg(emf);
  ASSERT_FALSE(svg.empty()) << "libemf2svg could not read the metafile";
  // The bars are paths filled with their colours (libemf2svg writes the
  // colours in upper case).
  const QString tekst = QString::fromStdString(svg).toLower();
  for (const QColor& k : {Czerwony, Niebieski}) {
    const QRegularExpression pasek(QStringLiteral("<path [^>]*fill=\"%1\"").arg(Hex(k)));
    EXPECT_TRUE(tekst.contains(pasek)) << Hex(k).toStdString();
  }
  EXPECT_FALSE(tekst.contains(QStringLiteral("<image")));
  EXPECT_TRUE(tekst.contains(QStringLiteral("zażółć gęślą jaźń"))) << "the title as text";
  {
    QFile s(Plik("emf.svg"));
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(svg.data(), qint64(svg.size()));
  }
  const QImage obraz = PrzezRsvg(Plik("emf.svg"), Plik("emf.png"));
  ASSERT_FALSE(obraz.isNull());
  EXPECT_GT(PikseleKoloru(obraz, Czerwony), 500);
  EXPECT_GT(PikseleKoloru(obraz, Niebieski), 500);
}

// The records one painter call becomes, on a 200 x 100 metafile.
struct RekordEmf {
  uint32_t typ;
  QByteArray dane;  // the whole record
};
std::vector<RekordEmf> Narysowane(const std::function<void(QPainter&)>& rysuj) {
  TUrzadzenieEmf emf(QSize(200, 100));
  {
    QPainter p(&emf);
    rysuj(p);
  }
  const QByteArray d = emf.Dane();
  std::vector<RekordEmf> r;
  for (qsizetype i = 0; i + 8 <= d.size();) {
    uint32_t typ, rozmiar;
    std::memcpy(&typ, d.constData() + i, 4);
    std::memcpy(&rozmiar, d.constData() + i + 4, 4);
    if (rozmiar < 8) break;
    r.push_back({typ, d.mid(i, rozmiar)});
    i += rozmiar;
  }
  return r;
}
int32_t Pole(const RekordEmf& r, int przesuniecie) {
  int32_t v;
  std::memcpy(&v, r.dane.constData() + przesuniecie, 4);
  return v;
}

TEST(UrzadzenieEmf, EachPrimitiveBecomesItsVectorRecord) {
  test::ZapewnijQApplication();
  struct Przypadek {
    const char* opis;
    std::function<void(QPainter&)> rysuj;
    uint32_t typ;  // the record expected, 0: no drawing record at all
  };
  const Przypadek przypadki[] = {
      {"filled rectangle", [](QPainter& p) { p.fillRect(QRect(10, 10, 50, 20), Qt::red); }, U_EMR_POLYPOLYGON},
      {"line", [](QPainter& p) { p.drawLine(0, 0, 100, 50); }, U_EMR_POLYPOLYLINE},
      {"ellipse", [](QPainter& p) { p.setBrush(Qt::blue); p.setPen(Qt::NoPen); p.drawEllipse(20, 20, 40, 40); },
       U_EMR_POLYPOLYGON},
      {"text", [](QPainter& p) { p.drawText(20, 50, QStringLiteral("Łódź")); }, U_EMR_EXTTEXTOUTW},
      {"transparent fill", [](QPainter& p) { p.fillRect(QRect(0, 0, 50, 50), QColor(0, 0, 0, 0)); }, 0},
      {"picture", [](QPainter& p) {
         QImage o(8, 8, QImage::Format_RGB32);
         o.fill(Qt::green);
         p.drawImage(QPoint(5, 5), o);
       }, U_EMR_STRETCHDIBITS},
  };
  const std::set<uint32_t> rysujace = {U_EMR_POLYPOLYGON, U_EMR_POLYPOLYLINE, U_EMR_EXTTEXTOUTW, U_EMR_STRETCHDIBITS};
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const auto r = Narysowane(c.rysuj);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r.front().typ, uint32_t(U_EMR_HEADER));
    EXPECT_EQ(r.back().typ, uint32_t(U_EMR_EOF));
    std::set<uint32_t> typy;
    for (const auto& x : r)
      if (rysujace.count(x.typ)) typy.insert(x.typ);
    EXPECT_EQ(typy, c.typ ? std::set<uint32_t>{c.typ} : std::set<uint32_t>{});
  }
}

TEST(UrzadzenieEmf, RotatedTextAndClippedShapes) {
  test::ZapewnijQApplication();
  // Text turned to read upwards: its font's escapement is 90 degrees.
  auto r = Narysowane([](QPainter& p) {
    p.translate(50, 90);
    p.rotate(-90);
    p.drawText(0, 0, QStringLiteral("Oś"));
  });
  bool czcionka = false;
  for (const auto& x : r)
    if (x.typ == U_EMR_EXTCREATEFONTINDIRECTW) {
      czcionka = true;
      EXPECT_EQ(Pole(x, 20), 900);  // lfEscapement, tenths of a degree
    }
  EXPECT_TRUE(czcionka);
  // A rectangle cut by the clip: its polygon stays inside the clip.
  r = Narysowane([](QPainter& p) {
    p.setClipRect(QRect(0, 0, 40, 40));
    p.fillRect(QRect(20, 20, 100, 60), Qt::red);
  });
  int wielokaty = 0;
  for (const auto& x : r)
    if (x.typ == U_EMR_POLYPOLYGON) {
      ++wielokaty;
      EXPECT_LE(Pole(x, 16), 40);  // right of rclBounds
      EXPECT_LE(Pole(x, 20), 40);  // bottom
      EXPECT_GE(Pole(x, 8), 20);   // left
    }
  EXPECT_EQ(wielokaty, 1);
}

TEST_F(EksportWykresu, RefusedFilesKeepWhatIsOnDisk) {
  QString blad;
  EXPECT_FALSE(ZapiszWykres(widok_.get(), Plik("wykres.gif"), blad));
  EXPECT_TRUE(blad.contains(QStringLiteral("wykres.gif"))) << blad.toStdString();
  EXPECT_FALSE(QFile::exists(Plik("wykres.gif")));

  const QString brak = Plik("brak/wykres.png");
  EXPECT_FALSE(ZapiszWykres(widok_.get(), brak, blad));
  EXPECT_TRUE(blad.contains(brak)) << blad.toStdString();

  EXPECT_FALSE(ZapiszWykres(nullptr, Plik("pusty.png"), blad));
  EXPECT_FALSE(QFile::exists(Plik("pusty.png")));
}

TEST_F(EksportWykresu, ClipboardHoldsPngAndSvg) {
  KopiujWykres(widok_.get());
  const QMimeData* d = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->hasFormat(QStringLiteral("image/png")));
  ASSERT_TRUE(d->hasFormat(QStringLiteral("image/svg+xml")));
  const QImage png = QImage::fromData(d->data(QStringLiteral("image/png")), "PNG");
  EXPECT_EQ(png.size(), QSize(480, 320));
  EXPECT_GT(PikseleKoloru(png, Czerwony), 500);
  EXPECT_TRUE(d->data(QStringLiteral("image/svg+xml")).startsWith("<?xml"));
}

TEST_F(EksportWykresu, PrintingPaintsThePage) {
  QPrinter drukarka(QPrinter::HighResolution);
  drukarka.setOutputFormat(QPrinter::PdfFormat);
  drukarka.setOutputFileName(Plik("wydruk.pdf"));
  DrukujWykres(widok_.get(), drukarka);
  QFile f(Plik("wydruk.pdf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_GT(pdf.size(), 2000);
}

TEST_F(EksportWykresu, ToolRowSavesInTheChosenFormat) {
  QWidget okno;
  TPasekEksportu pasek([this] { return static_cast<QWidget*>(widok_.get()); }, [] { return QStringLiteral("Powiat a/b"); },
                       &okno);
  okno.show();
  QString komunikat;
  UstawObslugeKomunikatow([&](TRodzajKomunikatu, const QString& t) { komunikat = t; });
  auto* zapisz = pasek.findChild<QPushButton*>(QStringLiteral("SBZapiszWykres"));
  ASSERT_NE(zapisz, nullptr);
  EXPECT_EQ(zapisz->text(), QStringLiteral("Zapisz"));
  EXPECT_NE(pasek.findChild<QPushButton*>(QStringLiteral("SBKopiujWykres")), nullptr);
  EXPECT_NE(pasek.findChild<QPushButton*>(QStringLiteral("SBDrukujWykres")), nullptr);
  zapisz->click();
  auto* dlg = okno.findChild<QFileDialog*>(QStringLiteral("SaveDialogWykres"));
  ASSERT_NE(dlg, nullptr);
  // The title suggests the name, without the slash a file name cannot hold.
  EXPECT_TRUE(dlg->selectedFiles().value(0).endsWith(QStringLiteral("/Powiat a_b.png"))) << dlg->selectedFiles().value(0).toStdString();
  dlg->selectNameFilter(QStringLiteral("Grafika wektorowa SVG (*.svg)"));
  emit dlg->filterSelected(QStringLiteral("Grafika wektorowa SVG (*.svg)"));
  EXPECT_EQ(dlg->defaultSuffix(), QStringLiteral("svg"));
  emit dlg->fileSelected(Plik("z_okna.svg"));
  dlg->close();
  EXPECT_TRUE(QFile::exists(Plik("z_okna.svg")));
  EXPECT_TRUE(komunikat.isEmpty()) << komunikat.toStdString();
  // "Drukuj": the print preview, not modal for the application.
  pasek.findChild<QPushButton*>(QStringLiteral("SBDrukujWykres"))->click();
  auto* podglad = okno.findChild<QPrintPreviewDialog*>(QStringLiteral("PrintPreviewWykres"));
  ASSERT_NE(podglad, nullptr);
  EXPECT_TRUE(podglad->isVisible());
  podglad->close();
  UstawObslugeKomunikatow({});
}

}  // namespace
}  // namespace tervo::ui
