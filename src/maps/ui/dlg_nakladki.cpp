#include "maps/ui/dlg_nakladki.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "maps/ui/wybor_pliku.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::filesystem::path plikListy() { return dataPath(PlikNakladekUzytkownika); }

QString PytanieONazwe() { return TekstQ(842, "Nazwa nakładki na liście „Nakładka podziału”:"); }

// Shows a refusal; true when there was none.
bool przyjete(const std::string& powod, QWidget* rodzic) {
  if (powod.empty()) return true;
  Ostrzezenie(Q(powod), rodzic);
  return false;
}

bool zapisz(const std::vector<TNakladkaUzytkownika>& lista, QWidget* rodzic) {
  try {
    ZapiszNakladkiUzytkownika(plikListy(), lista);
    return true;
  } catch (const std::exception& e) {
    BladKomunikat(QString::fromUtf8(e.what()), rodzic);
    return false;
  }
}

}  // namespace

TDlgNakladki::TDlgNakladki(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("DlgNakladki"));
  setWindowTitle(TekstQ(734, "Nakładki podziału użytkownika"));
  setModal(true);
  auto* l = new QVBoxLayout(this);
  auto* opis = new QLabel(
      TekstQ(843, "Mapy linii i wieloboków dodane tu pojawiają się na liście „Nakładka podziału” okien map "
                  "otwieranych od tej chwili, po nakładkach programu. Lista jest zapisana w pliku %1, "
                  "więc wymiana danych w katalogu DATA/ jej nie usuwa.")
          .arg(NapisSciezki(plikListy())),
      this);
  opis->setWordWrap(true);
  l->addWidget(opis);
  pominiete_ = new QLabel(this);
  pominiete_->setObjectName(QStringLiteral("LabelPominiete"));
  pominiete_->setWordWrap(true);
  pominiete_->setStyleSheet(QStringLiteral("color: #a00000"));
  l->addWidget(pominiete_);
  auto* srodek = new QHBoxLayout;
  listaNakladek_ = new QListWidget(this);
  listaNakladek_->setObjectName(QStringLiteral("ListaNakladek"));
  listaNakladek_->setMinimumSize(460, 200);
  srodek->addWidget(listaNakladek_, 1);
  auto* boczne = new QVBoxLayout;
  auto przycisk = [&](const char* nazwa, const QString& napis, void (TDlgNakladki::*akcja)(), QBoxLayout* gdzie) {
    auto* b = new QPushButton(napis, this);
    b->setObjectName(QLatin1String(nazwa));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, akcja);
    gdzie->addWidget(b);
  };
  przycisk("BtnDodaj", TekstQ(793, "&Dodaj ..."), &TDlgNakladki::DodajClick, boczne);
  przycisk("BtnZmienNazwe", TekstQ(735, "&Zmień nazwę ..."), &TDlgNakladki::ZmienNazweClick, boczne);
  przycisk("BtnUsun", TekstQ(736, "&Usuń"), &TDlgNakladki::UsunClick, boczne);
  boczne->addStretch(1);
  srodek->addLayout(boczne);
  l->addLayout(srodek);
  auto* dol = new QHBoxLayout;
  dol->addStretch(1);
  przycisk("BtnZapisz", TekstQ(794, "&Zapisz"), &TDlgNakladki::ZapiszClick, dol);
  przycisk("BtnAnuluj", TekstQ(92, "&Anuluj"), &QDialog::reject, dol);
  l->addLayout(dol);

  std::vector<std::string> pominiete;
  try {
    lista_ = CzytajNakladkiUzytkownika(plikListy(), &pominiete);
  } catch (const std::exception& e) {
    pominiete.push_back(e.what());
  }
  QString tekst;
  for (const std::string& p : pominiete) tekst += (tekst.isEmpty() ? QString() : QStringLiteral("\n")) + Q(p);
  if (!tekst.isEmpty())
    tekst += QStringLiteral("\n") + TekstQ(844, "Tych wierszy nie ma na liście") + QStringLiteral("; ") +
             TekstQ(845, "„Zapisz” je usunie.");
  pominiete_->setText(tekst);
  pominiete_->setVisible(!tekst.isEmpty());
  odswiez(0);
}

void TDlgNakladki::odswiez(int wybrany) {
  listaNakladek_->clear();
  for (const auto& n : lista_) listaNakladek_->addItem(Q(n.nazwa) + QStringLiteral("    (") + Q(n.mapa) + ")");
  if (!lista_.empty()) listaNakladek_->setCurrentRow(std::clamp(wybrany, 0, int(lista_.size()) - 1));
}

void TDlgNakladki::DodajClick() {
  const auto plik = WybierzPlik(this, TekstQ(737, "Wybierz mapę"), {TekstQ(795, "Pliki MDL (*.mdl *.MDL)")}, false);
  if (!plik) return;
  const auto nazwa = PodajTekst(this, PytanieONazwe(), QFileInfo(plik->plik).completeBaseName());
  if (!nazwa) return;
  if (przyjete(DodajNakladke(lista_, nazwa->toStdString(), Sciezka(plik->plik)), this)) odswiez(int(lista_.size()) - 1);
}

void TDlgNakladki::ZmienNazweClick() {
  const int i = listaNakladek_->currentRow();
  if (i < 0 || i >= int(lista_.size())) return;
  const auto nazwa = PodajTekst(this, PytanieONazwe(), Q(lista_[std::size_t(i)].nazwa));
  if (!nazwa) return;
  if (przyjete(ZmienNazweNakladki(lista_, std::size_t(i), nazwa->toStdString()), this)) odswiez(i);
}

void TDlgNakladki::UsunClick() {
  const int i = listaNakladek_->currentRow();
  if (i < 0 || i >= int(lista_.size())) return;
  UsunNakladke(lista_, std::size_t(i));
  odswiez(i);
}

void TDlgNakladki::ZapiszClick() {
  if (zapisz(lista_, this)) accept();
}

void PokazNakladkiUzytkownika(QWidget* rodzic) {
  TDlgNakladki dlg(rodzic);
  dlg.exec();
}

bool DodajDoNakladek(QWidget* rodzic, const std::filesystem::path& mdl) {
  const auto nazwa = PodajTekst(rodzic, PytanieONazwe(), NapisSciezki(mdl.stem()));
  if (!nazwa) return false;
  std::vector<TNakladkaUzytkownika> lista;
  try {
    lista = CzytajNakladkiUzytkownika(plikListy());
  } catch (const std::exception& e) {
    BladKomunikat(QString::fromUtf8(e.what()), rodzic);
    return false;
  }
  return przyjete(DodajNakladke(lista, nazwa->toStdString(), mdl), rodzic) && zapisz(lista, rodzic);
}

}  // namespace tervo::ui
