#include "mapwindow/ui/quadro.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "maps/widok.h"
#include "mapwindow/ui/kontrolki_okna.h"
#include "mapwindow/ui/kontrolki_porownania.h"
#include "mapwindow/ui/narzedzia_okna.h"
#include "mapwindow/ui/narzedzie_porownania.h"
#include "mapwindow/ui/narzedzie_powiekszania.h"
#include "mapwindow/ui/narzedzie_stat_adm.h"
#include "mapwindow/ui/narzedzie_vsd.h"
#include "mapwindow/ui/narzedzie_wskazywania.h"
#include "mapwindow/ui/narzedzie_zaznaczania.h"
#include "mapwindow/ui/panel_legendy.h"
#include "mapwindow/ui/pasek_sterowania.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "mapwindow/ui/siatka_paneli.h"
#include "mapwindow/ui/widok_ladunkow.h"
#include "mapwindow/ui/widzety_okna.h"
#include "platform/temp_dir.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ================================================================ windows that plug in

std::function<bool(TModKolorVar&, QWidget*)>& TQuadro::EdytorLegendy() {
  static std::function<bool(TModKolorVar&, QWidget*)> f;
  return f;
}

std::function<void(TQuadro&, bool)>& TQuadro::PokazPrzegladarke() {
  static std::function<void(TQuadro&, bool)> f;
  return f;
}

std::function<void(TQuadro&, int32_t, const std::string&, uint8_t)>& TQuadro::PokazStatystykeAdm() {
  static std::function<void(TQuadro&, int32_t, const std::string&, uint8_t)> f;
  return f;
}

std::function<void(TQuadro&, int, int, double, double)>& TQuadro::UruchomVSD() {
  static std::function<void(TQuadro&, int, int, double, double)> f;
  return f;
}

std::function<void(TQuadro&)>& TQuadro::PokazEdytorEmisji() {
  static std::function<void(TQuadro&)> f;
  return f;
}

std::function<void(TQuadro&)>& TQuadro::OdswiezStatystyke() {
  static std::function<void(TQuadro&)> f;
  return f;
}

std::function<void(TQuadro&)>& TQuadro::PokazStatystyke() {
  static std::function<void(TQuadro&)> f;
  return f;
}

bool TQuadro::EdytujLegende(TModKolorVar& legenda) { return EdytorLegendy() && EdytorLegendy()(legenda, this); }

void TQuadro::PokazStatystykeJednostki(int32_t jednostka, const std::string& nazwa, uint8_t rodzaj) {
  if (PokazStatystykeAdm()) PokazStatystykeAdm()(*this, jednostka, nazwa, rodzaj);
}

void TQuadro::UruchomVSDWPunkcie(int rodzaj, int warstwa, double x, double y) {
  if (UruchomVSD()) UruchomVSD()(*this, rodzaj, warstwa, x, y);
}

// ================================================================ building

TQuadro::TQuadro(int nrOkna, QWidget* rodzic) : QWidget(rodzic), nrOkna_(nrOkna) {
  setObjectName(QStringLiteral("Quadro"));
  setFont(Czcionka(12));
  resize(800, 532);
  porownanie_ = std::make_unique<TPorownanieOkna>(*this);
  kontrolki_ = std::make_unique<TKontrolkiOkna>(*this);
  pasek_ = std::make_unique<TPasekSterowania>(*this, *kontrolki_);
  kontrolkiPorownania_ = std::make_unique<TKontrolkiPorownania>(*this, *kontrolki_, *porownanie_);
  // The map tools, in the order they take the panels' events.
  narzedzia_ = std::make_unique<TNarzedziaOkna>();
  narzedzia_->Dodaj(std::make_unique<TNarzedziePowiekszania>(*this));
  narzedzia_->Dodaj(std::make_unique<TNarzedzieWskazywania>(*this));
  narzedzia_->Dodaj(std::make_unique<TNarzedziePorownania>(*this));
  narzedzia_->Dodaj(std::make_unique<TNarzedzieZaznaczania>(*this));
  narzedzia_->Dodaj(std::make_unique<TNarzedzieVSD>(*this));
  narzedzia_->Dodaj(std::make_unique<TNarzedzieStatAdm>(*this));

  auto* glowny = new QHBoxLayout(this);
  glowny->setContentsMargins(0, 0, 0, 0);
  splitter1_ = new QSplitter(Qt::Horizontal, this);
  splitter1_->setObjectName(QStringLiteral("Splitter1"));
  glowny->addWidget(splitter1_);

  // The left column: the controls with the legend pane between the pages
  // and the division overlay.
  QWidget* panel1 = NowyPanel("Panel1", splitter1_);
  panel1->setMinimumWidth(265);
  auto* lewa = new QVBoxLayout(panel1);
  lewa->setContentsMargins(2, 2, 2, 2);
  lewa->setSpacing(3);
  lewa->addWidget(pasek_->BudujRodzaje(panel1));
  lewa->addWidget(pasek_->BudujStrony(panel1));
  legenda_ = std::make_unique<TPanelLegendy>(*this, *kontrolki_, panel1);
  lewa->addWidget(legenda_->Widget(), 1);
  lewa->addWidget(pasek_->BudujNakladke(panel1));
  lewa->addWidget(kontrolkiPorownania_->Buduj(panel1));
  lewa->addWidget(pasek_->BudujDol());

  // The map area.
  siatka_ = std::make_unique<TSiatkaPaneli>(*this, splitter1_);
  splitter1_->addWidget(panel1);
  splitter1_->addWidget(siatka_->Obszar());
  splitter1_->setStretchFactor(0, 0);
  splitter1_->setStretchFactor(1, 1);
  splitter1_->setSizes({270, 530});
  siatka_->Obszar()->installEventFilter(siatka_.get());

  model_.JestMapa = [this](int m) { return doc_ && m >= 1 && m <= 33 && doc_->Mapy[size_t(m)].JestMapa; };
  // Window creation: the unit button and the scenario information are in
  // view, since both have a working command.
  PokazKontrolki();
}

