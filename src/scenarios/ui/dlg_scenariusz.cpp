#include "scenarios/ui/dlg_scenariusz.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"
#include "platform/teksty.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* const OpisProgramu[5] = {
    "Program TERVO-DAL dokonuje ilościowej identyfikacji bieżących i prognozowanych wielkości napływu SO2, NOx i "
    "NH3 z zagranicy oraz zasięgu ich rozprzestrzeniania na obszar Polski w odniesieniu do jednostek "
    "administracyjnych kraju. Program oferuje numeryczne i graficzne bilanse stężeń i depozycji ww. "
    "zanieczyszczeń, do wykorzystania w konstruowaniu naprawczych programów ochrony powietrza w jednostkach "
    "administracyjnych pozostających w zasięgu tego rodzaju napływu.",
    "",
    "Dostarczony zbiór danych jest syntetycznym zbiorem demonstracyjnym, wykonanym przez generator zbioru "
    "danych programu (tervo-dal-datagen): granice państw i jednostek administracyjnych są prawdziwe, a dane "
    "modelowe (współczynniki transferu, emisje, ładunki krytyczne, dane pomiarowe) są wygenerowane. Wyniki "
    "pokazują działanie programu, nie stan środowiska.",
    "",
    "Rzeczywiste dane zastępują zbiór demonstracyjny po umieszczeniu ich tabel w katalogu DATA\\ (współczynniki "
    "transferu WSP_PRZE_2000.DBF, WSP_PRZE_2010.DBF, WSP_PRZE_STE_2000.DBF, WSP_PRZE_STE_2010.DBF, tabela gmin "
    "TAB_EMIS.DBF, ładunki krytyczne CL_INPUT.DBF, mapy .MDL), a scenariuszy w katalogu SCE\\PL\\.",
};

QLabel* etykieta(const char* nazwa, const QString& napis, QWidget* rodzic) {
  auto* l = new QLabel(napis, rodzic);
  l->setObjectName(QString::fromLatin1(nazwa));
  return l;
}

}  // namespace

