// What the program shows is true and readable, on a 1024 x 768 and a
// 1600 x 1000 screen: each case checks a state that once misled, and writes
// the screen it checked into build/zrzuty/ for a look.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <numeric>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "ekrany_programu.h"
#include "program_testowy.h"
#include "mainwindow/ui/okna_programu.h"
#include "mapwindow/ui/legenda_obraz.h"
#include "mapwindow/ui/quadro.h"
#include "platform/data_path.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/jezyki.h"
#include "shell/ui/dlg_logo.h"
#include "mainwindow/ui/form1.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/tlumaczenia_qt.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

using test::KatalogProgramu;

QString Q(const std::string& s) { return QString::fromStdString(s); }

class WidokOkna : public test::TEkranyProgramu<WidokOkna> {
protected:
  static void Narysuj(TQuadro* q) { test::Narysuj(q); }
  static std::string Etykieta(TQuadro* q, const char* nazwa) {
    auto* l = q->findChild<QLabel*>(QString::fromLatin1(nazwa));
    return l ? l->text().toStdString() : std::string();
  }
  static double Suma(const TQuadroDoc& d, int m) {
    const TMapsObj& mapa = d.Mapy[size_t(m)];
    const auto* v = mapa.Wartosci(mapa.ZnajdzWarstwe("DATA\\EMEP_50"));
    double s = 0;
    if (v)
      for (double x : *v)
        if (x != NoDataValue) s += x;
    return s;
  }

};

TEST_P(WidokOkna, LegendOfTheDepositionIsInTheUnitOfItsValues) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  q->WybierzCwiartke(2);
  Narysuj(q);
  const TModKolorVar& leg = q->Doc().Mapy[5].Legenda;
  const double mg = leg.Zakresy[1].Wartosc;
  EXPECT_EQ(leg.JednostkaLegendy, Tekst(26));
  auto* mol = q->findChild<QAction*>(QStringLiteral("molharok1"));
  ASSERT_NE(mol, nullptr);
  mol->trigger();
  Narysuj(q);
  EXPECT_EQ(leg.JednostkaLegendy, Tekst(28));
  EXPECT_DOUBLE_EQ(leg.Zakresy[1].Wartosc, mg * 0.625);
  EXPECT_NE(Etykieta(q, "LabelUstawienia").find("eq/ha/rok"), std::string::npos) << Etykieta(q, "LabelUstawienia");
  Zapisz("jednostka_mol");
}

TEST_P(WidokOkna, PressedPollutantButtonNamesTheSelectedPanelsMap) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SBDepozycja");
  Kliknij(q, "SpeedButtonDN1_prg3");  // NOx in the overview
  Kliknij(q, "SpeedButton4X");  // the deposition detail, panel 1 framed
  struct Przypadek {
    int panel;
    const char* przycisk;  // "" none
  };
  for (const Przypadek p : {Przypadek{1, "SpeedButtonDS_prg3"}, Przypadek{3, "SpeedButtonDN2_prg3"},
                            Przypadek{2, "SpeedButtonDN1_prg3"}, Przypadek{4, ""}}) {
    QTest::mouseClick(q->PaintBox(p.panel), Qt::LeftButton);
    Narysuj(q);
    EXPECT_EQ(q->MapaSelectedRealNr(), 4 + p.panel);
    for (const char* n : TModelOkna::RzadDepozycji)
      EXPECT_EQ(Przycisk(q, n)->isChecked(), std::string(n) == p.przycisk) << p.panel << " " << n;
  }
  // Panel 4 shows the total nitrogen deposition, which has values.
  EXPECT_TRUE(q->Doc().Mapy[8].JestMapa);
  EXPECT_TRUE(q->PaintBox(4)->isVisibleTo(q));
  Zapisz("depozycja_szczegoly");
}

