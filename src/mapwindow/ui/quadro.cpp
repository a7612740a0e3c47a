#include "mapwindow/ui/quadro.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "maps/katalog.h"
#include "maps/wielkie_litery.h"
#include "maps/ui/rysuj_mape.h"
#include "maps/widok.h"
#include "mapwindow/podzialy_przestrzenne.h"
#include "mapwindow/wskazywanie.h"
#include "mapwindow/zaznaczenie.h"
#include "mapwindow/ui/legenda_obraz.h"
#include "mapwindow/ui/obraz_stacji.h"
#include "platform/busy.h"
#include "model/aggregation.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/temp_dir.h"
#include "platform/teksty.h"
#include "shell/ui/dlg_wybsce.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int SzerokoscPolutantu = 58, SzerokoscPolutantuMonitoring = 78;

// The data-source note of the monitoring mode (MemoInfoMon).
const char* const NotaMonitoringu[3] = {
    "Dane pomiarowe dostarczone z programem (stężenia SO2, NO2 i pyłu PM10 oraz depozycja siarki i azotu) "
    "są syntetycznym zbiorem demonstracyjnym: zostały wygenerowane na potrzeby pokazu działania programu "
    "i nie pochodzą z pomiarów żadnej rzeczywistej sieci monitoringu.",
    "",
    "W każdej komórce siatki 50 km wartość pokazywana jest średnią wartości z tego zbioru i wyniku modelu; "
    "rysunek stacji pomiarowych jest częścią tego samego zbioru demonstracyjnego."};

QFont Czcionka(int px, bool pogrubiona = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(px);
  f.setBold(pogrubiona);
  return f;
}

QWidget* panel(const char* nazwa, QWidget* rodzic) {
  auto* w = new QWidget(rodzic);
  w->setObjectName(QString::fromLatin1(nazwa));
  return w;
}

// A captioned panel: the caption sits in a label named <panel>_napis.
QLabel* napisPanelu(QWidget* p, const QString& napis) {
  auto* l = new QLabel(napis, p);
  l->setObjectName(p->objectName() + QStringLiteral("_napis"));
  return l;
}

// A note instead of a map (or of a legend, at its top left): a white
// picture with the text wrapped at word boundaries.
void RysujUwage(QImage& obraz, const QString& uwaga, bool wSrodku = true) {
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  p.setFont(Czcionka(13));
  p.setPen(QColor(80, 80, 80));
  const QRect r = obraz.rect().adjusted(8, 8, -8, -8);
  p.drawText(r, Qt::TextWordWrap | (wSrodku ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop), uwaga);
}

}  // namespace

// ================================================================ panel picture

TPanelMapy::TPanelMapy(TQuadro& okno, int nr, QWidget* rodzic) : QWidget(rodzic), okno_(okno), nr_(nr) {
  setObjectName(QStringLiteral("PaintBox%1").arg(nr));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(20, 20);
  setMouseTracking(true);
}

void TPanelMapy::UstawGumke(const QRect& r) {
  gumka_ = r;
  update();
}

void TPanelMapy::Uniewaznij() {
  nieaktualny_ = true;
  pomalowany_ = false;
  update();
}

void TPanelMapy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (nieaktualny_ || obraz_.size() != size()) {
    if (okno_.Zajety()) {
      // A calculation is under way (the busy indicator lets paint events
      // through): its maps may be half-written, so the last picture stays
      // until it ends.
      nieaktualny_ = true;
      p.fillRect(rect(), Qt::white);
      p.drawImage(0, 0, obraz_);
      return;
    }
    obraz_ = QImage(size(), QImage::Format_RGB32);
    okno_.Namaluj(*this);
    nieaktualny_ = false;
  }
  p.drawImage(0, 0, obraz_);
  okno_.RysujRamki(p, nr_, width(), height());
  if (!gumka_.isNull()) {
    // The rubber band: a red dotted rectangle from the start point to the
    // pointer and a navy one a pixel inside it.
    p.setBrush(Qt::NoBrush);
    const QPoint a = gumka_.topLeft(), b = gumka_.bottomRight();
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.drawRect(QRect(a, b).normalized());
    p.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
    p.drawRect(QRect(a + QPoint(1, 1), b - QPoint(1, 1)).normalized());
  }
  pomalowany_ = true;
  emit okno_.panelPomalowany(nr_);
}

void TPanelMapy::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) okno_.SetStartXY(nr_, e->position().toPoint().x(), e->position().toPoint().y());
  QWidget::mousePressEvent(e);
}

void TPanelMapy::mouseMoveEvent(QMouseEvent* e) {
  okno_.WspOnMap(nr_, e->position().toPoint().x(), e->position().toPoint().y());
  QWidget::mouseMoveEvent(e);
}

void TPanelMapy::leaveEvent(QEvent* e) {
  // Off the map the boxes show nothing rather than the last point.
  if (TGlowneOkno* f = GlowneOkno(); f && !okno_.przeciaganie_) {
    f->Edit1()->clear();
    f->Edit2()->clear();
  }
  QWidget::leaveEvent(e);
}

void TPanelMapy::mouseReleaseEvent(QMouseEvent* e) {
  // The click that selects the panel comes after the button-up.
  if (e->button() == Qt::LeftButton) {
    okno_.SetEndXY(nr_, e->position().toPoint().x(), e->position().toPoint().y());
    okno_.PaintBoxClick(nr_);
  }
  QWidget::mouseReleaseEvent(e);
}

// ================================================================ the window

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

TQuadro::TQuadro(int nrOkna, QWidget* rodzic) : QWidget(rodzic), nrOkna_(nrOkna) {
  setObjectName(QStringLiteral("Quadro"));
  setFont(Czcionka(12));
  resize(800, 532);
  Buduj();
  model_.JestMapa = [this](int m) { return doc_ && m >= 1 && m <= 33 && doc_->Mapy[size_t(m)].JestMapa; };
  // Window creation: the unit button and the scenario information are in
  // view, since both have a working command.
  PokazKontrolki();
}

TQuadro::~TQuadro() {
  // The window's working emission table goes with it.
  std::error_code ec;
  std::filesystem::remove(PlikEmisOkna(nrOkna_), ec);
}

QToolButton* TQuadro::przycisk(const char* nazwa, const QString& napis, QWidget* rodzic, std::function<void()> klik,
                               bool wlaczany) {
  auto* b = new QToolButton(rodzic);
  b->setObjectName(QString::fromLatin1(nazwa));
  b->setText(napis);
  b->setCheckable(wlaczany);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setMinimumHeight(22);
  if (klik) connect(b, &QToolButton::clicked, this, [this, klik = std::move(klik)] { Wykonaj(klik); });
  kontrolki_[nazwa] = b;
  return b;
}