std::function<bool(const QString&, QWidget*)>& TDlgScenariusz::Pytanie() {
  static std::function<bool(const QString&, QWidget*)> f = [](const QString& tekst, QWidget* rodzic) {
    return QMessageBox::warning(rodzic, QStringLiteral("TERVO-DAL"), tekst, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
  };
  return f;
}

const QString TDlgScenariusz::TekstKorzenia = QStringLiteral("Scenariusze trans. napływu zanieczyszczeń");

TDlgScenariusz::TDlgScenariusz(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("DlgScenariusz"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(12);
  setFont(f);
  resize(622, 416);

  auto* glowny = new QVBoxLayout(this);
  auto* gora = new QHBoxLayout;
  auto* lewa = new QVBoxLayout;
  lewa->addWidget(etykieta("Label6", QStringLiteral("Scenariusz"), this));
  treeView1_ = new QTreeWidget(this);
  treeView1_->setObjectName(QStringLiteral("TreeView1"));
  treeView1_->setHeaderHidden(true);
  treeView1_->setIndentation(19);
  treeView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  treeView1_->setMouseTracking(true);
  treeView1_->setItemsExpandable(true);
  lewa->addWidget(treeView1_, 1);
  label4_ = etykieta("Label4", QStringLiteral("Nazwa scenariusza"), this);
  editNazwaSce_ = new QLineEdit(this);
  editNazwaSce_->setObjectName(QStringLiteral("EditNazwaSce"));
  lewa->addWidget(label4_);
  lewa->addWidget(editNazwaSce_);
  auto* labelAutor = etykieta("LabelAutorSce", QStringLiteral("Autor scenariusza"), this);
  editAutor_ = new QLineEdit(QStringLiteral("Instytut Ochrony Środowiska"), this);
  editAutor_->setObjectName(QStringLiteral("EditAutor"));
  lewa->addWidget(labelAutor);
  lewa->addWidget(editAutor_);
  auto* wiersz = new QHBoxLayout;
  wiersz->addWidget(etykieta("LabelDataSce", QStringLiteral("Data utworzenia"), this));
  wiersz->addWidget(etykieta("LabelData", QStringLiteral("98-09-01"), this));
  lewa->addLayout(wiersz);
  lewa->addWidget(etykieta("LabelOpis", QStringLiteral("Opis"), this));
  checkBoxWczytajLegende_ = new QCheckBox(QStringLiteral("Wczytaj własną legendę z pliku"), this);
  checkBoxWczytajLegende_->setObjectName(QStringLiteral("CheckBoxWczytajLegende"));
  checkBoxWczytajLegende_->setChecked(true);
  lewa->addWidget(checkBoxWczytajLegende_);
  auto* oficjalnyEMEP = etykieta("LabelOficjalnyEMEP", QStringLiteral("Zapis scenariusza jako oficjalny EMEP"), this);
  oficjalnyEMEP->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  oficjalnyEMEP->hide();
  auto* oficjalnyADM = etykieta("LabelOficjalnyADM", QStringLiteral("Zapis scenariusza jako oficjalny ADM"), this);
  oficjalnyADM->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
  oficjalnyADM->hide();
  lewa->addWidget(oficjalnyEMEP);
  lewa->addWidget(oficjalnyADM);
  gora->addLayout(lewa, 1);

  memoOpis_ = new QPlainTextEdit(this);
  memoOpis_->setObjectName(QStringLiteral("MemoOpis"));
  memoOpis_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoOpis_->setFixedSize(259, 320);
  gora->addWidget(memoOpis_, 0, Qt::AlignTop);
  glowny->addLayout(gora, 1);

  auto* dol = new QHBoxLayout;
  sbUsunScenariusz_ = new QToolButton(this);
  sbUsunScenariusz_->setObjectName(QStringLiteral("sbUsunScenariusz"));
  sbUsunScenariusz_->setText(QStringLiteral("&Usuń scenariusz"));
  dol->addWidget(sbUsunScenariusz_);
  dol->addStretch(1);
  speedButton1_ = new QToolButton(this);
  speedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
  speedButton1_->setText(QStringLiteral("&Zatwierdź"));
  speedButton1_->setMinimumWidth(100);
  speedButton2_ = new QToolButton(this);
  speedButton2_->setObjectName(QStringLiteral("SpeedButton2"));
  speedButton2_->setText(QStringLiteral("&Anuluj"));
  speedButton2_->setMinimumWidth(100);
  dol->addWidget(speedButton1_);
  dol->addWidget(speedButton2_);
  glowny->addLayout(dol);

  connect(speedButton1_, &QToolButton::clicked, this, &TDlgScenariusz::SpeedButton1Click);
  connect(speedButton2_, &QToolButton::clicked, this, &TDlgScenariusz::SpeedButton2Click);
  connect(sbUsunScenariusz_, &QToolButton::clicked, this, &TDlgScenariusz::sbUsunScenariuszClick);
  connect(treeView1_, &QTreeWidget::currentItemChanged, this, [this] {
    OdczytSce();
    PokazParametry();
  });
  connect(treeView1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
    if (it && it->parent() != nullptr) SpeedButton1Click();
  });
  // ActionZatwierdz (Enter) and ActionCancel (Escape).
  auto* zatwierdz = new QShortcut(QKeySequence(Qt::Key_Return), this);
  connect(zatwierdz, &QShortcut::activated, this, &TDlgScenariusz::SpeedButton1Click);
  auto* zatwierdz2 = new QShortcut(QKeySequence(Qt::Key_Enter), this);
  connect(zatwierdz2, &QShortcut::activated, this, &TDlgScenariusz::SpeedButton1Click);
}

void TDlgScenariusz::Pokaz(int tryb) {
  tryb_ = tryb;
  const std::string& t = Tekst(tryb == 0 ? 83 : 84);
  setWindowTitle(t.empty() ? (tryb == 0 ? QStringLiteral("Otwórz scenariusz") : QStringLiteral("Zapisz scenariusz"))
                           : Q(t));
  memoOpis_->setReadOnly(tryb == 0);
  editAutor_->setReadOnly(tryb == 0);
  editNazwaSce_->setVisible(tryb == 1);
  label4_->setVisible(tryb == 1);
  exec();
}

void TDlgScenariusz::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  InitDlgSce();
}

QString TDlgScenariusz::AddNameOnly(const QString& nazwaPliku) { return nazwaPliku.left(std::max<qsizetype>(0, nazwaPliku.size() - 4)); }