TEST_P(WidokOkna, NoExceedanceViewBeforeTheExceedancesExist) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  Kliknij(q, "SBPrzekroczenie");
  for (const char* n : {"SpeedButtonEXbezposrednie", "SpeedButtonEXinterpretowane", "SpeedButtonEXAC",
                        "SpeedButtonEXPROC"})
    EXPECT_FALSE(Przycisk(q, n)->isEnabled()) << n;
  Kliknij(q, "SBLadunek");
  for (const char* n : TModelOkna::PrzyciskiCL) EXPECT_FALSE(Przycisk(q, n)->isEnabled()) << n;
  // A panel that still got there would say why it is empty.
  EXPECT_NE(q->Doc().UwagaBrakuDanych(9).find("rozdzielczości"), std::string::npos);
  Zapisz("ladunki_przed_obliczeniem");
  Wybierz(q, "ComboBox2", 1);  // EMEP 50x50
  Kliknij(q, "SBPrzekroczenie");
  Kliknij(q, "SpeedButtonEXbezposrednie");
  for (int n = 1; n <= 4; ++n) {
    const int m = q->Model().MapyCwiartek[size_t(n)];
    EXPECT_TRUE(q->Doc().Mapy[size_t(m)].JestMapa) << m;
    EXPECT_TRUE(q->Doc().UwagaBrakuDanych(m).empty()) << m;
  }
  EXPECT_GT(q->Doc().Mapy[13].Legenda.Ilosc, 0);
  // The long exceedance captions fit their panels; a shortened one is whole
  // in the panel's tooltip.
  for (int n = 1; n <= 4; ++n) {
    auto* g = q->findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(n));
    const std::string pelny = q->Doc().TytulPanelu(q->Model().MapyCwiartek[size_t(n)]);
    EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(g->title()), g->width() - 16) << n;
    if (g->title() != Q(pelny)) {
      // Shortened before the unit, which stays in view.
      EXPECT_TRUE(g->title().contains(QStringLiteral("… ["))) << g->title().toStdString();
      const std::string jednostka = pelny.substr(pelny.rfind(" ["));
      EXPECT_TRUE(g->title().endsWith(Q(jednostka))) << g->title().toStdString();
      EXPECT_EQ(g->toolTip(), Q(pelny));
    }
  }
  EXPECT_NE(Etykieta(q, "LabelUstawienia").find("EMEP 50x50 · percentyl 5"), std::string::npos)
      << Etykieta(q, "LabelUstawienia");
  Zapisz("przekroczenia");
}

TEST_P(WidokOkna, LegendLabelsFitTheirPane) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  Wybierz(q, "ComboBox2", 1);
  Kliknij(q, "SBPrzekroczenie");
  Kliknij(q, "SpeedButtonEXinterpretowane");
  Kliknij(q, "SpeedButtonEXREG");
  ASSERT_EQ(q->MapaSelectedRealNr(), 18);
  const QImage legenda = q->ObrazLegendy();
  const TModKolorVar& leg = q->Doc().Mapy[18].Legenda;
  TOpcjeLegendy o;
  o.trybRegionow = true;
  const TEtykietyLegendy e = EtykietyWLegendzie(leg, legenda.width(), o);
  const TWymiaryLegendy w = WymiaryLegendy(legenda.width());
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(w.wysokoscCzcionki);
  const QFontMetrics fm(f);
  ASSERT_EQ(e.napisy.size(), size_t(leg.Ilosc));
  for (size_t i = 0; i < e.napisy.size(); ++i) {
    EXPECT_LE(2 * w.E + 2 * w.A + fm.horizontalAdvance(e.napisy[i]), legenda.width()) << e.napisy[i].toStdString();
    if (e.napisy[i] != e.pelne[i]) {
      EXPECT_TRUE(e.napisy[i].endsWith(QStringLiteral("…"))) << e.napisy[i].toStdString();
      // The full text is the row's tooltip.
      const int y = int(i) * w.C + w.B + 1;
      EXPECT_EQ(q->PodpowiedzLegendy(y), e.pelne[i]);
    }
  }
  Zapisz("legenda_exreg");
}

TEST_P(WidokOkna, CaptureShowsTheProgramNotTheMenu) {
  TQuadro* q = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(q, nullptr);
  const QImage bezMenu = form_->ZrzutEkranu();
  auto* ekran = form_->findChild<QMenu*>(QStringLiteral("E1"));
  ASSERT_NE(ekran, nullptr);
  const QPoint miejsce = q->PaintBox(1)->mapToGlobal(QPoint(20, 20));
  ekran->popup(miejsce);
  QApplication::processEvents();
  ASSERT_TRUE(ekran->isVisible());
  const QRect obszar = QRect(form_->mapFromGlobal(miejsce), ekran->size()).translated(0, 83);
  const QImage zrzut = form_->ZrzutEkranu();
  EXPECT_FALSE(ekran->isVisible());
  ASSERT_EQ(zrzut.size(), bezMenu.size());
  EXPECT_EQ(zrzut.copy(obszar), bezMenu.copy(obszar));
  zrzut.save(Q((KatalogProgramu.parent_path() / "zrzuty").string()) +
             QStringLiteral("/zrzut_bez_menu_%1x%2.png").arg(GetParam().width()).arg(GetParam().height()));
}

TEST_P(WidokOkna, StandardDialogsSpeakPolish) {
  QString anuluj;
  std::function<void()> odpowiedz = [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dlg == nullptr) {
      QTimer::singleShot(10, odpowiedz);
      return;
    }
    if (auto* przyciski = dlg->findChild<QDialogButtonBox*>())
      if (QPushButton* b = przyciski->button(QDialogButtonBox::Cancel)) anuluj = b->text();
    dlg->grab().save(Q((KatalogProgramu.parent_path() / "zrzuty").string()) +
                     QStringLiteral("/dialog_pliku_%1x%2.png").arg(GetParam().width()).arg(GetParam().height()));
    dlg->reject();
  };
  QTimer::singleShot(0, odpowiedz);
  form_->Zapiszekrannadysk1Click();
  EXPECT_EQ(anuluj.remove(QLatin1Char('&')), QStringLiteral("Anuluj"));
}