void TQuadro::Buduj() {
  auto* glowny = new QHBoxLayout(this);
  glowny->setContentsMargins(0, 0, 0, 0);
  auto* splitter1 = new QSplitter(Qt::Horizontal, this);
  splitter1->setObjectName(QStringLiteral("Splitter1"));
  glowny->addWidget(splitter1);

  // ---------------------------------------------------------------- left column
  QWidget* panel1 = panel("Panel1", splitter1);
  panel1->setMinimumWidth(265);
  auto* lewa = new QVBoxLayout(panel1);
  lewa->setContentsMargins(2, 2, 2, 2);
  lewa->setSpacing(3);

  QWidget* panel8 = panel("Panel8", panel1);
  auto* l8 = new QGridLayout(panel8);
  l8->setContentsMargins(0, 0, 0, 0);
  l8->setSpacing(2);
  const QString rodzaje[4] = {QStringLiteral("Emisja"), QStringLiteral("Depozycja"), QStringLiteral("Ład. krytyczny"),
                              QStringLiteral("Przek. ładunku")};
  for (int i = 0; i < 4; ++i) {
    QToolButton* b = przycisk(TModelOkna::PrzyciskiRodzaju[size_t(i)], rodzaje[i], panel8,
                              [this, i] { model_.SBRodzajClick(i + 1); });
    b->setFont(Czcionka(12, true));
    b->setMinimumHeight(26);
    l8->addWidget(b, i / 2, i % 2);
  }
  lewa->addWidget(panel8);

  pageControl1_ = new QStackedWidget(panel1);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  pageControl1_->addWidget(BudujStrone1());
  pageControl1_->addWidget(BudujStrone2());
  pageControl1_->addWidget(BudujStrone3());
  pageControl1_->addWidget(BudujStrone4());
  pageControl1_->setMinimumHeight(190);
  lewa->addWidget(pageControl1_);

  // Legend pane.
  QWidget* panelLegenda = panel("PanelLegenda", panel1);
  auto* ll = new QVBoxLayout(panelLegenda);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(0);
  QWidget* panel20 = panel("Panel20", panelLegenda);
  panel20->setAutoFillBackground(true);
  auto* l20 = new QHBoxLayout(panel20);
  l20->setContentsMargins(2, 1, 2, 1);
  QLabel* napis20 = napisPanelu(panel20, QStringLiteral(" Legenda"));
  napis20->setFont(Czcionka(12, true));
  l20->addWidget(napis20, 1);
  QToolButton* edycja = przycisk("SpeedButtonEditLegend", QStringLiteral("E"), panel20, [this] { EdytujLegende(); }, false);
  edycja->setToolTip(QStringLiteral("Edycja legendy"));
  edycja->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QToolButton* domyslna = przycisk("SpeedButtonSetDefaultLegend", QStringLiteral("D"), panel20,
                                   [this] { LegendaDomyslna(); }, false);
  domyslna->setToolTip(QStringLiteral("Przywróć standardowe parametry legendy"));
  domyslna->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  l20->addWidget(edycja);
  l20->addWidget(domyslna);
  ll->addWidget(panel20);
  scrollBox1_ = new QScrollArea(panelLegenda);
  scrollBox1_->setObjectName(QStringLiteral("ScrollBox1"));
  scrollBox1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollBox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrollBox1_->setWidgetResizable(false);
  scrollBox1_->setBackgroundRole(QPalette::Base);
  imageLegenda_ = new QLabel;
  imageLegenda_->setObjectName(QStringLiteral("ImageLegenda"));
  imageLegenda_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollBox1_->setWidget(imageLegenda_);
  imageLegenda_->installEventFilter(this);
  ll->addWidget(scrollBox1_, 1);
  // The status line: the settings the window computes with.
  labelUstawienia_ = new QLabel(panelLegenda);
  labelUstawienia_->setObjectName(QStringLiteral("LabelUstawienia"));
  labelUstawienia_->setWordWrap(true);
  labelUstawienia_->setFont(Czcionka(11));
  labelUstawienia_->setContentsMargins(2, 1, 2, 1);
  ll->addWidget(labelUstawienia_);
  lewa->addWidget(panelLegenda, 1);

  // Division overlay.
  QWidget* panelNakladka = panel("PanelNakladka", panel1);
  auto* ln = new QVBoxLayout(panelNakladka);
  ln->setContentsMargins(0, 0, 0, 0);
  auto* labelNakladka = new QLabel(QStringLiteral("Nakładka podziału"), panelNakladka);
  labelNakladka->setObjectName(QStringLiteral("LabelNakladka"));
  comboBoxPodzialy_ = new QComboBox(panelNakladka);
  comboBoxPodzialy_->setObjectName(QStringLiteral("ComboBoxPodzialyPrzestrzenne"));
  kontrolki_["ComboBoxPodzialyPrzestrzenne"] = comboBoxPodzialy_;
  connect(comboBoxPodzialy_, &QComboBox::activated, this,
          [this](int i) { Wykonaj([this, i] { ComboBoxPodzialyPrzestrzenneChange(i); }); });
  ln->addWidget(labelNakladka);
  ln->addWidget(comboBoxPodzialy_);
  kontrolki_["PanelNakladka"] = panelNakladka;
  lewa->addWidget(panelNakladka);

  lewa->addWidget(BudujDol());

  // ---------------------------------------------------------------- map area
  panel2_ = panel("Panel2", splitter1);
  panel2_->setMinimumSize(200, 150);
  for (int n = 1; n <= 4; ++n) {
    auto* g = new QGroupBox(panel2_);
    g->setObjectName(QStringLiteral("GroupBox%1").arg(n));
    g->setFont(Czcionka(12, true));
    auto* lg = new QVBoxLayout(g);
    lg->setContentsMargins(2, 2, 2, 2);
    QWidget* pg = panel(("PanelG" + std::to_string(n)).c_str(), g);
    auto* lp = new QVBoxLayout(pg);
    lp->setContentsMargins(0, 0, 0, 0);
    paintBoxy_[size_t(n)] = new TPanelMapy(*this, n, pg);
    lp->addWidget(paintBoxy_[size_t(n)]);
    lg->addWidget(pg);
    groupBoxy_[size_t(n)] = g;
  }
  panelInfoMon_ = panel("PanelInfoMon", paintBoxy_[3]->parentWidget());
  auto* lm = new QVBoxLayout(panelInfoMon_);
  memoInfoMon_ = new QPlainTextEdit(panelInfoMon_);
  memoInfoMon_->setObjectName(QStringLiteral("MemoInfoMon"));
  memoInfoMon_->setReadOnly(true);
  lm->addWidget(memoInfoMon_);
  panelInfoMon_->hide();

  splitter1->addWidget(panel1);
  splitter1->addWidget(panel2_);
  splitter1->setStretchFactor(0, 0);
  splitter1->setStretchFactor(1, 1);
  splitter1->setSizes({270, 530});
  panel2_->installEventFilter(this);
}

