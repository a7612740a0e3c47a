// The data set the windows name: the scenario dialog's description and the
// main window's status line, from DATA/dataset.json.
#include <unistd.h>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "mainwindow_app.h"
#include "platform/data_path.h"
#include "program_testowy.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {
namespace {

namespace fs = std::filesystem;

TEST(ZbiorDanychWOknach, ScenarioDialogDescribesTheDataSetOrSaysWhyNot) {
  test::ZapewnijQApplication();
  const fs::path korzen = fs::temp_directory_path() / ("tervo_zbior_okna_" + std::to_string(getpid()));
  fs::create_directories(korzen / "SCE" / "PL");
  fs::create_directories(korzen / "DATA");
  const fs::path stary = rootDir();
  setRootDir(korzen);
  struct P {
    const char* opis;
    const char* json;  // nullptr: no dataset.json
    QString linia;
  };
  const QString plik = QString::fromStdString((korzen / "DATA" / "dataset.json").string());
  for (const P& p : {P{"a described set", R"({"name": "Krajowy", "version": "2", "description": "Dane KCOiK."})",
                       QStringLiteral("Zbiór danych: Krajowy, wersja 2. Dane KCOiK.")},
                     P{"no description", nullptr,
                       QStringLiteral("Zbiór danych bez opisu: katalog DATA nie ma pliku %1, więc program nie wie, "
                                      "skąd pochodzą jego dane.")
                           .arg(plik)},
                     P{"a damaged description", "{\"name\": ", QStringLiteral("Plik %1, wiersz 1").arg(plik)}}) {
    SCOPED_TRACE(p.opis);
    fs::remove(korzen / "DATA" / "dataset.json");
    if (p.json) std::ofstream(korzen / "DATA" / "dataset.json") << p.json;
    TDlgScenariusz dlg;
    dlg.InitDlgSce();
    const QStringList linie = dlg.MemoOpis()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(linie.size(), 5);
    EXPECT_TRUE(linie[2].startsWith(p.linia)) << linie[2].toStdString();
    EXPECT_TRUE(linie[4].contains(QStringLiteral("tervo-dal-data"))) << linie[4].toStdString();
    if (p.json && std::string(p.opis) == "a described set") {
      // For a look: build/zrzuty/zbior_danych_okno_scenariuszy.png.
      const fs::path zrzuty = fs::path(TERVO_BIN_DIR).parent_path() / "zrzuty";
      fs::create_directories(zrzuty);
      dlg.show();
      dlg.grab().save(QString::fromStdString((zrzuty / "zbior_danych_okno_scenariuszy.png").string()));
    }
  }
  setRootDir(stary);
  fs::remove_all(korzen);
}

TEST(ZbiorDanychWOknach, StatusLineNamesTheDeliveredDataSet) {
  const fs::path bin = TERVO_BIN_DIR;
  if (!fs::exists(bin / "DATA" / "dataset.json")) GTEST_SKIP() << "no delivered data set in " << bin;
  TOknaProgramu okna;
  TForm1* form = test::UruchomProgram(bin, okna, [](TRodzajKomunikatu, const QString&) {});
  const QLabel* l = form->findChild<QLabel*>(QStringLiteral("LabelZbioruDanych"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->text(), QStringLiteral("Dane: Syntetyczny zbiór demonstracyjny TERVO-DAL, wersja 1.0"));
  EXPECT_TRUE(l->toolTip().contains(QStringLiteral("tervo-dal-datagen"))) << l->toolTip().toStdString();
  EXPECT_TRUE(l->isVisible());
  test::ZakonczProgram(form);
}

}  // namespace
}  // namespace tervo::ui
