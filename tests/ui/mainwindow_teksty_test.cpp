// The text-setting procedures on widgets of every kind a row can address.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "mainwindow_app.h"
#include "shell/jezyki.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {
namespace {

template <class W>
W* dodaj(QWidget* rodzic, const char* nazwa) {
  auto* w = new W(rodzic);
  w->setObjectName(nazwa);
  return w;
}

// Text n is "T<n>" for every n.
void WczytajNumery() {
  std::string plik;
  for (int i = 1; i <= 240; ++i) plik += "T" + std::to_string(i) + ";\r\n";
  WczytajJezykZTekstu(plik, "x");
}

TEST(TekstyOkien, LegendEditorCaptionLabelsSuffixesAndGridHeaders) {
  test::ZapewnijQApplication();
  WczytajNumery();
  QWidget okno;
  for (const char* n : {"Label1", "Label2", "Label3", "Label4"}) dodaj<QLabel>(&okno, n);
  auto* grid = dodaj<QTableWidget>(&okno, "StringGrid1");
  grid->setColumnCount(4);
  dodaj<QPushButton>(&okno, "BitBtn2");
  EXPECT_TRUE(TekstyModKolor(&okno).isEmpty());
  EXPECT_EQ(okno.windowTitle(), "T69");
  EXPECT_EQ(okno.findChild<QLabel*>("Label1")->text(), "T102 1");
  EXPECT_EQ(okno.findChild<QLabel*>("Label4")->text(), "T102 2");
  EXPECT_EQ(okno.findChild<QLabel*>("Label3")->text(), "T101");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "T49");
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "T89");
  EXPECT_EQ(grid->horizontalHeaderItem(0), nullptr);
  EXPECT_EQ(okno.findChild<QPushButton*>("BitBtn2")->text(), "T92");
  ZwolnijJezyk();
}

TEST(TekstyOkien, MapWindowRowsReachTheStatisticsWindowAndTheEmissionEditor) {
  test::ZapewnijQApplication();
  WczytajNumery();
  QWidget quadro, stat, adm;
  dodaj<QPushButton>(&quadro, "SBLadunek");
  dodaj<QPushButton>(&quadro, "SpeedButtonEXAC");
  auto* combo2 = dodaj<QComboBox>(&quadro, "ComboBox2");
  combo2->addItems({"x", "EMEP 50x50"});
  auto* menu = new QMenu(&quadro);
  menu->addAction("a")->setObjectName("mgm2rok1");
  auto* strony = dodaj<QTabWidget>(&stat, "PageControl1");
  auto* dep = new QWidget;
  dep->setObjectName("TabSheetDEP");
  strony->addTab(dep, "?");
  auto* lista = dodaj<QTreeWidget>(&stat, "ListView1");
  lista->setColumnCount(8);
  auto* listaAdm = dodaj<QTreeWidget>(&adm, "ListViewAdm");
  dodaj<QGroupBox>(&adm, "GroupBox1");
  dodaj<QPushButton>(&adm, "sbSelectAll");

  const QStringList brak = TekstyQuadro(&quadro, [&](std::string_view okno) -> QWidget* {
    if (okno == "TFormStat") return &stat;
    if (okno == "TFormSelectAdm") return &adm;
    return nullptr;
  });
  EXPECT_EQ(quadro.findChild<QPushButton*>("SBLadunek")->text(), "T234");
  EXPECT_EQ(quadro.findChild<QPushButton*>("SpeedButtonEXAC")->toolTip(), "T15");
  EXPECT_EQ(combo2->itemText(0), "[BRAK]");
  EXPECT_EQ(combo2->itemText(1), "EMEP 50x50");
  EXPECT_EQ(quadro.findChild<QAction*>("mgm2rok1")->text(), "T26");
  EXPECT_EQ(stat.windowTitle(), "T110");
  EXPECT_EQ(strony->tabText(0), "T164");
  EXPECT_EQ(lista->headerItem()->text(1), "T115");
  EXPECT_EQ(lista->headerItem()->text(6), "T145");
  EXPECT_EQ(adm.windowTitle(), "T182");
  EXPECT_EQ(listaAdm->headerItem()->text(7), "T203");
  EXPECT_EQ(adm.findChild<QGroupBox*>("GroupBox1")->title(), "T189");
  EXPECT_EQ(adm.findChild<QPushButton*>("sbSelectAll")->toolTip(), "T207");
  // The controls this test did not build are reported, by window.
  EXPECT_TRUE(brak.contains("TFormStat/CheckBoxKrajEuropa"));
  EXPECT_TRUE(brak.contains("TFormSelectAdm/Label18"));
  EXPECT_FALSE(brak.contains("TFormStat/ListView1"));
  ZwolnijJezyk();
}

TEST(TekstyOkien, FilterDialogAndRowsWithoutTheirWindow) {
  test::ZapewnijQApplication();
  WczytajNumery();
  QWidget okno;
  okno.setObjectName("DlgSearchDB");
  dodaj<QRadioButton>(&okno, "RadioButton1");
  dodaj<QRadioButton>(&okno, "RadioButton2");
  const QStringList brak = TekstySearchDB(&okno);
  EXPECT_EQ(okno.windowTitle(), "T93");
  EXPECT_EQ(okno.findChild<QRadioButton*>("RadioButton1")->text(), "T97");
  EXPECT_EQ(okno.findChild<QRadioButton*>("RadioButton2")->text(), "T98");
  EXPECT_TRUE(brak.contains("DlgSearchDB/Label2"));
  // Rows of other windows are reported when those windows are not given.
  QWidget quadro;
  EXPECT_TRUE(TekstyQuadro(&quadro, {}).contains("TFormStat/TabSheetDEP"));
  ZwolnijJezyk();
}

}  // namespace
}  // namespace tervo::ui