void TDlgScenariusz::InitDlgSce() {
  TekstyScenariusz(this);
  resize(640, height());
  const QSignalBlocker blokada(treeView1_);
  treeView1_->clear();
  auto* korzen = new QTreeWidgetItem(treeView1_, QStringList{TekstKorzenia});
  korzen->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  for (const char* n : {"LabelDataSce", "LabelData", "LabelAutorSce", "LabelOpis"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->hide();
  editAutor_->hide();
  checkBoxWczytajLegende_->hide();
  sbUsunScenariusz_->hide();
  memoOpis_->show();
  QStringList linie;
  for (const char* l : OpisProgramu) linie << QString::fromUtf8(l);
  memoOpis_->setPlainText(linie.join(QLatin1Char('\n')));

  // Every "*.SCE" of the scenario directory whose kind is 2 (official
  // municipality scenario). A file that cannot be read as a scenario, or
  // whose kind byte is not a kind, is not listed.
  std::vector<QString> nazwy;
  std::error_code ec;
  const std::filesystem::path katalog = dataPath("SCE\\PL");
  for (std::filesystem::directory_iterator it(katalog, ec), koniec; !ec && it != koniec; it.increment(ec)) {
    const std::string plik = it->path().filename().string();
    if (plik.size() < 4) continue;
    std::string rozszerzenie = plik.substr(plik.size() - 4);
    for (char& c : rozszerzenie) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (rozszerzenie != ".SCE") continue;
    const QString nazwa = AddNameOnly(QString::fromStdString(plik));
    TRecSce sce;
    sce.RodzajSce = 0xFF;
    try {
      CzytajNaglowekSce(it->path(), nazwa.toStdString(), sce);
    } catch (const std::exception&) {
      continue;
    }
    if (sce.RodzajSce == 2) nazwy.push_back(nazwa);
  }
  TRecSce& biezacy = BiezacyScenariusz();
  biezacy.NazwaScenariusza.clear();
  biezacy.AutorSce.clear();
  biezacy.DataSce.clear();
  biezacy.OpisSce.clear();
  std::sort(nazwy.begin(), nazwy.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  for (const QString& n : nazwy) {
    auto* it = new QTreeWidgetItem(korzen, QStringList{n});
    it->setIcon(0, QIcon());
  }
  korzen->setExpanded(true);
  treeView1_->setCurrentItem(nullptr);
  speedButton1_->setEnabled(false);
  PokazParametry();
}

QString TDlgScenariusz::zaznaczonyTekst() const {
  const QTreeWidgetItem* it = treeView1_->currentItem();
  return it ? it->text(0) : QString();
}

void TDlgScenariusz::OdczytSce() {
  try {
    CzytajNaglowekSce(zaznaczonyTekst().toStdString());
  } catch (const std::exception& e) {
    BiezacyScenariusz().NazwaScenariusza.clear();
    BladKomunikat(QString::fromUtf8(e.what()), this);
  }
  if (tryb_ == 0) speedButton1_->setEnabled(!BiezacyScenariusz().NazwaScenariusza.empty());
}

void TDlgScenariusz::PokazParametry() { editNazwaSce_->setText(Q(BiezacyScenariusz().NazwaScenariusza)); }

bool TDlgScenariusz::WybierzScenariusz(const QString& nazwa) {
  QTreeWidgetItem* korzen = treeView1_->topLevelItem(0);
  if (korzen == nullptr) return false;
  for (int i = 0; i < korzen->childCount(); ++i)
    if (korzen->child(i)->text(0) == nazwa) {
      treeView1_->setCurrentItem(korzen->child(i));
      return true;
    }
  return false;
}

std::function<QWidget*(const TRecSce&, bool)>& TDlgScenariusz::OtworzOknoScenariusza() {
  static std::function<QWidget*(const TRecSce&, bool)> f;
  return f;
}

QWidget* TDlgScenariusz::OpenClick() {
  if (treeView1_->currentItem() == nullptr) return nullptr;
  OdczytSce();
  const TRecSce sce = BiezacyScenariusz();
  if (sce.NazwaScenariusza.empty() || !OtworzOknoScenariusza()) return nullptr;
  try {
    return OtworzOknoScenariusza()(sce, checkBoxWczytajLegende_->isChecked());
  } catch (const std::exception& e) {
    BladKomunikat(QString::fromUtf8(e.what()), parentWidget());
    return nullptr;
  }
}

void TDlgScenariusz::SpeedButton1Click() {
  if (!speedButton1_->isEnabled()) return;
  hide();
  ostatnie_ = nullptr;
  if (tryb_ == 0) {
    ostatnie_ = OpenClick();
  }
  done(QDialog::Accepted);
}

void TDlgScenariusz::SpeedButton2Click() { done(QDialog::Rejected); }

void TDlgScenariusz::sbUsunScenariuszClick() {
  const TRecSce& sce = BiezacyScenariusz();
  if (sce.NazwaScenariusza.empty()) return;
  const QString nazwa = Q(sce.NazwaScenariusza);
  const QString pytanie = Q(Tekst(153)) + QLatin1Char('\n') + QLatin1Char('"') + nazwa + QLatin1Char('"');
  if (!Pytanie()(pytanie, this)) return;
  std::error_code ec;
  const bool tabela = std::filesystem::remove(dataPath(NazwaTabeliEmisjiSce(sce.NazwaScenariusza)), ec) && !ec;
  if (!tabela) {
    Ostrzezenie(Q(Tekst(154)), this);
    return;
  }
  std::filesystem::remove(dataPath(NazwaPlikuSce(sce.NazwaScenariusza)), ec);
  InitDlgSce();
}

}  // namespace tervo::ui