TQuadro::~TQuadro() {
  // The widgets go first, while the parts they call still exist.
  delete splitter1_;
  // The window's working emission table goes with it.
  std::error_code ec;
  std::filesystem::remove(PlikEmisOkna(nrOkna_), ec);
}

// ================================================================ handlers

void TQuadro::Wykonaj(const std::function<void()>& akcja) {
  // The busy indicator lets events run during a calculation; a second
  // command waits for the first to finish.
  if (zajety_ > 0) {
    PokazKontrolki();
    return;
  }
  ++zajety_;
  try {
    akcja();
  } catch (const std::exception& e) {
    BladKomunikat(QString::fromUtf8(e.what()), this);
  }
  --zajety_;
  Pokaz();
  PokazOstrzezenia();
}

void TQuadro::PaintBoxClick(int n) {
  Wykonaj([this, n] { model_.WybierzCwiartke(n); });
}

void TQuadro::WybierzCwiartke(int n) {
  Wykonaj([this, n] { model_.WybierzCwiartke(n); });
}

PunktMapy TQuadro::GetWsp(int n, int x, int y) const {
  const int m = n >= 1 && n <= 4 ? model_.MapyCwiartek[size_t(n)] : 0;
  if (!doc_ || m < 1 || m > 33) return {};
  const TPanelMapy* p = PaintBox(n);
  const TZasieg& v = doc_->Mapy[size_t(m)].Widok;
  // The inverse of the drawing transform, its margin included, so the point
  // read is the point drawn under the pointer.
  const TTransformacja t(p->width(), p->height(), v);
  return PunktMapy{(x - MarginesMapy) / t.sx() + v.XMin, (p->height() - y - MarginesMapy) / t.sy() + v.YMin};
}

// ================================================================ showing the state

void TQuadro::SynchronizujGrupy() {
  if (!doc_) return;
  const TQuadroDoc& d = *doc_;
  if (d.JestEmisja != model_.JestEmisja) model_.WlaczEmisje(d.JestEmisja);
  if (d.JestDepozycja != model_.JestDepozycja) model_.WlaczDepozycje(d.JestDepozycja);
  if (d.JestStezenie != model_.JestStezenie) model_.WlaczStezenie(d.JestStezenie);
  if (d.JestStezenieAdm != model_.JestStezenieAdm) model_.WlaczStezenieAdm(d.JestStezenieAdm);
  if (d.JestLadunek != model_.JestLadunek) model_.WlaczLadunek(d.JestLadunek);
  if (d.JestPrzekroczenie != model_.JestPrzekroczenie) model_.WlaczPrzekroczenie(d.JestPrzekroczenie);
  model_.Kontrolka("PanelPrzeliczCLdlaAdmin").Widoczny = d.PanelPrzeliczCLdlaAdmin;
  model_.Kontrolka("sbPrzeliczCLdlaAdmin").Aktywny = d.PanelPrzeliczCLdlaAdmin;
  model_.Kontrolka("ComboBox1").Aktywny = d.PercentylDostepny;
  model_.Kontrolka("SBStat").Aktywny = d.SBStat && static_cast<bool>(PokazStatystyke());
  model_.Kontrolka("SpeedButtonMon").Aktywny = true;
  model_.Kontrolka("SpeedButtonMon").Wcisniety = d.TrybMonitoringu == 1;
  model_.Kontrolka("SpeedButtonInfo").Aktywny = true;
  PokazWidokLadunkow(model_, d);
}