TEST_P(WidokOkna, TwoWindowsOfDifferentYearsKeepTheirOwnFigures) {
  TQuadro* a = Otworz(QStringLiteral("GMINY_2000"));
  ASSERT_NE(a, nullptr);
  // National, then European and national deposition again.
  const auto przelicz = [](TQuadro* q) {
    Kliknij(q, "SpeedButtonPLONLY");
    Kliknij(q, "SpeedButtonEU_PL");
  };
  Kliknij(a, "SBDepozycja");
  przelicz(a);
  const double s2000 = Suma(a->Doc(), 5);
  TQuadro* b = Otworz(QStringLiteral("GMINY_2010"));
  ASSERT_NE(b, nullptr);
  Kliknij(b, "SBDepozycja");
  przelicz(b);
  const double s2010 = Suma(b->Doc(), 5);
  // The first window recalculates after the second opened: still its year's figures.
  form_->MdiArea()->setActiveSubWindow(form_->RamkaOkna(a));
  przelicz(a);
  EXPECT_DOUBLE_EQ(Suma(a->Doc(), 5), s2000);
  EXPECT_NE(s2000, s2010);
  form_->PionowoClick();
  Narysuj(a);
  Narysuj(b);
  Zapisz("dwa_lata");
}

TEST_P(WidokOkna, CascadedWindowsKeepTheirDesignSizeAndColours) {
  TQuadro* a = Otworz(QStringLiteral("GMINY_2000"));
  TQuadro* b = Otworz(QStringLiteral("GMINY_2010"));
  ASSERT_TRUE(a && b);
  form_->KaskadowoClick();
  Narysuj(a);
  Narysuj(b);
  const QSize oczek = form_->RozmiarOknaMapy().boundedTo(form_->MdiArea()->viewport()->size());
  for (TQuadro* q : {a, b}) EXPECT_EQ(form_->RamkaOkna(q)->size(), oczek);
  // The municipalities of the deposition panel show their colours, not the
  // black of their outlines.
  const QImage panel = b->PaintBox(2)->grab().toImage();
  int czarne = 0, kolorowe = 0;
  for (int y = 0; y < panel.height(); y += 2)
    for (int x = 0; x < panel.width(); x += 2) {
      const QRgb c = panel.pixel(x, y);
      if (qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40)
        ++czarne;
      else if (!(qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240))
        ++kolorowe;
    }
  EXPECT_GT(kolorowe, czarne) << czarne << " czarnych, " << kolorowe << " kolorowych";
  Zapisz("kaskada");
}

// A long label of a legend file is shortened so the bar and the share stay
// inside the pane, at the widths of the legend pane on both screens.
TEST(LegendaZPliku, LongLabelsLeaveRoomForBarAndShare) {
  test::ZapewnijQApplication();
  TModKolorVar leg;
  leg.Ilosc = 3;
  const char* opisy[3] = {"krótki", "bardzo długi opis zakresu z pliku legendy, który nie mieści się w okienku",
                          "Przekroczenie siarką i azotem w obu latach scenariusza"};
  for (int i = 1; i <= 3; ++i) {
    leg.Zakresy[size_t(i)].Wartosc = 100.0 * i;
    leg.Zakresy[size_t(i)].Opis = opisy[i - 1];
    leg.Zakresy[size_t(i)].Licznik = 10 * i;
  }
  for (int W : {200, 251, 330}) {
    const TEtykietyLegendy e = EtykietyWLegendzie(leg, W, TOpcjeLegendy{});
    const TWymiaryLegendy w = WymiaryLegendy(W);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(w.wysokoscCzcionki);
    const QFontMetrics fm(f);
    int L = 0;
    for (const QString& t : e.napisy) L = std::max(L, fm.horizontalAdvance(t));
    for (const TWierszDodatkowy& d : WierszeDodatkowe(leg)) L = std::max(L, fm.horizontalAdvance(d.napis));
    // Every row's share at the end of its bar.
    const TLicznikiLegendy l = LicznikiLegendy(leg);
    for (int32_t k : l.liczniki) {
      const int koniec = w.C + w.D + L + w.A + DlugoscPaska(w, k, l.max) + w.E +
                         fm.horizontalAdvance(TekstUdzialu(k, l.suma));
      EXPECT_LE(koniec, W) << W;
    }
    EXPECT_EQ(e.napisy[0], e.pelne[0]) << W;  // a label that fits stays whole
    EXPECT_TRUE(e.napisy[1].endsWith(QStringLiteral("…"))) << W;
    // Cut at a word boundary: the text before "…" ends a word of the full label.
    const QString przed = e.napisy[1].chopped(1);
    EXPECT_TRUE(e.pelne[1].startsWith(przed + QLatin1Char(' ')) || e.pelne[1].startsWith(przed + QStringLiteral(", ")))
        << e.napisy[1].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Ekrany, WidokOkna, ::testing::Values(QSize(1024, 768), QSize(1600, 1000)),
                         [](const auto& i) {
                           return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

}  // namespace
}  // namespace tervo::ui