// One row of buttons in a panel of its own: button i is named nazwy[i],
// captioned napisy[i] (UTF-8), and its click runs klik(i).
QWidget* TQuadro::rzadPrzyciskow(const char* nazwaPanelu, QWidget* rodzic, const std::vector<const char*>& nazwy,
                                 const std::vector<const char*>& napisy, const std::function<void(int)>& klik) {
  QWidget* rzad = panel(nazwaPanelu, rodzic);
  auto* l = new QHBoxLayout(rzad);
  // Buttons 58 pixels wide from the left 8, 3 apart (78 wide in the
  // monitoring mode, where the second NOx button is hidden).
  l->setContentsMargins(8, 0, 0, 0);
  l->setSpacing(3);
  for (size_t i = 0; i < nazwy.size(); ++i) {
    QToolButton* b = przycisk(nazwy[i], QString::fromUtf8(napisy[i]), rzad, [klik, i] { klik(int(i)); });
    b->setFixedWidth(SzerokoscPolutantu);
    l->addWidget(b);
  }
  l->addStretch(1);
  kontrolki_[nazwaPanelu] = rzad;
  return rzad;
}

QWidget* TQuadro::BudujStrone1() {
  QWidget* s = panel("TabSheet1", nullptr);
  auto* l = new QVBoxLayout(s);
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(3);

  QWidget* pleu = panel("PanelEMISPLEU", s);
  auto* lp = new QHBoxLayout(pleu);
  lp->setContentsMargins(0, 0, 0, 0);
  lp->addWidget(przycisk("SpeedButtonPolska", QStringLiteral("Polska"), pleu, [this] { model_.UstawObszarEmisji(0); }));
  lp->addWidget(przycisk("SpeedButtonEuropa", QStringLiteral("Europa"), pleu, [this] { model_.UstawObszarEmisji(1); }));
  kontrolki_["PanelEMISPLEU"] = pleu;
  l->addWidget(pleu);

  const std::vector<const char*> napisy = {"SO2", "NOx", "NH3", "PM10"};
  // The PM10 button does what NH3 does.
  const auto emisja = [this](int i) {
    model_.UstawEmisje(i == 3 ? 2 : i);
    model_.MapaDlaKatPrzestrz();
  };
  l->addWidget(rzadPrzyciskow("PanelEMISKind_prg3", s,
                              {TModelOkna::RzadEmisji.begin(), TModelOkna::RzadEmisji.end()}, napisy, emisja));
  l->addWidget(rzadPrzyciskow("PanelEMISKind", s, {"SpeedButtonES", "SpeedButtonEN1", "SpeedButtonEN2"}, napisy, emisja));

  QWidget* adm = panel("PanelAdmSelect", s);
  auto* la = new QVBoxLayout(adm);
  la->setContentsMargins(0, 4, 0, 0);
  auto* labelUklad = new QLabel(QStringLiteral("Układ przestrzenny"), adm);
  labelUklad->setObjectName(QStringLiteral("LabelUklad"));
  comboBoxAgregacja_ = new QComboBox(adm);
  comboBoxAgregacja_->setObjectName(QStringLiteral("ComboBoxAgregacja"));
  connect(comboBoxAgregacja_, &QComboBox::activated, this,
          [this](int i) { Wykonaj([this, i] { ComboBoxAgregacjaChange(i); }); });
  kontrolki_["ComboBoxAgregacja"] = comboBoxAgregacja_;
  la->addWidget(labelUklad);
  la->addWidget(comboBoxAgregacja_);
  kontrolki_["PanelAdmSelect"] = adm;
  l->addWidget(adm);
  l->addStretch(1);
  return s;
}

QWidget* TQuadro::BudujStrone2() {
  QWidget* s = panel("TabSheet2", nullptr);
  auto* l = new QVBoxLayout(s);
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(3);
  const std::vector<const char*> napisy = {"S·SO2", "N·NOx", "N·NH3", "PM10"};
  const auto depozycja = [this](int i) {
    model_.UstawDepozycje(i);
    model_.MapaDlaKatPrzestrz();
  };
  l->addWidget(rzadPrzyciskow("PanelDEPKind_prg3", s,
                              {TModelOkna::RzadDepozycji.begin(), TModelOkna::RzadDepozycji.end()}, napisy, depozycja));
  l->addWidget(rzadPrzyciskow("PanelDEPKind", s, {"SpeedButtonDS", "SpeedButtonDN1", "SpeedButtonDN2", "SpeedButtonDP1"},
                              napisy, depozycja));

  QWidget* zakres = panel("PanelDEPEUPL", s);
  auto* lz = new QVBoxLayout(zakres);
  lz->setContentsMargins(0, 0, 0, 0);
  lz->addWidget(przycisk("SpeedButtonEU_PL", QStringLiteral("Depozycja EU+PL"), zakres, [this] { UstawZakresDepozycji(1); }));
  lz->addWidget(przycisk("SpeedButtonPLONLY", QStringLiteral("Depozycja Krajowa"), zakres,
                         [this] { UstawZakresDepozycji(0); }));
  kontrolki_["PanelDEPEUPL"] = zakres;
  l->addWidget(zakres);
  l->addStretch(1);
  return s;
}

QWidget* TQuadro::BudujStrone3() {
  QWidget* s = panel("TabSheet3", nullptr);
  auto* l = new QVBoxLayout(s);
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(3);
  l->addWidget(rzadPrzyciskow("PanelSTKind_prg3", s, {TModelOkna::RzadStezen.begin(), TModelOkna::RzadStezen.end()},
                              {"SO2", "NO2", "NH3", "PM10"}, [this](int i) {
                                model_.UstawStezenie(i);
                                model_.MapaDlaKatPrzestrz();
                              }));
  l->addWidget(rzadPrzyciskow("PanelCLKind", s, {TModelOkna::PrzyciskiCL.begin(), TModelOkna::PrzyciskiCL.end()},
                              {"CLmax(S)", "CLmin(N)", "CLmax(N)", "CLnut(N)"}, [this](int i) {
                                // A critical-load button shows the critical-load maps.
                                if (model_.TrybSzczegolow != 3) model_.UstawSzczegoly(3);
                                model_.UstawLadunek(i);
                                model_.MapaDlaKatPrzestrz();
                              }));

  QWidget* liczCL = panel("PanelLiczCL", s);
  auto* lk = new QVBoxLayout(liczCL);
  lk->setContentsMargins(0, 0, 0, 0);
  lk->setSpacing(1);
  auto* labelRes = new QLabel(QStringLiteral("Rozdzielczość przestrzenna"), liczCL);
  labelRes->setObjectName(QStringLiteral("LabelResolution"));
  comboBox2_ = new QComboBox(liczCL);
  comboBox2_->setObjectName(QStringLiteral("ComboBox2"));
  connect(comboBox2_, &QComboBox::activated, this, [this](int i) { Wykonaj([this, i] { ComboBox2Change(i); }); });
  kontrolki_["ComboBox2"] = comboBox2_;
  lk->addWidget(labelRes);
  lk->addWidget(comboBox2_);
  kontrolki_["PanelLiczCL"] = liczCL;
  l->addWidget(liczCL);

  QWidget* perc = panel("PanelPercentyl", s);
  auto* lpc = new QHBoxLayout(perc);
  lpc->setContentsMargins(0, 0, 0, 0);
  lpc->addWidget(napisPanelu(perc, QStringLiteral(" Percentyl")));
  comboBox1_ = new QComboBox(perc);
  comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
  for (int p : TQuadroDoc::Percentyle) comboBox1_->addItem(QString::number(p));
  connect(comboBox1_, &QComboBox::activated, this, [this](int i) { Wykonaj([this, i] { ComboBox1Change(i); }); });
  kontrolki_["ComboBox1"] = comboBox1_;
  lpc->addWidget(comboBox1_, 1);
  kontrolki_["PanelPercentyl"] = perc;
  l->addWidget(perc);

  QWidget* adm = panel("PanelPrzeliczCLdlaAdmin", s);
  auto* lad = new QHBoxLayout(adm);
  lad->setContentsMargins(0, 0, 0, 0);
  QToolButton* b = przycisk("sbPrzeliczCLdlaAdmin", QStringLiteral("Przelicz ładunki krytyczne i przekroczenia"), adm,
                            [this] { PrzeliczCLdlaAdmin(); }, false);
  lad->addWidget(b);
  kontrolki_["PanelPrzeliczCLdlaAdmin"] = adm;
  l->addWidget(adm);
  l->addStretch(1);
  return s;
}

