// The life of a map window: the opening of a scenario into it and its
// initialisation, its activation, the numbered texts at its showing, and
// its closing.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <string_view>

#include "mapwindow/ui/pasek_sterowania.h"
#include "mapwindow/ui/quadro.h"
#include "model/aggregation.h"
#include "platform/temp_dir.h"
#include "scenarios/scenario_file.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ================================================================ opening

void TQuadro::OtworzScenariusz(const std::string& nazwa, bool wczytajLegende) {
  ++zajety_;
  struct Koniec {
    int& z;
    ~Koniec() { --z; }
  } koniec{zajety_};
  model_.InicjujPrzed();
  PokazKontrolki();
  // A fault found in the working table is named by the scenario's own table.
  doc_ = tervo::OtworzScenariusz(nazwa, nrOkna_, PlikEmisOkna(nrOkna_), wczytajLegende);
  Inicjuj();
}

void TQuadro::Inicjuj() {
  InitPodzialyPrzestrzenne();
  pasek_->ComboBox1()->setCurrentIndex(0);
  model_.InicjujPo(CzyScenariuszGminny(doc_->ScenariuszOkna));
  // A municipality scenario whose division could not be laid opens without it.
  if (doc_->WybranaAgregacja < 0) model_.Kontrolka("PanelAdmSelect").Widoczny = false;
  // The combo boxes follow the document.
  {
    QComboBox* c = pasek_->ComboBoxAgregacja();
    const QSignalBlocker b(c);
    c->clear();
    if (CzyScenariuszGminny(doc_->ScenariuszOkna))
      for (const std::string& n : ListaAgregacji().Nazwy) c->addItem(Q(n));
  }
  if (TGlowneOkno* f = GlowneOkno()) {
    const char* siatka = CzyScenariuszGminny(doc_->ScenariuszOkna) ? "SpeedButtonADM" : "SpeedButtonGEO";
    if (QToolButton* b = f->Przycisk(siatka)) b->setChecked(true);
  }
  // A window opens with model data: the station picture belongs to the
  // monitoring-data mode only.
  Pokaz();
  ResizeGroupBoxes();
  PokazOstrzezenia();
}

void TQuadro::PokazOstrzezenia() {
  if (!doc_) return;
  std::vector<std::string> w = std::move(doc_->Ostrzezenia);
  doc_->Ostrzezenia.clear();
  for (const std::string& t : w) Ostrzezenie(QString::fromUtf8(t), this);
}

// ================================================================ activation, showing, closing

void TQuadro::FormActivate() {
  // The tools may have changed while another window was active.
  ZmienKursor();
  if (!PokazPrzegladarke() || zajety_ > 0) return;
  pokazanaBaza_ = model_.PokazBazy;
  PokazPrzegladarke()(*this, pokazanaBaza_);
}

void TQuadro::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // FormShow: the numbered texts, then the state they may have overwritten.
  auto inne = [](std::string_view klasa) -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromUtf8(klasa.data(), qsizetype(klasa.size()))) return w;
    return nullptr;
  };
  TekstyQuadro(this, inne);
  if (doc_) doc_->UstStatDep.sortujPoS = true;
  Pokaz();
  if (!pokazany_) {
    pokazany_ = true;
    ResizeGroupBoxes();
  }
}

void TQuadro::closeEvent(QCloseEvent* e) {
  // A window in the middle of a calculation closes when it is done.
  if (zajety_ > 0 || !PozwolNaZamkniecie()) {
    e->ignore();
    return;
  }
  model_.PokazBaze(false);
  if (pokazanaBaza_ && PokazPrzegladarke()) PokazPrzegladarke()(*this, false);
  pokazanaBaza_ = false;
  e->accept();
}

}  // namespace tervo::ui