void TQuadro::Pokaz() {
  if (doc_) {
    // Map and legend count the same layer, whatever the command recoloured last.
    doc_->UzgodnijLegendy();
    SynchronizujGrupy();
    // Edits and settings of this window or its reference reach the comparison.
    porownanie_->PoObsludze(doc_->Zmienione);
    if (model_.Uklad) ResizeGroupBoxes();
    if (model_.Odrysuj) {
      RepaintAll();
    } else {
      // Maps recoloured by the document are drawn again where they show.
      for (int n = 1; n <= 4; ++n)
        if (doc_->Zmienione.test(model_.MapyCwiartek[size_t(n)])) MapaPaint(n);
      if (model_.Ramki) {
        siatka_->OdswiezRamki();
        OdswiezLegende();
      }
    }
    const bool przeliczone = doc_->Zmienione.any();
    doc_->Zmienione.reset();
    if (przeliczone && OdswiezStatystyke()) OdswiezStatystyke()(*this);
    pasek_->PokazWybory(*doc_);
    legenda_->UstawOpisUstawien(Q(doc_->OpisUstawien() + porownanie_->OpisUstawien()));
  }
  if (model_.ZwolnijNarzedzia)
    if (TGlowneOkno* f = GlowneOkno())
      for (const char* n : {"TBSelect", "TBZoom"})
        if (QAction* a = f->Akcja(n)) a->setChecked(false);
  if ((model_.OdswiezBaze || model_.PokazBazy != pokazanaBaza_) && PokazPrzegladarke()) {
    pokazanaBaza_ = model_.PokazBazy;
    PokazPrzegladarke()(*this, pokazanaBaza_);
  }
  const bool edytor = model_.OtworzEdytor;
  siatka_->DokonczRysowanie();
  PokazKontrolki();
  model_.WyczyscZadania();
  // The editor's "Zatwierdź" runs a handler of this window: the editor
  // opens once this handler has ended.
  if (edytor && doc_ && PokazEdytorEmisji())
    QMetaObject::invokeMethod(this, [this] { if (PokazEdytorEmisji()) PokazEdytorEmisji()(*this); }, Qt::QueuedConnection);
}

void TQuadro::PokazKontrolki() {
  pasek_->Pokaz();
  kontrolkiPorownania_->Pokaz();
  // Commands whose window is not part of this program stay off.
  if (!EdytorLegendy()) kontrolki_->Kontrolka("SpeedButtonEditLegend")->setEnabled(false);
  const bool edytorBazy =
      model_.SBBazaOtwieraEdytor(model_.MapyCwiartek[size_t(std::clamp(model_.WybranaCwiartka, 1, 4))]);
  if (!(edytorBazy ? static_cast<bool>(PokazEdytorEmisji()) : static_cast<bool>(PokazPrzegladarke())))
    kontrolki_->Kontrolka("SBBaza")->setEnabled(false);
  // Without a division (a grid scenario) there is no unit to click.
  if (!PokazStatystykeAdm() || !doc_ || doc_->RegionyPodzialu.ID.empty())
    kontrolki_->Kontrolka("SBShowStatAdm")->setEnabled(false);
}

void TQuadro::ZwolnijStatystykeJednostek() {
  model_.Kontrolka("SBShowStatAdm").Wcisniety = false;
  ZmienKursor();
}

void TQuadro::ZmienKursor() {
  const bool monitoring = model_.TrybMonitoringu == 1;
  if (monitoring) {
    if (TGlowneOkno* f = GlowneOkno())
      if (QAction* a = f->Akcja("TBVSD")) a->setChecked(false);
    model_.Kontrolka("SBShowStatAdm").Wcisniety = false;
  }
  siatka_->UstawKursor(narzedzia_->Kursor());
  PokazKontrolki();
}

std::string TQuadro::TytulMapy(int m) const {
  if (!doc_ || m < 1 || m > 33) return {};
  return doc_->Mapy[size_t(m)].TytulMapy;
}

void TQuadro::RepaintAll() {
  UstawSPO();
  siatka_->Tytuly();
  if (model_.JednaMapa) {
    MapaPaint(model_.WybranaCwiartka < 1 ? 1 : model_.WybranaCwiartka);
  } else {
    for (int n = 1; n <= 4; ++n) MapaPaint(n);
  }
  OdswiezLegende();
}

void TQuadro::MapaPaint(int n) { siatka_->Odrysuj(n); }

void TQuadro::ResizeGroupBoxes() {
  siatka_->Uloz();
  RepaintAll();
}

void TQuadro::OdswiezLegende() { legenda_->Odswiez(); }

QString TQuadro::PodpowiedzLegendy(int y) const { return legenda_->Podpowiedz(y); }

QImage TQuadro::ObrazLegendy() const { return legenda_->Obraz(); }

TPanelMapy* TQuadro::PaintBox(int n) const { return siatka_->Panel(n); }

bool TQuadro::WszystkiePanelePomalowane() const { return doc_ && siatka_->WszystkiePomalowane(); }

}  // namespace tervo::ui