QWidget* TQuadro::BudujStrone4() {
  QWidget* s = panel("TabSheet4", nullptr);
  auto* l = new QVBoxLayout(s);
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(3);
  l->addWidget(rzadPrzyciskow("PanelSTADM_prg3", s,
                              {TModelOkna::RzadStezenAdm.begin(), TModelOkna::RzadStezenAdm.end()},
                              {"SO2", "NO2", "NH3", "PM10"}, [this](int i) {
                                model_.UstawStezenieAdm(i);
                                model_.MapaDlaKatPrzestrz();
                              }));

  QWidget* ex = panel("PanelEX", s);
  auto* le = new QGridLayout(ex);
  le->setContentsMargins(0, 0, 0, 0);
  le->setSpacing(2);
  le->addWidget(przycisk("SpeedButtonEXbezposrednie", QStringLiteral("Przekroczenia ładunków krytycznych"), ex,
                         [this] { model_.SBWidokPrzekroczenClick(0); }),
                0, 0, 1, 4);
  le->addWidget(przycisk("SpeedButtonEXinterpretowane", QStringLiteral("Interpretacja przekroczeń"), ex,
                         [this] { model_.SBWidokPrzekroczenClick(1); }),
                1, 0, 1, 4);
  const char* napisyEX[4] = {"EX(AC)", "EX(S)", "EXac(N)", "EXnut(N)"};
  for (int i = 0; i < 4; ++i)
    le->addWidget(przycisk(TModelOkna::PrzyciskiEXbezposrednie[size_t(i)], QString::fromLatin1(napisyEX[i]), ex,
                           [this, i] {
                             if (model_.TrybSzczegolow != 4) model_.UstawSzczegoly(4);
                             model_.UstawPrzekroczenie(i);
                             model_.MapaDlaKatPrzestrz();
                           }),
                  2, i);
  const std::pair<const char*, int> interpretowane[2] = {{"SpeedButtonEXPROC", 6}, {"SpeedButtonEXREG", 7}};
  for (int i = 0; i < 2; ++i) {
    const int k = interpretowane[i].second;
    le->addWidget(przycisk(interpretowane[i].first, QString::fromLatin1(i == 0 ? "EXproc" : "EXreg"), ex,
                           [this, k] {
                             if (model_.TrybSzczegolow != 4) model_.UstawSzczegoly(4);
                             model_.UstawPrzekroczenie(k);
                             model_.MapaDlaKatPrzestrz();
                           }),
                  3, i * 2, 1, 2);
  }
  kontrolki_["PanelEX"] = ex;
  l->addWidget(ex);
  l->addStretch(1);
  return s;
}

