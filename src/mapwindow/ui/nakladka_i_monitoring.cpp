// The division overlay ("Nakładka podziału": district or voivodeship lines
// laid over any map, or the SPO points) and the monitoring-data mode
// ("Pokaż dane ....": measured values blended in, the data-source note, the
// station picture in the concentration panels) of a map window.
#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <exception>

#include "mapwindow/ui/obraz_stacji.h"
#include "mapwindow/ui/pasek_sterowania.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/ui/siatka_paneli.h"
#include "platform/busy.h"
#include "platform/data_path.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The data-source note of the monitoring mode (MemoInfoMon), by lines.
QStringList NotaMonitoringu() {
  return {TekstQ(846, "Dane pomiarowe dostarczone z programem (stężenia SO2, NO2 i pyłu PM10 oraz depozycja siarki "
                      "i azotu) są syntetycznym zbiorem demonstracyjnym: zostały wygenerowane na potrzeby pokazu "
                      "działania programu i nie pochodzą z pomiarów żadnej rzeczywistej sieci monitoringu."),
          QString(),
          TekstQ(847, "W każdej komórce siatki 50 km wartość pokazywana jest średnią wartości z tego zbioru i "
                      "wyniku modelu") +
              QStringLiteral("; ") +
              TekstQ(848, "rysunek stacji pomiarowych jest częścią tego samego zbioru demonstracyjnego.")};
}

}  // namespace

void TQuadro::InitPodzialyPrzestrzenne() {
  nazwyPodzialow_.clear();
  plikiPodzialow_.clear();
  QComboBox* comboBoxPodzialy = pasek_->ComboBoxPodzialy();
  const QSignalBlocker b(comboBoxPodzialy);
  comboBoxPodzialy->clear();
  nakladka_ = TNakladka{};
  std::vector<TPozycjaPodzialu> lista;
  try {
    lista = CzytajListePodzialow(dataPath(PlikListyPodzialow));
  } catch (const std::exception& e) {
    // Without the list the maps keep the outline of Poland.
    Ostrzezenie(QString::fromUtf8(e.what()) + QStringLiteral("\n") + TekstQ(849, "Nakładki podziału nie będą dostępne."), this);
    lista = {{"[BRAK]", "[BRAK]", "[BRAK]"}};
  }
  for (const TPozycjaPodzialu& p : lista) {
    comboBoxPodzialy->addItem(Q(p.Napis));
    nazwyPodzialow_.push_back(p.Nazwa);
    plikiPodzialow_.push_back(p.Plik);
  }
  comboBoxPodzialy->setCurrentIndex(0);
}

void TQuadro::ComboBoxPodzialyPrzestrzenneChange(int indeks) {
  if (!doc_ || indeks < 0 || size_t(indeks) >= plikiPodzialow_.size()) return;
  const std::string& plik = plikiPodzialow_[size_t(indeks)];
  if (CzyPunktySPO(plik)) {
    model_.UstawPokazSPO(!model_.PokazSPO);
    model_.MapaDlaKatPrzestrz();
    PokazNakladkeWLiscie();
    return;
  }
  model_.UstawPokazSPO(false);
  ZmienNakladke(doc_->Mapy, nakladka_, nazwyPodzialow_[size_t(indeks)], plik, doc_->AgregacjaOkna.BiezacyPlik);
  model_.MapaDlaKatPrzestrz();
  model_.UstawSzczegoly(model_.TrybSzczegolow);
  PokazNakladkeWLiscie();
}

void TQuadro::PokazNakladkeWLiscie() {
  // The box names the overlay drawn (its first item for the outline of
  // Poland); the SPO item is the switch of the points and says whether
  // they are shown.
  QComboBox* lista = pasek_->ComboBoxPodzialy();
  const QSignalBlocker b(lista);
  int biezacy = 0;
  for (size_t i = 0; i < plikiPodzialow_.size(); ++i) {
    const std::string& plik = plikiPodzialow_[i];
    if (CzyPunktySPO(plik)) {
      lista->setItemText(int(i), (model_.PokazSPO ? QStringLiteral("✓ ") : QString()) + Q(nazwyPodzialow_[i]));
    } else if (biezacy == 0 && nakladka_.PlikPodzialu != ObrysPolski && plik == nakladka_.PlikPodzialu &&
               nazwyPodzialow_[i] == nakladka_.NazwaPodzialu) {
      biezacy = int(i);
    }
  }
  lista->setCurrentIndex(biezacy);
}

void TQuadro::UstawSPO() {
  if (!doc_) return;
  for (int m = 1; m <= 33; ++m) {
    TMapsObj& mapa = doc_->Mapy[size_t(m)];
    const int s = mapa.ZnajdzWarstwe("DATA\\PL_SPO148");
    if (s > 0) mapa.UstawWidoczna(s, model_.PokazSPO);
  }
}

void TQuadro::UstawTrybMonitoringu(bool on) {
  if (!doc_) return;
  Obliczenia z;
  try {
    doc_->UstawTrybMonitoringu(on);
  } catch (...) {
    // The window stays in the mode it was in.
    try {
      doc_->UstawTrybMonitoringu(!on);
    } catch (...) {
    }
    throw;
  }
  model_.UstawTrybMonitoringu(on);
  pasek_->UstawMonitoring(on);
  if (on) {
    QStringList nota;
    nota << NotaMonitoringu();
    siatka_->UstawNote(nota);
    // The station picture with the default legends of the concentration kinds.
    for (int m = 26; m <= 29; ++m) doc_->LegendDefault(m);
    if (!obrazStacji_) {
      try {
        obrazStacji_ = WczytajObrazStacji(dataPath(PlikObrazuStacji));
      } catch (const std::exception& e) {
        Ostrzezenie(QString::fromUtf8(e.what()) + QStringLiteral("\n") + TekstQ(850, "Panele stężeń pokażą mapy bez rysunku stacji."),
                    this);
      }
    }
  }
  ZmienKursor();
}

}  // namespace tervo::ui
