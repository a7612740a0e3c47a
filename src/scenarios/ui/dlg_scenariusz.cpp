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

#include "model/opis_zbioru.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"
#include "scenarios/zapis_sce.h"
#include "platform/teksty.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Item data of a damaged scenario file: what is wrong with it.
constexpr int RolaBledu = Qt::UserRole + 1;

const char* const OpisProgramu =
    "Program TERVO-DAL dokonuje ilościowej identyfikacji bieżących i prognozowanych wielkości napływu SO2, NOx i "
    "NH3 z zagranicy oraz zasięgu ich rozprzestrzeniania na obszar Polski w odniesieniu do jednostek "
    "administracyjnych kraju. Program oferuje numeryczne i graficzne bilanse stężeń i depozycji ww. "
    "zanieczyszczeń, do wykorzystania w konstruowaniu naprawczych programów ochrony powietrza w jednostkach "
    "administracyjnych pozostających w zasięgu tego rodzaju napływu.";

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
  auto* objasnienie = etykieta("LabelObjasnienie", TekstQ(524, "Pogrubione: scenariusz oficjalny (nie można go usunąć)."), this);
  objasnienie->setWordWrap(true);
  lewa->addWidget(objasnienie);
  label4_ = etykieta("Label4", TekstQ(90, "Nazwa scenariusza"), this);
  editNazwaSce_ = new QLineEdit(this);
  editNazwaSce_->setObjectName(QStringLiteral("EditNazwaSce"));
  lewa->addWidget(label4_);
  lewa->addWidget(editNazwaSce_);
  auto* labelAutor = etykieta("LabelAutorSce", TekstQ(88, "Autor scenariusza"), this);
  editAutor_ = new QLineEdit(QStringLiteral("Instytut Ochrony Środowiska"), this);
  editAutor_->setObjectName(QStringLiteral("EditAutor"));
  lewa->addWidget(labelAutor);
  lewa->addWidget(editAutor_);
  auto* wiersz = new QHBoxLayout;
  wiersz->addWidget(etykieta("LabelDataSce", TekstQ(87, "Data utworzenia"), this));
  wiersz->addWidget(etykieta("LabelData", QStringLiteral("98-09-01"), this));
  lewa->addLayout(wiersz);
  lewa->addWidget(etykieta("LabelOpis", TekstQ(89, "Opis"), this));
  checkBoxWczytajLegende_ = new QCheckBox(TekstQ(156, "Wczytaj własną legendę z pliku"), this);
  checkBoxWczytajLegende_->setObjectName(QStringLiteral("CheckBoxWczytajLegende"));
  checkBoxWczytajLegende_->setChecked(true);
  lewa->addWidget(checkBoxWczytajLegende_);
  labelOficjalnyEMEP_ = etykieta("LabelOficjalnyEMEP", TekstQ(814, "Zapis scenariusza jako oficjalny EMEP"), this);
  labelOficjalnyEMEP_->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  labelOficjalnyEMEP_->hide();
  labelOficjalnyADM_ = etykieta("LabelOficjalnyADM", TekstQ(815, "Zapis scenariusza jako oficjalny ADM"), this);
  labelOficjalnyADM_->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
  labelOficjalnyADM_->hide();
  lewa->addWidget(labelOficjalnyEMEP_);
  lewa->addWidget(labelOficjalnyADM_);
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
  sbUsunScenariusz_->setText(TekstQ(157, "&Usuń scenariusz"));
  dol->addWidget(sbUsunScenariusz_);
  dol->addStretch(1);
  speedButton1_ = new QToolButton(this);
  speedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
  speedButton1_->setText(TekstQ(166, "&Zatwierdź"));
  speedButton1_->setMinimumWidth(100);
  speedButton2_ = new QToolButton(this);
  speedButton2_->setObjectName(QStringLiteral("SpeedButton2"));
  speedButton2_->setText(TekstQ(92, "&Anuluj"));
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
    PokazWybrany();
  });
  connect(treeView1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
    if (it && it->parent() != nullptr) SpeedButton1Click();
  });
  // ActionZatwierdz (Enter) and ActionCancel (Escape).
  auto* zatwierdz = new QShortcut(QKeySequence(Qt::Key_Return), this);
  connect(zatwierdz, &QShortcut::activated, this, &TDlgScenariusz::SpeedButton1Click);
  auto* zatwierdz2 = new QShortcut(QKeySequence(Qt::Key_Enter), this);
  connect(zatwierdz2, &QShortcut::activated, this, &TDlgScenariusz::SpeedButton1Click);
  // ActionOficjalny (Ctrl+J).
  auto* oficjalny = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
  connect(oficjalny, &QShortcut::activated, this, &TDlgScenariusz::ActionOficjalnyExecute);
}

