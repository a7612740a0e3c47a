// The windows and the numbered texts speak one language: in English no
// Polish word or letter (but in proper names), in Polish no English window
// word, and no control without its text. The windows are walked as the
// program builds them: the main window, a map window of a municipality
// scenario and of a grid scenario, and the dialogs the menus open.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "ekrany_programu.h"
#include "program_testowy.h"
#include "mainwindow/ui/form1.h"
#include "shell/jezyki.h"
#include "shell/ui/liczby_okna.h"
#include "shell/ui/tlumaczenia_qt.h"
#include "shell/ui/ustawienia_jezyka.h"
#include "shell/wybor_jezyka.h"
#include "vsd/ui/form_vsd.h"

namespace tervo::ui {
namespace {

// Words of one language that give a text of the other away (whole words,
// any case).
const QStringList SlowaPolskie = {"Zatwierdź", "gmina",  "gminy", "powiat",  "województwo", "ładunek", "depozycja",
                                  "plik",      "błąd",   "brak",  "wiersz",  "kolumna",     "tabela",  "Otwórz",
                                  "Zapisz",    "Anuluj", "Okno",  "Wartość", "Emisja",      "Stężenie"};
const QStringList SlowaAngielskie = {"Cancel", "File",  "Deposition", "Exceedance", "municipality", "Save",
                                     "Open",   "Close", "Window",     "Value",      "Emission",     "Concentration"};
// Proper names keep their letters in English.
const QStringList NazwyWlasne = {"Bełchatów", "Kraków", "Turoszów", "Łódź", "Gdańsk", "Wrocław",
                                 "Poznań",    "WIOŚ",   "OBiKŚ",    "Śląskie"};

// What gives a text away as not of `jezyk`; empty when it is fine.
QString ObcyJezyk(QString tekst, Jezyk jezyk) {
  // Names the program's files and options spell, not words of a language:
  // upper-case identifiers ("GMINA", "ALL"), lists of columns joined by
  // commas ("object,value,reference"), options ("--open"), and the language
  // menu, which names itself in both.
  static const QRegularExpression identyfikatory(
      QStringLiteral("\\b[A-Z][A-Z0-9_]+\\b|\\b\\w+(?:,\\w+)+\\b|--\\w[\\w-]*|Język / Language"),
      QRegularExpression::UseUnicodePropertiesOption);
  tekst.remove(identyfikatory);
  const QStringList& slowa = jezyk == Jezyk::Angielski ? SlowaPolskie : SlowaAngielskie;
  for (const QString& s : slowa)
    if (tekst.contains(QRegularExpression(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(s) +
                                              QStringLiteral("(?!\\w)"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)))
      return QStringLiteral("the word ") + s;
  if (jezyk == Jezyk::Polski) return {};
  for (const QString& n : NazwyWlasne) tekst.remove(n);
  static const QRegularExpression litery(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ„]"));
  const auto m = litery.match(tekst);
  return m.hasMatch() ? QStringLiteral("the letter ") + m.captured() : QString();
}

TEST(ObcyJezyk, TellsTheOtherLanguageFromProperNamesAndLookalikes) {
  const struct {
    const char* tekst;
    Jezyk jezyk;
    bool obcy;
  } przypadki[] = {
      {"Critical load exceedances", Jezyk::Angielski, false},
      {"Deposition by emitter: Bełchatów", Jezyk::Angielski, false},
      {"&Zatwierdź", Jezyk::Angielski, true},
      {"Nitrogen depozycja", Jezyk::Angielski, true},
      {"Save „map”", Jezyk::Angielski, true},
      {"Emission of gminy", Jezyk::Angielski, true},
      {"Emisja", Jezyk::Polski, false},
      {"Deposition", Jezyk::Polski, true},
      {"&Cancel", Jezyk::Polski, true},
      {"Pliki CSV (*.csv)", Jezyk::Polski, false},  // "Pliki" is not "plik"
      {"Openness", Jezyk::Polski, false},
      {"--division GMINA:ID_GMINY or ALL", Jezyk::Angielski, false},  // names of the options
      {"diff_map.csv (object,value,delta)", Jezyk::Polski, false},      // columns of a file
      {"Emission of GMINY_2000", Jezyk::Angielski, false},
      {"Opcja --open wymaga argumentu", Jezyk::Polski, false},           // an option
      {"the menu File → Język / Language", Jezyk::Angielski, false},    // the bilingual menu
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(!ObcyJezyk(QString::fromUtf8(p.tekst), p.jezyk).isEmpty(), p.obcy) << p.tekst;
}

std::string Zrodlo(const char* nazwa) {
  std::ifstream we(std::filesystem::path(TERVO_TEST_FIXTURES) / "../../../data-src/language" / nazwa, std::ios::binary);
  return {std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
}

// Every numbered text of both files.
TEST(TekstyJezykow, EveryNumberedTextIsOfItsLanguage) {
  for (const auto& [plik, jezyk] : {std::pair{"language_pl.txt", Jezyk::Polski}, std::pair{"language_en.txt", Jezyk::Angielski}}) {
    WczytajJezykZTekstu(KodujPlikJezyka(Zrodlo(plik)), plik);
    for (int n = 1; n <= MaksTekstow; ++n) {
      const QString t = QString::fromStdString(Tekst(n));
      const QString obcy = ObcyJezyk(t, jezyk);
      EXPECT_TRUE(obcy.isEmpty()) << plik << ", text " << n << ": " << obcy.toStdString() << " in " << t.toStdString();
    }
  }
  ZwolnijJezyk();
}

// Controls whose texts are data (scenario, emitter, layer and field names,
// values, the data set's own description), not the program's words.
bool TrescDanych(const QObject* o) {
  static const QRegularExpression dane(QStringLiteral(
      "^(ComboBox\\w*|ListBox\\w*|EditNazwa\\w*|Memo\\w*|LabelNazwa\\w*|LabelWartosc\\w*|Edit\\w*|LabelZbioruDanych)$"));
  return dane.match(o->objectName()).hasMatch();
}

// Texts the program shows in both languages on purpose (the language menu
// names itself in both), and the division's name after a map title, which is
// the data set's own (its list of divisions names them).
bool TekstDozwolony(const QString& gdzie, const QString& t) {
  static const QRegularExpression dozwolone(QStringLiteral(
      "^(Język / Language|.* — (gminy|powiaty|województwa))$"));
  Q_UNUSED(gdzie);
  return dozwolone.match(t).hasMatch();
}

// The texts a user reads on a widget, each with where it is.
void TekstyWidzetu(QWidget* w, std::vector<std::pair<QString, QString>>& teksty) {
  const QString gdzie = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
  auto dodaj = [&](const QString& t) {
    if (!t.trimmed().isEmpty()) teksty.emplace_back(gdzie, t);
  };
  // The main window and the map windows name the scenario in their titles.
  if (w->isWindow() && !qobject_cast<QMainWindow*>(w)) dodaj(w->windowTitle());
  if (TrescDanych(w)) return;
  dodaj(w->toolTip());
  if (auto* l = qobject_cast<QLabel*>(w)) dodaj(l->text());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) dodaj(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(w)) dodaj(g->title());
  if (auto* t = qobject_cast<QTabWidget*>(w))
    for (int i = 0; i < t->count(); ++i) dodaj(t->tabText(i));
  if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
    for (int i = 0; i < v->model()->columnCount(); ++i) dodaj(v->model()->headerData(i, Qt::Horizontal).toString());
  for (QAction* a : w->actions()) {
    dodaj(a->text());
    dodaj(a->toolTip());
  }
}

// The choice outlives the run; a settings file that is not ours, or is
// damaged, means Polish; a write leaves a whole file.
TEST(UstawieniaJezyka, TheChoiceIsRememberedAndADamagedFileMeansPolish) {
  test::ZapewnijQApplication();
  QStandardPaths::setTestModeEnabled(true);
  const QString plik = PlikUstawienJezyka();
  QFile::remove(plik);
  EXPECT_EQ(ZapamietanyJezyk(), Jezyk::Polski);
  ASSERT_TRUE(ZapamietajJezyk(Jezyk::Angielski));
  EXPECT_EQ(ZapamietanyJezyk(), Jezyk::Angielski);
  const struct {
    const char* tresc;
    Jezyk jezyk;
  } przypadki[] = {{"lang=en\n", Jezyk::Angielski}, {"lang=pl", Jezyk::Polski}, {"lang=de\n", Jezyk::Polski},
                   {"en", Jezyk::Polski},            {"", Jezyk::Polski},       {"\xff\xfe\x00l", Jezyk::Polski}};
  for (const auto& p : przypadki) {
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(p.tresc);
    f.close();
    EXPECT_EQ(ZapamietanyJezyk(), p.jezyk) << p.tresc;
  }
  {
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(1000, 'x'));
  }
  EXPECT_EQ(ZapamietanyJezyk(), Jezyk::Polski);
  // A settings folder that cannot be made: the message names the file.
  QFile::remove(plik);
  const QString katalog = QFileInfo(plik).absolutePath();
  QDir(katalog).removeRecursively();
  {
    QFile zawada(katalog);
    ASSERT_TRUE(zawada.open(QIODevice::WriteOnly));
  }
  QString blad;
  EXPECT_FALSE(ZapamietajJezyk(Jezyk::Angielski, &blad));
  EXPECT_TRUE(blad.contains(QDir::toNativeSeparators(plik))) << blad.toStdString();
  QFile::remove(katalog);
  QStandardPaths::setTestModeEnabled(false);
}

// The texts of the other language's file that differ from their
// translation, without accelerators ("Parametry" has no Polish letter, yet
// it is Polish).
std::set<QString> TekstyInnegoJezyka(Jezyk jezyk) {
  WczytajJezykZTekstu(KodujPlikJezyka(Zrodlo("language_pl.txt")), "pl");
  std::vector<QString> pl(MaksTekstow + 1);
  for (int n = 1; n <= MaksTekstow; ++n) pl[size_t(n)] = QString::fromStdString(Tekst(n)).remove(QLatin1Char('&'));
  WczytajJezykZTekstu(KodujPlikJezyka(Zrodlo("language_en.txt")), "en");
  std::set<QString> inne;
  for (int n = 1; n <= MaksTekstow; ++n) {
    const QString en = QString::fromStdString(Tekst(n)).remove(QLatin1Char('&'));
    if (en != pl[size_t(n)]) inne.insert((jezyk == Jezyk::Angielski ? pl[size_t(n)] : en).trimmed());
  }
  for (const char* wspolne : {"", "OK"}) inne.erase(QString::fromLatin1(wspolne));
  // A letter alone ("i", the conjunction) says nothing of its language (the "i" button).
  std::erase_if(inne, [](const QString& t) { return t.size() < 2; });
  return inne;
}

class JezykOkien : public ::testing::TestWithParam<Jezyk> {};

TEST_P(JezykOkien, EveryWindowSpeaksTheChosenLanguage) {
  if (!test::JestZbiorDanych()) GTEST_SKIP() << "no data set in " << test::KatalogProgramu;
  const Jezyk jezyk = GetParam();
  const std::set<QString> inne = TekstyInnegoJezyka(jezyk);
  UstawJezykProgramu(jezyk);
  test::ZapewnijQApplication();
  WczytajTlumaczeniaQt(jezyk);
  std::vector<QString> komunikaty;
  TOknaProgramu okna;
  TForm1* form = test::UruchomProgramZKomunikatami(test::KatalogProgramu, okna, komunikaty);
  ASSERT_NE(form, nullptr);
  InstalujVSD(*form);
  EXPECT_EQ(BiezacyJezyk(), jezyk);
  // The numbers of the windows follow the language.
  EXPECT_EQ(LiczbaWOknie(1.5, 1), jezyk == Jezyk::Angielski ? QStringLiteral("1.5") : QStringLiteral("1,5"));
  for (const char* s : {"GMINY_2000", "EMEP_2000"}) EXPECT_NE(test::OtworzScenariusz(*form, okna.DlgScenariusz, QString::fromLatin1(s)), nullptr) << s;

  std::vector<std::pair<QString, QString>> teksty;
  std::set<QWidget*> okienka;
  for (QWidget* w : QApplication::topLevelWidgets()) okienka.insert(w);
  okienka.insert(form);
  for (QWidget* o : okienka) {
    TekstyWidzetu(o, teksty);
    for (QWidget* w : o->findChildren<QWidget*>()) TekstyWidzetu(w, teksty);
  }
  ASSERT_GT(teksty.size(), 200u);
  std::set<QString> zgloszone;
  for (const auto& [gdzie, t] : teksty) {
    QString obcy = ObcyJezyk(t, jezyk);
    if (obcy.isEmpty() && inne.count(QString(t).remove(QLatin1Char('&')).trimmed()))
      obcy = QStringLiteral("a text of the other language file");
    if (!obcy.isEmpty() && !TekstDozwolony(gdzie, t) && zgloszone.insert(gdzie + t).second)
      ADD_FAILURE() << gdzie.toStdString() << ": " << obcy.toStdString() << " in “" << t.toStdString() << "”";
  }
  // The menus name every item.
  for (QAction* a : form->menuBar()->findChildren<QAction*>())
    if (!a->isSeparator() && a->menu() == nullptr && a->parent() != form->menuBar())
      EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
  // The language menu: both languages, the one of this run checked.
  auto* polski = form->findChild<QAction*>(QStringLiteral("JezykPolski1"));
  auto* angielski = form->findChild<QAction*>(QStringLiteral("JezykAngielski1"));
  ASSERT_TRUE(polski && angielski);
  EXPECT_EQ(polski->isChecked(), jezyk == Jezyk::Polski);
  EXPECT_EQ(angielski->isChecked(), jezyk == Jezyk::Angielski);
  test::ZakonczProgram(form);
  UstawJezykProgramu(Jezyk::Polski);
  WczytajTlumaczeniaQt(Jezyk::Polski);
  WczytajJezykWybrany(Jezyk::Polski);
}

INSTANTIATE_TEST_SUITE_P(Jezyki, JezykOkien, ::testing::Values(Jezyk::Polski, Jezyk::Angielski),
                         [](const ::testing::TestParamInfo<Jezyk>& i) { return std::string(KodJezyka(i.param)); });

}  // namespace
}  // namespace tervo::ui
