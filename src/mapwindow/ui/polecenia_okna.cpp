// The commands of a map window that reach its document: the deposition
// range and unit, the critical-load grid and percentile, the division, the
// critical loads of the units, the recalculations asked for by the emission
// editor, the parameter dialog and the table browser, the zoom and the
// selection reset, the scenario information and the statistics.
#include "mapwindow/ui/quadro.h"

#include "maps/wielkie_litery.h"
#include "mapwindow/zaznaczenie.h"
#include "model/aggregation.h"
#include "shell/ui/dlg_wybsce.h"
#include "shell/ui/glowne_okno.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

bool TQuadro::ZatwierdzZmianyBazy(const DbfTable& tabela) {
  if (!doc_ || zajety_ > 0) return false;
  bool przyjete = false;
  Wykonaj([&] {
    przyjete = doc_->ZatwierdzZmianyBazy(model_.MapaSelectedRealNr(), tabela);
    if (!przyjete) return;
    model_.Odrysuj = true;
    // The working table shows the recalculated maps (Poland's row of the
    // European table follows the Polish emissions).
    model_.PokazBaze(model_.PokazBazy);
  });
  return przyjete;
}

void TQuadro::UstawZakresDepozycji(int z) {
  if (!doc_) return;
  if (model_.UstawZakresDepozycji(z)) doc_->UstawZakresDepozycji(z);
}

void TQuadro::UstawJednostke(int j) {
  if (!doc_) return;
  doc_->UstawJednostke(j);
  model_.Odrysuj = true;
  model_.PokazBaze(model_.PokazBazy);
}

void TQuadro::PokazLadunki() {
  // The chain ends with the critical loads computed: the window shows them
  // in the critical-load detail, the selected panel kept.
  SynchronizujGrupy();
  model_.WybierzCwiartke(model_.WybranaCwiartka < 1 ? 1 : model_.WybranaCwiartka);
  if (model_.JestLadunek) model_.UstawSzczegoly(3);
}

void TQuadro::PrzeliczLadunki() {
  Wykonaj([this] {
    if (!doc_ || !doc_->JestLadunek) return;
    doc_->RecalcCL();
    PokazLadunki();
  });
}

void TQuadro::ComboBox2Change(int indeks) {
  if (!doc_) return;
  doc_->ComboBox2Change(indeks);
  PokazLadunki();
}

void TQuadro::ComboBox1Change(int indeks) {
  if (!doc_) return;
  doc_->ComboBox1Change(indeks);
  PokazLadunki();
}

void TQuadro::ComboBoxAgregacjaChange(int indeks) {
  if (!doc_) return;
  // The overlay stays over a division (district lines over municipality
  // values), unless it is the map of the new division itself.
  const TListaAgregacji& lista = ListaAgregacji();
  if (indeks >= 0 && size_t(indeks) < lista.Pliki.size() &&
      WielkieLitery(lista.Pliki[size_t(indeks)]) == WielkieLitery(nakladka_.PlikPodzialu))
    ComboBoxPodzialyPrzestrzenneChange(0);
  doc_->ComboBoxAgregacjaChange(indeks);
  if (doc_->JestLadunek) model_.UstawSzczegoly(model_.TrybSzczegolow);
  model_.Odrysuj = true;
  PokazNakladkeWLiscie();
}

void TQuadro::PrzeliczCLdlaAdmin() {
  if (!doc_) return;
  doc_->PrzeliczCLdlaAdmin();
  doc_->PodliczStatDep();
  PokazLadunki();
}

void TQuadro::SpeedButtonInfoClick() {
  if (!doc_) return;
  TGlowneOkno* f = GlowneOkno();
  if (f == nullptr || f->DlgWybSce() == nullptr) return;
  const TRecSce& s = doc_->ScenariuszOkna;
  f->DlgWybSce()->Pokaz(Q(s.NazwaScenariusza), Q(DataCzterocyfrowa(s.DataSce)), Q(s.AutorSce), Q(s.OpisSce));
}

void TQuadro::PrzeliczEmisje() {
  Wykonaj([this] {
    if (!doc_) return;
    doc_->PrzeliczEmisje();
    model_.UstawSzczegoly(model_.TrybSzczegolow);
  });
}

void TQuadro::SBStatClick() {
  if (doc_ && PokazStatystyke()) PokazStatystyke()(*this);
}

void TQuadro::ResetZoom() {
  Wykonaj([this] {
    if (!doc_) return;
    const int m = model_.MapaSelectedRealNr();
    if (m < 1 || m > 33) return;
    doc_->Mapy[size_t(m)].ZasiegWarstw();
    MapaPaint(model_.WybranaCwiartka);
  });
}

void TQuadro::ResetSelect() {
  Wykonaj([this] {
    if (!doc_) return;
    UsunZaznaczenie(*doc_, model_.MapaSelectedRealNr());
    model_.Odrysuj = true;
  });
}

}  // namespace tervo::ui