QWidget* TQuadro::BudujDol() {
  QWidget* panel7 = panel("Panel7", nullptr);
  auto* l7 = new QVBoxLayout(panel7);
  l7->setContentsMargins(0, 0, 0, 0);
  l7->setSpacing(2);
  QWidget* panelMon = panel("PanelMon", panel7);
  auto* lm = new QHBoxLayout(panelMon);
  lm->setContentsMargins(0, 0, 0, 0);
  QToolButton* mon = przycisk("SpeedButtonMon", QStringLiteral("Pokaż dane ...."), panelMon, [this] {
    if (doc_) UstawTrybMonitoringu(doc_->TrybMonitoringu == 0);
  }, true);
  lm->addWidget(mon);
  kontrolki_["PanelMon"] = panelMon;
  l7->addWidget(panelMon);

  QWidget* panel14 = panel("Panel14", panel7);
  auto* l14 = new QHBoxLayout(panel14);
  l14->setContentsMargins(0, 0, 0, 0);
  l14->setSpacing(2);
  auto maly = [&](const char* nazwa, const char* napis, const char* podpowiedz, std::function<void()> klik,
                  bool wlaczany) {
    QToolButton* b = przycisk(nazwa, QString::fromUtf8(napis), panel14, std::move(klik), wlaczany);
    b->setToolTip(QString::fromUtf8(podpowiedz));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setMinimumWidth(26);
    l14->addWidget(b);
    return b;
  };
  maly("SpeedButtonInfo", "i", "Informacje o scenariuszu", [this] { SpeedButtonInfoClick(); }, false);
  // While it is down a click on a unit shows the unit's statistics.
  maly("SBShowStatAdm", "Σ", "", [this] {
    model_.Kontrolka("SBShowStatAdm").Wcisniety = qobject_cast<QToolButton*>(kontrolki_["SBShowStatAdm"])->isChecked();
    ZmienKursor();
  }, true);
  QToolButton* jednostki = maly("SBJednostki", "j", "Jednostki", {}, false);
  maly("SBBaza", "B", "Baza", [this] {
    model_.SBBazaClick(qobject_cast<QToolButton*>(kontrolki_["SBBaza"])->isChecked());
  }, true);
  maly("SBStat", "S", "Statystyki depozycji", [this] { SBStatClick(); }, false);
  maly("SpeedPokazSPO", "SPO", "Lokalizacja punktów SPO", [this] {
    model_.UstawPokazSPO(qobject_cast<QToolButton*>(kontrolki_["SpeedPokazSPO"])->isChecked());
    model_.MapaDlaKatPrzestrz();
  }, true);
  maly("SpeedButton4X", "4x", "Rozwinięcie do map szczegółowych", [this] {
    model_.SpeedButton4XClick(qobject_cast<QToolButton*>(kontrolki_["SpeedButton4X"])->isChecked());
  }, true);
  maly("SpeedButton1X", "1x", "Powiększenie zaznaczonej mapy", [this] {
    model_.SpeedButton1XClick();
  }, true);
  l14->addStretch(1);

  // Unit menu.
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* mg = popupMenu1_->addAction(QStringLiteral("[mg/m2/rok]"));
  mg->setObjectName(QStringLiteral("mgm2rok1"));
  mg->setCheckable(true);
  mg->setChecked(true);
  QAction* mol = popupMenu1_->addAction(QStringLiteral("[mol/ha/rok]"));
  mol->setObjectName(QStringLiteral("molharok1"));
  mol->setCheckable(true);
  connect(mg, &QAction::triggered, this, [this] { Wykonaj([this] { UstawJednostke(0); }); });
  connect(mol, &QAction::triggered, this, [this] { Wykonaj([this] { UstawJednostke(1); }); });
  connect(jednostki, &QToolButton::clicked, this, [this, jednostki] {
    popupMenu1_->popup(jednostki->mapToGlobal(QPoint(0, jednostki->height())));
  });
  l7->addWidget(panel14);
  return panel7;
}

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
  comboBox1_->setCurrentIndex(0);
  model_.InicjujPo(CzyScenariuszGminny(doc_->ScenariuszOkna));
  // A municipality scenario whose division could not be laid opens without it.
  if (doc_->WybranaAgregacja < 0) model_.Kontrolka("PanelAdmSelect").Widoczny = false;
  // The combo boxes follow the document.
  {
    const QSignalBlocker b(comboBoxAgregacja_);
    comboBoxAgregacja_->clear();
    if (CzyScenariuszGminny(doc_->ScenariuszOkna))
      for (const std::string& n : ListaAgregacji().Nazwy) comboBoxAgregacja_->addItem(Q(n));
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

void TQuadro::InitPodzialyPrzestrzenne() {
  nazwyPodzialow_.clear();
  plikiPodzialow_.clear();
  const QSignalBlocker b(comboBoxPodzialy_);
  comboBoxPodzialy_->clear();
  nakladka_ = TNakladka{};
  std::vector<TPozycjaPodzialu> lista;
  try {
    lista = CzytajListePodzialow(dataPath(PlikListyPodzialow));
  } catch (const std::exception& e) {
    // Without the list the maps keep the outline of Poland.
    Ostrzezenie(QString::fromUtf8(e.what()) + QStringLiteral("\nNakładki podziału nie będą dostępne."), this);
    lista = {{"[BRAK]", "[BRAK]", "[BRAK]"}};
  }
  for (const TPozycjaPodzialu& p : lista) {
    comboBoxPodzialy_->addItem(Q(p.Napis));
    nazwyPodzialow_.push_back(p.Nazwa);
    plikiPodzialow_.push_back(p.Plik);
  }
  comboBoxPodzialy_->setCurrentIndex(0);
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

void TQuadro::FormActivate() {
  // The tools may have changed while another window was active.
  ZmienKursor();
  if (!PokazPrzegladarke() || zajety_ > 0) return;
  pokazanaBaza_ = model_.PokazBazy;
  PokazPrzegladarke()(*this, pokazanaBaza_);
}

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

void TQuadro::PaintBoxClick(int n) {
  Wykonaj([this, n] { model_.WybierzCwiartke(n); });
}

void TQuadro::WybierzCwiartke(int n) {
  Wykonaj([this, n] { model_.WybierzCwiartke(n); });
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
}

void TQuadro::ComboBoxPodzialyPrzestrzenneChange(int indeks) {
  if (!doc_ || indeks < 0 || size_t(indeks) >= plikiPodzialow_.size()) return;
  const std::string& plik = plikiPodzialow_[size_t(indeks)];
  if (CzyPunktySPO(plik)) {
    model_.UstawPokazSPO(!model_.PokazSPO);
    model_.MapaDlaKatPrzestrz();
    return;
  }
  model_.UstawPokazSPO(false);
  if (!ZmienNakladke(doc_->Mapy, nakladka_, nazwyPodzialow_[size_t(indeks)], plik, doc_->AgregacjaOkna.BiezacyPlik))
    comboBoxPodzialy_->setCurrentIndex(0);
  model_.MapaDlaKatPrzestrz();
  model_.UstawSzczegoly(model_.TrybSzczegolow);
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
  const std::string ladunek = Tekst(on ? 235 : 234);
  if (auto* b = qobject_cast<QToolButton*>(kontrolki_["SBLadunek"])) b->setText(Q(ladunek));
  for (const char* n : TModelOkna::PrzyciskiPolutantow)
    kontrolki_[n]->setFixedWidth(on ? SzerokoscPolutantuMonitoring : SzerokoscPolutantu);
  const std::pair<const char*, std::array<const char*, 2>> napisy[] = {
      {"SpeedButtonDS_prg3", {"S·SO2", "S·SO4"}},  {"SpeedButtonDN1_prg3", {"N·NOx", "N·Og"}},
      {"SpeedButtonSS_prg3", {"SO2", "SO2"}},      {"SpeedButtonSN1_prg3", {"NOx", "NO2"}},
      {"SpeedButtonSS_ADM_prg3", {"SO2", "SO2"}},  {"SpeedButtonSN1_ADM_prg3", {"NOx", "NO2"}}};
  for (const auto& [n, t] : napisy)
    if (auto* b = qobject_cast<QToolButton*>(kontrolki_[n])) b->setText(QString::fromUtf8(t[on ? 1 : 0]));
  if (on) {
    memoInfoMon_->clear();
    for (const char* linia : NotaMonitoringu) memoInfoMon_->appendPlainText(QString::fromUtf8(linia));
    // The station picture with the default legends of the concentration kinds.
    for (int m = 26; m <= 29; ++m) doc_->LegendDefault(m);
    if (!obrazStacji_) {
      try {
        obrazStacji_ = WczytajObrazStacji(dataPath(PlikObrazuStacji));
      } catch (const std::exception& e) {
        Ostrzezenie(QString::fromUtf8(e.what()) + QStringLiteral("\nPanele stężeń pokażą mapy bez rysunku stacji."),
                    this);
      }
    }
  }
  ZmienKursor();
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
  f->DlgWybSce()->Pokaz(Q(s.NazwaScenariusza), Q(s.DataSce), Q(s.AutorSce), Q(s.OpisSce));
}

// In a municipality scenario SBBaza opens the emission editor on the maps
// 1 to 18 (the European emission maps keep the table browser).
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

void TQuadro::EdytujLegende() {
  if (!doc_ || !EdytorLegendy()) return;
  const int m = model_.MapaSelectedRealNr();
  if (m < 1 || m > 33) return;
  TMapsObj& mapa = doc_->Mapy[size_t(m)];
  if (!EdytorLegendy()(mapa.Legenda, this)) return;
  PokolorujWarstwyMapy(m);
}

void TQuadro::PokolorujWarstwyMapy(int m) {
  // Every value layer of the edited map, the one shown last, so the legend
  // counts are those of the objects on screen: the division layer while a
  // division is laid over the map, else the main layer.
  TMapsObj& mapa = doc_->Mapy[size_t(m)];
  const int agr = doc_->WarstwaAgregacji(m);
  const int widoczna = agr > 0 && mapa.Wartosci(agr) ? agr : mapa.GlownaWarstwa;
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
    if (s != widoczna && mapa.Wartosci(s)) doc_->PokolorujMape(m, s);
  if (mapa.Wartosci(widoczna)) doc_->PokolorujMape(m, widoczna);
  for (int n = 1; n <= 4; ++n)
    if (model_.MapyCwiartek[size_t(n)] == m) MapaPaint(n);
  OdswiezLegende();
}

void TQuadro::LegendaDomyslna() {
  if (!doc_) return;
  const int m = model_.MapaSelectedRealNr();
  if (m < 1 || m > 33) return;
  doc_->LegendDefault(m);
  PokolorujWarstwyMapy(m);
  model_.Odrysuj = true;
}

// ================================================================ mouse on the panels

bool TQuadro::narzedzie(const char* nazwa) const {
  const TGlowneOkno* f = GlowneOkno();
  const QAction* a = f ? f->Akcja(nazwa) : nullptr;
  return a != nullptr && a->isChecked();
}

PunktMapy TQuadro::GetWsp(int n, int x, int y) const {
  const int m = n >= 1 && n <= 4 ? model_.MapyCwiartek[size_t(n)] : 0;
  if (!doc_ || m < 1 || m > 33) return {};
  const TPanelMapy* p = paintBoxy_[size_t(n)];
  const TZasieg& v = doc_->Mapy[size_t(m)].Widok;
  // The inverse of the drawing transform, its margin included, so the point
  // read is the point drawn under the pointer.
  const TTransformacja t(p->width(), p->height(), v);
  return PunktMapy{(x - MarginesMapy) / t.sx() + v.XMin, (p->height() - y - MarginesMapy) / t.sy() + v.YMin};
}

void TQuadro::SetStartXY(int n, int x, int y) {
  if (!narzedzie("TBZoom") || !doc_) return;
  przeciaganie_ = true;
  startXY_ = QPoint(x, y);
  paintBoxy_[size_t(n)]->UstawGumke(QRect(startXY_, startXY_));
}

void TQuadro::WspOnMap(int n, int x, int y) {
  if (przeciaganie_) paintBoxy_[size_t(n)]->UstawGumke(QRect(startXY_, QPoint(x, y)));
  TGlowneOkno* f = GlowneOkno();
  if (f == nullptr) return;
  if (!doc_ || zajety_ > 0) {
    f->Edit1()->clear();
    f->Edit2()->clear();
    return;
  }
  TUkladWsp uklad = TUkladWsp::Geograficzny;
  const std::pair<const char*, TUkladWsp> przyciski[] = {
      {"SpeedButtonEMEP", TUkladWsp::Emep}, {"SpeedButtonCCE", TUkladWsp::Cce}, {"SpeedButtonADM", TUkladWsp::Admin}};
  for (const auto& [nazwa, u] : przyciski)
    if (const QToolButton* b = f->Przycisk(nazwa); b && b->isChecked()) uklad = u;
  const PunktMapy p = GetWsp(n, x, y);
  const TOdczytPunktu o =
      tervo::WspOnMap(*doc_, n, model_.MapyCwiartek[size_t(n)], model_.TrybSzczegolow, p.X, p.Y, uklad);
  f->Edit1()->setText(Q(o.Punkt));
  f->Edit1()->setCursorPosition(0);
  f->Edit1()->setToolTip(Q(o.Punkt));
  f->Edit2()->setText(Q(o.Wartosc));
}

void TQuadro::SetEndXY(int n, int x, int y) {
  endXY_ = QPoint(x, y);
  const bool przeciagany = przeciaganie_;
  przeciaganie_ = false;
  paintBoxy_[size_t(n)]->UstawGumke(QRect());
  const int m = model_.MapyCwiartek[size_t(n)];
  if (!doc_ || zajety_ > 0 || m < 1 || m > 33) return;
  TMapsObj& stos = doc_->Mapy[size_t(m)];
  const PunktMapy p = GetWsp(n, x, y);
  if (narzedzie("TBSelect")) {
    // The selection acts on the map clicked, the panel it selects.
    Wykonaj([&] {
      ZaznaczWPunkcie(*doc_, m, p.X, p.Y);
      model_.Odrysuj = true;
    });
  }
  if (narzedzie("TBVSD") && stos.JestMapa && UruchomVSD())
    UruchomVSD()(*this, m, stos.ZnajdzWarstwe("DATA\\EMEP_01"), p.X, p.Y);
  if (model_.Wcisniety("SBShowStatAdm") && stos.JestMapa && PokazStatystykeAdm()) {
    const TRegionWPunkcie region = RegionWPunkcie(*doc_, p.X, p.Y);
    if (m >= 5 && m <= 8) doc_->RodzajStatAdm = 1;
    if (m >= 26 && m <= 33) doc_->RodzajStatAdm = 2;
    PokazStatystykeAdm()(*this, region.ID, region.Nazwa, doc_->RodzajStatAdm);
  }
  if (narzedzie("TBZoom") && przeciagany && stos.JestMapa) {
    // Everything applies to the panel dragged, which the click then selects.
    // A drag smaller than 6 pixels either way (a click) leaves the extent.
    if (std::abs(endXY_.x() - startXY_.x()) >= 6 && std::abs(endXY_.y() - startXY_.y()) >= 6) {
      const PunktMapy a = GetWsp(n, std::min(startXY_.x(), x), std::max(startXY_.y(), y));
      const PunktMapy b = GetWsp(n, std::max(startXY_.x(), x), std::min(startXY_.y(), y));
      stos.Zasieg = TZasieg{a.X, a.Y, b.X, b.Y};
      DopasujZoom(n);
      MapaPaint(n);
    }
  }
}

void TQuadro::DopasujZoom(int n) {
  const int w = std::abs(endXY_.x() - startXY_.x()), h = std::abs(endXY_.y() - startXY_.y());
  if (w < 6 || h < 6) return;
  DopasujWidok(w, h, doc_->Mapy[size_t(model_.MapyCwiartek[size_t(n)])].Zasieg);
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

void TQuadro::ZmienKursor() {
  const bool monitoring = model_.TrybMonitoringu == 1;
  if (monitoring) {
    if (TGlowneOkno* f = GlowneOkno())
      if (QAction* a = f->Akcja("TBVSD")) a->setChecked(false);
    model_.Kontrolka("SBShowStatAdm").Wcisniety = false;
  }
  Qt::CursorShape k = Qt::ArrowCursor;
  if (narzedzie("TBVSD"))
    k = Qt::CrossCursor;
  else if (model_.Wcisniety("SBShowStatAdm"))
    k = Qt::WhatsThisCursor;
  for (int n = 1; n <= 4; ++n) paintBoxy_[size_t(n)]->setCursor(k);
  PokazKontrolki();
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
}

void TQuadro::Pokaz() {
  if (doc_) {
    SynchronizujGrupy();
    if (model_.Uklad) ResizeGroupBoxes();
    if (model_.Odrysuj) {
      RepaintAll();
    } else {
      // Maps recoloured by the document are drawn again where they show.
      for (int n = 1; n <= 4; ++n)
        if (doc_->Zmienione.test(model_.MapyCwiartek[size_t(n)])) MapaPaint(n);
      if (model_.Ramki) {
        for (int n = 1; n <= 4; ++n) paintBoxy_[size_t(n)]->update();
        OdswiezLegende();
      }
    }
    const bool przeliczone = doc_->Zmienione.any();
    doc_->Zmienione.reset();
    if (przeliczone && OdswiezStatystyke()) OdswiezStatystyke()(*this);
    // Selector boxes.
    {
      const QSignalBlocker b2(comboBox2_);
      comboBox2_->clear();
      for (const std::string& s : doc_->PozycjeSiatkiCL) comboBox2_->addItem(Q(s));
      comboBox2_->setCurrentIndex(doc_->PozycjeSiatkiCL.empty() ? -1
                                  : doc_->PozycjeSiatkiCL[0] == TQuadroDoc::Brak ? 0
                                                                                 : doc_->IndeksSiatkiCL);
    }
    {
      const QSignalBlocker b1(comboBox1_);
      comboBox1_->setCurrentIndex(doc_->IndeksPercentyla);
    }
    {
      const QSignalBlocker ba(comboBoxAgregacja_);
      comboBoxAgregacja_->setCurrentIndex(doc_->WybranaAgregacja < comboBoxAgregacja_->count() ? doc_->WybranaAgregacja : -1);
    }
    labelUstawienia_->setText(Q(doc_->OpisUstawien()));
    if (QAction* a = popupMenu1_->findChild<QAction*>(QStringLiteral("mgm2rok1"))) a->setChecked(doc_->JednostkaDep == 0);
    if (QAction* a = popupMenu1_->findChild<QAction*>(QStringLiteral("molharok1"))) a->setChecked(doc_->JednostkaDep == 1);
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
  // Panels left undrawn while the window was busy are drawn now.
  for (int n = 1; n <= 4; ++n)
    if (paintBoxy_[size_t(n)]->Nieaktualny()) paintBoxy_[size_t(n)]->update();
  PokazKontrolki();
  model_.WyczyscZadania();
  // The editor's "Zatwierdź" runs a handler of this window: the editor
  // opens once this handler has ended.
  if (edytor && doc_ && PokazEdytorEmisji())
    QMetaObject::invokeMethod(this, [this] { if (PokazEdytorEmisji()) PokazEdytorEmisji()(*this); }, Qt::QueuedConnection);
}

void TQuadro::PokazKontrolki() {
  for (const auto& [nazwa, stan] : model_.Kontrolki()) {
    const auto it = kontrolki_.find(nazwa);
    if (it == kontrolki_.end()) continue;
    QWidget* w = it->second;
    if (w->isEnabled() != stan.Aktywny) w->setEnabled(stan.Aktywny);
    if (w->isHidden() == stan.Widoczny) w->setHidden(!stan.Widoczny);
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable() && b->isChecked() != stan.Wcisniety)
      b->setChecked(stan.Wcisniety);
  }
  // Commands whose window is not part of this program stay off.
  if (!EdytorLegendy()) kontrolki_["SpeedButtonEditLegend"]->setEnabled(false);
  const bool edytorBazy = model_.SBBazaOtwieraEdytor(model_.MapyCwiartek[size_t(std::clamp(model_.WybranaCwiartka, 1, 4))]);
  if (!(edytorBazy ? static_cast<bool>(PokazEdytorEmisji()) : static_cast<bool>(PokazPrzegladarke())))
    kontrolki_["SBBaza"]->setEnabled(false);
  // Without a division (a grid scenario) there is no unit to click.
  if (!PokazStatystykeAdm() || !doc_ || doc_->RegionyPodzialu.ID.empty())
    kontrolki_["SBShowStatAdm"]->setEnabled(false);
  pageControl1_->setCurrentIndex(model_.StronaZakladek - 1);
  const std::string hint = Tekst(model_.HintSpeedButton1X);
  kontrolki_["SpeedButton1X"]->setToolTip(hint.empty() ? (model_.JednaMapa ? QStringLiteral("Cztery mapy")
                                                                            : QStringLiteral("Powiększenie zaznaczonej mapy"))
                                                       : Q(hint));
}

std::string TQuadro::TytulMapy(int m) const {
  if (!doc_ || m < 1 || m > 33) return {};
  return doc_->Mapy[size_t(m)].TytulMapy;
}

void TQuadro::TytulyCwiartek() {
  const TTytulyCwiartek t =
      model_.TytulyCwiartek([this](int m) { return doc_ ? doc_->TytulPanelu(m) : std::string(); });
  // A caption wider than its panel is shortened at a word boundary; the full
  // caption is the panel's tooltip.
  for (int n = 1; n <= 4; ++n) {
    QGroupBox* g = groupBoxy_[size_t(n)];
    const QString pelny = Q(t.Tytuly[size_t(n)]);
    const QString napis = SkrocNapis(QFontMetrics(g->font()), pelny, g->width() - 16);
    g->setTitle(napis);
    g->setToolTip(napis == pelny ? QString() : pelny);
  }
  if (t.PanelInfoMon == 0) {
    panelInfoMon_->hide();
  } else {
    QWidget* cel = paintBoxy_[size_t(t.PanelInfoMon)]->parentWidget();
    if (panelInfoMon_->parentWidget() != cel) panelInfoMon_->setParent(cel);
    panelInfoMon_->setGeometry(cel->rect());
    panelInfoMon_->show();
    panelInfoMon_->raise();
  }
}

void TQuadro::UstawSPO() {
  if (!doc_) return;
  for (int m = 1; m <= 33; ++m) {
    TMapsObj& mapa = doc_->Mapy[size_t(m)];
    const int s = mapa.ZnajdzWarstwe("DATA\\PL_SPO148");
    if (s > 0) mapa.UstawWidoczna(s, model_.PokazSPO);
  }
}

void TQuadro::RepaintAll() {
  UstawSPO();
  TytulyCwiartek();
  if (model_.JednaMapa) {
    MapaPaint(model_.WybranaCwiartka < 1 ? 1 : model_.WybranaCwiartka);
  } else {
    for (int n = 1; n <= 4; ++n) MapaPaint(n);
  }
  OdswiezLegende();
}

void TQuadro::MapaPaint(int n) {
  TPanelMapy* p = paintBoxy_[size_t(n)];
  const int m = model_.MapyCwiartek[size_t(n)];
  // A panel with a map shows it, or a note when the map has no data.
  const bool jest = doc_ && m >= 1 && m <= 33;
  if (p->isHidden() == jest) p->setHidden(!jest);
  p->Uniewaznij();
}

void TQuadro::Namaluj(TPanelMapy& panelMapy) {
  QImage& obraz = panelMapy.obraz_;
  const int m = model_.MapyCwiartek[size_t(panelMapy.Nr())];
  if (!doc_ || m < 1 || m > 33) {
    obraz.fill(Qt::white);
    return;
  }
  const std::string uwaga = doc_->UwagaBrakuDanych(m);
  if (!uwaga.empty()) {
    RysujUwage(obraz, Q(uwaga));
    return;
  }
  TMapsObj& stos = doc_->Mapy[size_t(m)];
  UstawieniaPanelu u;
  u.rodzajMapy = m;
  u.czySiatka50 = doc_->CzySiatka50();
  u.trybMonitoringu = model_.TrybMonitoringu == 1;
  if (u.trybMonitoringu && m >= 26 && m <= 29) {
    // The station picture takes the concentration panels of the monitoring
    // mode; without it their maps are drawn.
    const int n = panelMapy.Nr();
    const bool izolinie = model_.TrybSzczegolow == 5 || (model_.TrybSzczegolow == 0 && n == 3);
    if (izolinie && obrazStacji_) {
      RysujObrazStacji(obraz, *obrazStacji_);
      return;
    }
    if (!obrazStacji_) u.trybMonitoringu = false;
  }
  if (TGlowneOkno* f = GlowneOkno())
    if (QToolButton* b = f->Przycisk("SBOutline")) u.obrysy = b->isChecked();
  RysujPanel(obraz, stos, stos.katalog(), u);
}

void TQuadro::RysujRamki(QPainter& p, int n, int w, int h) const {
  RysujRamke(p, w, h, n == model_.WybranaCwiartka, model_.Wcisniety("SpeedButton4X"));
}

bool TQuadro::WszystkiePanelePomalowane() const {
  if (!doc_) return false;
  for (int n = 1; n <= 4; ++n) {
    const TPanelMapy* p = paintBoxy_[size_t(n)];
    if (p->isVisibleTo(const_cast<TQuadro*>(this)) && !p->Pomalowany()) return false;
  }
  return true;
}

void TQuadro::ResizeGroupBoxes() {
  const auto uklad = model_.UkladPaneli(panel2_->width(), panel2_->height());
  for (int n = 1; n <= 4; ++n) {
    const TProstokat& r = uklad[size_t(n)];
    QGroupBox* g = groupBoxy_[size_t(n)];
    if (r.widoczny) g->setGeometry(r.x, r.y, std::max(r.szer, 1), std::max(r.wys, 1));
    if (g->isHidden() == r.widoczny) g->setHidden(!r.widoczny);
  }
  RepaintAll();
}

void TQuadro::OdswiezLegende() {
  if (model_.WybranaCwiartka < 1 || model_.WybranaCwiartka > 4) return;
  const int m = model_.MapyCwiartek[size_t(model_.WybranaCwiartka)];
  const int W = std::max(scrollBox1_->viewport()->width(), 60);
  const int H = std::max(scrollBox1_->viewport()->height(), 1);
  const bool jest = doc_ && m >= 1 && m <= 33 && doc_->Mapy[size_t(m)].JestMapa;
  bool przyciski = jest;
  if (!jest) {
    obrazLegendy_ = QImage(W, H, QImage::Format_RGB32);
    obrazLegendy_.fill(Qt::white);
    if (doc_ && m >= 1 && m <= 33) RysujUwage(obrazLegendy_, QStringLiteral("Brak danych"), false);
  } else {
    const TModKolorVar& leg = doc_->Mapy[size_t(m)].Legenda;
    przyciski = leg.Ilosc > 0;
    obrazLegendy_ = RysujLegende(leg, W, H, OpcjeLegendy(m));
  }
  model_.Kontrolka("SpeedButtonEditLegend").Aktywny = przyciski && static_cast<bool>(EdytorLegendy());
  model_.Kontrolka("SpeedButtonSetDefaultLegend").Aktywny = przyciski;
  imageLegenda_->setPixmap(QPixmap::fromImage(obrazLegendy_));
  imageLegenda_->resize(obrazLegendy_.size());
}

// ================================================================ events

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
  if (zajety_ > 0) {
    e->ignore();
    return;
  }
  model_.PokazBaze(false);
  if (pokazanaBaza_ && PokazPrzegladarke()) PokazPrzegladarke()(*this, false);
  pokazanaBaza_ = false;
  e->accept();
}

TOpcjeLegendy TQuadro::OpcjeLegendy(int m) const {
  TOpcjeLegendy o;
  o.trybRegionow = m == 18 && model_.WidokPrzekroczen == 1;
  o.siatka50 = doc_ && doc_->CzySiatka50();
  o.monitoring = model_.TrybMonitoringu == 1;
  return o;
}

QString TQuadro::PodpowiedzLegendy(int y) const {
  if (!doc_ || model_.WybranaCwiartka < 1 || model_.WybranaCwiartka > 4) return {};
  const int m = model_.MapyCwiartek[size_t(model_.WybranaCwiartka)];
  if (m < 1 || m > 33 || !doc_->Mapy[size_t(m)].JestMapa) return {};
  const TModKolorVar& leg = doc_->Mapy[size_t(m)].Legenda;
  const TOpcjeLegendy o = OpcjeLegendy(m);
  const int z = ZakresWWierszu(leg, obrazLegendy_.width(), y, o);
  if (z < 1) return {};
  const TEtykietyLegendy e = EtykietyWLegendzie(leg, obrazLegendy_.width(), o);
  // A shortened label shows in full as the tooltip of its row.
  if (size_t(z) > e.pelne.size() || e.napisy[size_t(z - 1)] == e.pelne[size_t(z - 1)]) return {};
  return e.pelne[size_t(z - 1)];
}

bool TQuadro::eventFilter(QObject* o, QEvent* e) {
  if (o == imageLegenda_ && e->type() == QEvent::ToolTip) {
    const auto* h = static_cast<QHelpEvent*>(e);
    const QString t = PodpowiedzLegendy(h->pos().y());
    if (t.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(h->globalPos(), t, imageLegenda_);
    return true;
  }
  if (o == panel2_ && e->type() == QEvent::Resize) ResizeGroupBoxes();
  // ImageLegendaDblClick: the legend editor, as the "E" button.
  if (o == imageLegenda_ && e->type() == QEvent::MouseButtonDblClick && kontrolki_["SpeedButtonEditLegend"]->isEnabled())
    Wykonaj([this] { EdytujLegende(); });
  return QWidget::eventFilter(o, e);
}

}  // namespace tervo::ui