void TDlgScenariusz::Pokaz(int tryb) {
  tryb_ = tryb;
  const std::string& t = Tekst(tryb == 0 ? 83 : 84);
  setWindowTitle(t.empty() ? (tryb == 0 ? TekstQ(43, "Otwórz scenariusz") : TekstQ(44, "Zapisz scenariusz"))
                           : Q(t));
  memoOpis_->setReadOnly(tryb == 0);
  editAutor_->setReadOnly(tryb == 0);
  editNazwaSce_->setVisible(tryb == 1);
  label4_->setVisible(tryb == 1);
  sceZapisu_.reset();
  if (tryb == 1 && ScenariuszOknaDoZapisu()) sceZapisu_ = ScenariuszOknaDoZapisu()();
  exec();
  sceZapisu_.reset();
}

void TDlgScenariusz::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  InitDlgSce();
}

QString TDlgScenariusz::AddNameOnly(const QString& nazwaPliku) { return nazwaPliku.left(std::max<qsizetype>(0, nazwaPliku.size() - 4)); }

void TDlgScenariusz::InitDlgSce() {
  const bool zapis = tryb_ == 1;
  if (zapis) RodzajDoZapisu() = RodzajZapisu(sceZapisu_ ? sceZapisu_->RodzajSce : 0, false);
  PokazOficjalny();
  TekstyScenariusz(this);
  resize(640, height());
  const QSignalBlocker blokada(treeView1_);
  treeView1_->clear();
  auto* korzen = new QTreeWidgetItem(treeView1_, QStringList{TekstKorzenia});
  korzen->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  for (const char* n : {"LabelDataSce", "LabelData", "LabelOpis"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->hide();
  // Save mode: name, author and description of the window's scenario, to be
  // changed before saving.
  if (auto* w = findChild<QWidget*>(QStringLiteral("LabelAutorSce"))) w->setVisible(zapis);
  editAutor_->setVisible(zapis);
  checkBoxWczytajLegende_->hide();
  sbUsunScenariusz_->hide();
  memoOpis_->show();
  if (zapis) {
    const TRecSce sce = sceZapisu_.value_or(TRecSce{});
    editAutor_->setText(Q(sce.AutorSce));
    memoOpis_->setPlainText(Q(sce.OpisSce).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else {
    PokazOpisProgramu();
  }

  // Every "*.SCE" of the scenario directory: municipality scenarios (kinds 2
  // and 3) and grid scenarios (kinds 0 and 1), the official ones in bold. A
  // file that cannot be read as a header, or whose kind byte is no kind,
  // stays in the list with a warning icon; selecting it says what is wrong.
  struct TPozycja {
    QString nazwa;
    uint8_t rodzaj = 0;
    QString blad;
  };
  std::vector<TPozycja> pozycje;
  std::error_code ec;
  const std::filesystem::path katalog = dataPath("SCE\\PL");
  for (std::filesystem::directory_iterator it(katalog, ec), koniec; !ec && it != koniec; it.increment(ec)) {
    const std::string plik = it->path().filename().string();
    if (plik.size() < 4) continue;
    std::string rozszerzenie = plik.substr(plik.size() - 4);
    for (char& c : rozszerzenie) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (rozszerzenie != ".SCE") continue;
    TPozycja p;
    p.nazwa = AddNameOnly(QString::fromStdString(plik));
    try {
      p.rodzaj = CzytajNaglowekDoOtwarcia(it->path(), p.nazwa.toStdString()).RodzajSce;
    } catch (const std::exception& e) {
      p.blad = QString::fromUtf8(e.what());
    }
    pozycje.push_back(p);
  }
  TRecSce& biezacy = BiezacyScenariusz();
  biezacy.NazwaScenariusza.clear();
  biezacy.AutorSce.clear();
  biezacy.DataSce.clear();
  biezacy.OpisSce.clear();
  std::sort(pozycje.begin(), pozycje.end(), [](const TPozycja& a, const TPozycja& b) {
    return QString::compare(a.nazwa, b.nazwa, Qt::CaseInsensitive) < 0;
  });
  for (const TPozycja& p : pozycje) {
    auto* it = new QTreeWidgetItem(korzen, QStringList{p.nazwa});
    if (!p.blad.isEmpty()) {
      it->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
      it->setToolTip(0, p.blad);
      it->setData(0, RolaBledu, p.blad);
      it->setForeground(0, QBrush(Qt::gray));
    } else {
      it->setIcon(0, QIcon());
      QFont f = it->font(0);
      f.setBold(p.rodzaj == 1 || p.rodzaj == 2);
      it->setFont(0, f);
      it->setToolTip(0, QString::fromUtf8(p.rodzaj == 1 ? "Oficjalny scenariusz siatkowy"
                                           : p.rodzaj == 2 ? "Oficjalny scenariusz gminny"
                                           : p.rodzaj == 0 ? "Scenariusz siatkowy"
                                                           : "Scenariusz gminny"));
    }
  }
  korzen->setExpanded(true);
  treeView1_->setCurrentItem(nullptr);
  speedButton1_->setEnabled(zapis);
  PokazParametry();
  PokazWybrany();
  if (zapis && sceZapisu_) editNazwaSce_->setText(Q(sceZapisu_->NazwaScenariusza));
}

void TDlgScenariusz::PokazOficjalny() {
  labelOficjalnyEMEP_->setVisible(tryb_ == 1 && RodzajDoZapisu() == 1);
  labelOficjalnyADM_->setVisible(tryb_ == 1 && RodzajDoZapisu() == 2);
}

void TDlgScenariusz::ActionOficjalnyExecute() {
  if (tryb_ != 1) return;
  const uint8_t r = RodzajDoZapisu();
  RodzajDoZapisu() = r <= 1 ? (r == 0 ? 1 : 0) : (r == 2 ? 3 : 2);
  PokazOficjalny();
}

QString TDlgScenariusz::zaznaczonyTekst() const {
  const QTreeWidgetItem* it = treeView1_->currentItem();
  return it ? it->text(0) : QString();
}

void TDlgScenariusz::OdczytSce() {
  const QTreeWidgetItem* it = treeView1_->currentItem();
  const QString blad = it ? it->data(0, RolaBledu).toString() : QString();
  if (!blad.isEmpty()) {
    // A damaged file: what is wrong with it, and nothing to open.
    BiezacyScenariusz().NazwaScenariusza.clear();
    if (tryb_ == 0) speedButton1_->setEnabled(false);
    BladKomunikat(blad, this);
    return;
  }
  try {
    CzytajNaglowekSce(zaznaczonyTekst().toStdString());
  } catch (const std::exception& e) {
    BiezacyScenariusz().NazwaScenariusza.clear();
    BladKomunikat(QString::fromUtf8(e.what()), this);
  }
  if (tryb_ == 0) speedButton1_->setEnabled(!BiezacyScenariusz().NazwaScenariusza.empty());
}

// Open mode: the selected scenario's date, author and description (the
// program's description for the root), and the delete command for a
// scenario of the user's own.
void TDlgScenariusz::PokazWybrany() {
  if (tryb_ != 0) return;
  const TRecSce& sce = BiezacyScenariusz();
  const bool jest = !sce.NazwaScenariusza.empty();
  for (const char* n : {"LabelDataSce", "LabelData", "LabelAutorSce"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(jest);
  if (auto* l = findChild<QLabel*>(QStringLiteral("LabelData"))) l->setText(Q(DataCzterocyfrowa(sce.DataSce)));
  editAutor_->setVisible(jest);
  editAutor_->setText(jest ? Q(sce.AutorSce) : QString());
  if (jest) {
    memoOpis_->setPlainText(Q(sce.OpisSce).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else {
    PokazOpisProgramu();
  }
  const bool oficjalny = sce.RodzajSce == 1 || sce.RodzajSce == 2;
  sbUsunScenariusz_->setVisible(true);
  sbUsunScenariusz_->setEnabled(jest && !oficjalny);
  sbUsunScenariusz_->setToolTip(jest && oficjalny ? TekstQ(523, "Scenariusz oficjalny „%1” nie może zostać usunięty.")
                                                        .arg(Q(sce.NazwaScenariusza))
                                                  : QString());
}

// The program, then the data set it computes with (DATA\dataset.json) and how to bring one's own.
void TDlgScenariusz::PokazOpisProgramu() {
  std::string opisZbioru;
  try {
    opisZbioru = OpisZbioruWOknie(OpisZbioruDanych());
  } catch (const std::exception& e) {
    opisZbioru = e.what();
  }
  memoOpis_->setPlainText(QStringList{QString::fromUtf8(OpisProgramu), {}, Q(opisZbioru), {}, Q(TekstWlasnychDanych())}
                              .join(QLatin1Char('\n')));
}

void TDlgScenariusz::PokazParametry() {
  // In save mode the root node (no scenario) leaves the name as typed.
  if (tryb_ == 1 && BiezacyScenariusz().NazwaScenariusza.empty() && treeView1_->currentItem() != nullptr) return;
  editNazwaSce_->setText(Q(BiezacyScenariusz().NazwaScenariusza));
}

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
  ostatnie_ = nullptr;
  if (tryb_ == 1) {
    // A refused entry is refused in the dialog, which stays open with what
    // was typed.
    if (SaveClick()) done(QDialog::Accepted);
    return;
  }
  hide();
  ostatnie_ = OpenClick();
  done(QDialog::Accepted);
}

std::function<std::optional<TRecSce>()>& TDlgScenariusz::ScenariuszOknaDoZapisu() {
  static std::function<std::optional<TRecSce>()> f;
  return f;
}

std::function<void(const TZapisScenariusza&)>& TDlgScenariusz::ZapiszScenariuszOkna() {
  static std::function<void(const TZapisScenariusza&)> f;
  return f;
}

bool TDlgScenariusz::SaveClick() {
  if (!sceZapisu_ || !ZapiszScenariuszOkna()) return false;
  const std::string nazwa = editNazwaSce_->text().toStdString();
  const std::string autor = editAutor_->text().toStdString();
  const std::string opis = memoOpis_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
  if (autor.empty()) {
    Ostrzezenie(TekstQ(773, "Nie został podany autor scenariusza"), this);
    return false;
  }
  if (nazwa.empty()) {
    Ostrzezenie(TekstQ(774, "Nie została podana nazwa scenariusza"), this);
    return false;
  }
  for (const std::string& b : {SprawdzNazweScenariusza(nazwa), SprawdzAutoraIOpis(autor, opis)})
    if (!b.empty()) {
      Ostrzezenie(Q(b), this);
      return false;
    }
  // The name chooses the transfer coefficients the scenario opens with.
  const int rokNazwy = RokWspolczynnikow(nazwa), rokOkna = RokWspolczynnikow(sceZapisu_->NazwaScenariusza);
  if (rokNazwy != rokOkna) {
    const QString pytanie =
        TekstQ(851, "Scenariusz o nazwie „%1” otworzy się ze współczynnikami przenoszenia z roku %2 (według opisu "
                    "zbioru danych), a okno liczy ze współczynnikami z roku %3. Czy zapisać scenariusz pod tą "
                    "nazwą ?")
            .arg(Q(nazwa))
            .arg(rokNazwy)
            .arg(rokOkna);
    if (!Pytanie()(pytanie, this)) return false;
  }
  if (!IstniejacyScenariusz(nazwa).empty() &&
      !Pytanie()(TekstQ(775, "Plik o podanej nazwie już istnieje ! Czy chcesz go zastąpić nowym ?"), this))
    return false;
  try {
    ZapiszScenariuszOkna()({nazwa, autor, opis, RodzajDoZapisu(), {}});
  } catch (const std::exception& e) {
    BladKomunikat(QString::fromUtf8(e.what()), this);
    return false;
  }
  Komunikat(TRodzajKomunikatu::Informacja, TekstQ(521, "Scenariusz „%1” zapisano.").arg(Q(nazwa)), this);
  return true;
}

void TDlgScenariusz::SpeedButton2Click() { done(QDialog::Rejected); }

void TDlgScenariusz::sbUsunScenariuszClick() {
  const TRecSce& sce = BiezacyScenariusz();
  if (sce.NazwaScenariusza.empty()) return;
  const QString nazwa = Q(sce.NazwaScenariusza);
  if (sce.RodzajSce == 1 || sce.RodzajSce == 2) {
    Ostrzezenie(TekstQ(523, "Scenariusz oficjalny „%1” nie może zostać usunięty.").arg(nazwa), this);
    return;
  }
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
