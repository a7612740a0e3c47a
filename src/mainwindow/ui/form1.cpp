#include "mainwindow/ui/form1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSocketNotifier>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <clocale>
#include <cmath>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

#include "maps/katalog.h"
#include "maps/warstwy.h"
#include "model/reference_data.h"
#include "scenarios/scenario_file.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/temp_dir.h"
#include "shell/instancja.h"
#include "shell/jezyki.h"
#include "shell/ui/dlg_logo.h"
#include "shell/ui/dlg_wybsce.h"
#include "shell/ui/ikony.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/kursor.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

const QString TytulProgramu = QStringLiteral("TERVO-DAL");
const QString TytulObliczen = QStringLiteral("TERVO-DAL [obliczenia]");

QString Q(const std::string& s) { return QString::fromStdString(s); }

QFont Czcionka(int px, bool bold = false, bool italic = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(px);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace

namespace {
int potokSygnalow[2] = {-1, -1};
void ObsluzSygnal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = write(potokSygnalow[1], &c, 1);
}
}  // namespace

void ZakonczPrzySygnale() {
  if (potokSygnalow[0] >= 0 || QCoreApplication::instance() == nullptr) return;
  if (pipe2(potokSygnalow, O_CLOEXEC | O_NONBLOCK) != 0) {
    potokSygnalow[0] = potokSygnalow[1] = -1;
    return;
  }
  auto* powiadomienie = new QSocketNotifier(potokSygnalow[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(powiadomienie, &QSocketNotifier::activated, [] {
    char bufor[16];
    while (read(potokSygnalow[0], bufor, sizeof bufor) > 0) {
    }
    QCoreApplication::quit();
  });
  struct sigaction sa {};
  sa.sa_handler = ObsluzSygnal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int sygnal : {SIGTERM, SIGINT, SIGHUP}) sigaction(sygnal, &sa, nullptr);
}

// ---------------------------------------------------------------- busy indicator

int TWskaznikObliczen::sekunda() const {
  if (Zegar) return Zegar();
  using namespace std::chrono;
  return static_cast<int>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count() % 60);
}

void TWskaznikObliczen::StartObliczen() {
  licznik_.Start(sekunda());
  trwa_ = true;
  okno_.PanelObliczenia()->show();
  KursorEkranu(Qt::WaitCursor);
  okno_.setWindowTitle(TytulObliczen);
  QCoreApplication::processEvents();
}

void TWskaznikObliczen::KrokObliczen() {
  // The clock is read only once the counter has reached 100.
  if (!licznik_.Krok(licznik_.CzekaNaZegar() ? sekunda() : 0)) return;
  QLabel* l = okno_.LabelObliczenia();
  l->setText(Q(ObrocTekst(l->text().toStdString())));
  // Ticks outside StartObliczen/KoniecObliczen (the map painter, the table
  // builders) leave the cursor to their caller: nobody would reset it.
  if (trwa_) KursorEkranu(Qt::WaitCursor);
  QCoreApplication::processEvents();
}

void TWskaznikObliczen::KoniecObliczen() {
  licznik_.Koniec();
  trwa_ = false;
  okno_.PanelObliczenia()->hide();
  KursorEkranu(Qt::ArrowCursor);
  okno_.setWindowTitle(TytulProgramu);
  QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- map-loading strip

void TPasekWczytywania::start(const std::string& etykieta, int maksimum) {
  okno_.LabelProcOfMDLRead()->setText(Q(etykieta));
  QProgressBar* b = okno_.ProgressBar1();
  b->setRange(0, std::max(maksimum, 1));
  b->setValue(std::min(1, b->maximum()));
  okno_.PanelWczytywanieMapy()->show();
  odswiezenie_.start();
  QCoreApplication::processEvents();
}

void TPasekWczytywania::krok() {
  QProgressBar* b = okno_.ProgressBar1();
  if (b->value() < b->maximum()) b->setValue(b->value() + 1);
  // Pending events run at most ten times a second, not once per object.
  if (odswiezenie_.isValid() && odswiezenie_.elapsed() >= 100) {
    odswiezenie_.restart();
    QCoreApplication::processEvents();
  }
}

void TPasekWczytywania::koniec() { okno_.PanelWczytywanieMapy()->hide(); }

// ---------------------------------------------------------------- the window

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  UstawGlowneOkno(this);
  setFont(Czcionka(13));
  setWindowIcon(QIcon(LogoProgramu(64, false)));
  // 800 x 504 at design, centred on the screen (then maximised when shown).
  resize(800, 504);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect a = s->availableGeometry();
    move(a.x() + (a.width() - 800) / 2, a.y() + (a.height() - 504) / 2);
  }

  mdiArea_ = new QMdiArea;
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  panel4_ = new QWidget;
  panel4_->setObjectName(QStringLiteral("Panel4"));
  panel4_->setMinimumHeight(60);
  splitter_ = new QSplitter(Qt::Vertical);
  splitter_->setObjectName(QStringLiteral("SplitterPanel4"));
  splitter_->addWidget(mdiArea_);
  splitter_->addWidget(panel4_);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setSizes({400, 193});
  setCentralWidget(splitter_);
  panel4_->hide();

  BudujMenu();
  BudujPaski();
  BudujPasekStanu();

  dlgLogo_ = new TDlgLogo(this);
  dlgWybSce_ = new TDlgWybSce(this);

  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* okno) {
    // FormActivate of a map window: it becomes the current map window, then
    // the window itself follows (its browser, its panel cursors).
    if (okno == nullptr) return;
    if (okno->widget() != nullptr && oknaMap_.NrOkna(okno->widget()) > 0) aktualnyQuadro_ = okno->widget();
    if (moduly_.AktywujOknoMapy) moduly_.AktywujOknoMapy(okno->widget());
  });

  // The reference tables are read at start-up by the model's own sequence.
  moduly_.WczytajDaneReferencyjne = [] { return OdczytDanychReferencyjnych(); };

  UstawPostep(&wskaznik_);
  UstawPostepMapy(&pasek_);
  FormCreate();
  ZglosSieJakoOkno();
}

TForm1::~TForm1() {
  // FormDestroy. Map windows go first, while the registry still exists;
  // closed ones still waiting for their deletion too, as their end updates
  // this window.
  for (QMdiSubWindow* okno : mdiArea_->findChildren<QMdiSubWindow*>()) delete okno;
  ZwolnijJezyk();
  UsunTabliceRobocze();
  KursorEkranu(Qt::ArrowCursor);
  if (GlowneOkno() == this) {
    UstawPostep(nullptr);
    UstawPostepMapy(nullptr);
    UstawGlowneOkno(nullptr);
  }
}

QAction* TForm1::akcja(const char* nazwa, const QString& napis, const QKeySequence& skrot) {
  auto* a = new QAction(napis, this);
  a->setObjectName(QString::fromLatin1(nazwa));
  if (!skrot.isEmpty()) a->setShortcut(skrot);
  return a;
}

QAction* TForm1::Akcja(const char* nazwa) const { return findChild<QAction*>(QString::fromLatin1(nazwa)); }
QToolButton* TForm1::Przycisk(const char* nazwa) const {
  return findChild<QToolButton*>(QString::fromLatin1(nazwa));
}

void TForm1::BudujMenu() {
  QMenuBar* mb = menuBar();
  mb->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* plik = mb->addMenu(QStringLiteral("&Plik"));
  plik->setObjectName(QStringLiteral("Plik"));
  QAction* otworz = akcja("Otworz", QStringLiteral("&Otwórz"), QKeySequence(Qt::CTRL | Qt::Key_O));
  QAction* zamknij = akcja("Zamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::CTRL | Qt::Key_F4));
  QAction* import = akcja("Import", QStringLiteral("&Importuj mapę"), QKeySequence(Qt::CTRL | Qt::Key_I));
  QAction* eksport = akcja("Eksport", QStringLiteral("Eksportuj mapę"), QKeySequence(Qt::CTRL | Qt::Key_E));
  QAction* parametry = akcja("Parametry1", QStringLiteral("Parametry"));
  QAction* oProgramie = akcja("Oprogramie1", QStringLiteral("O programie ..."));
  QAction* wyjscie = akcja("Wyjscie", QStringLiteral("Wyjście z programu"), QKeySequence(Qt::ALT | Qt::Key_F4));
  plik->addAction(otworz);
  plik->addAction(zamknij);
  // N1 separates the parameter dialog (and the map import and export) from
  // opening and closing; the dialog sets what the batch program's
  // --cl-parameters reads, so it is in the menu.
  QAction* n1 = plik->addSeparator();
  n1->setObjectName(QStringLiteral("N1"));
  plik->addAction(import);
  plik->addAction(eksport);
  plik->addAction(parametry);
  plik->addSeparator()->setObjectName(QStringLiteral("N3"));
  plik->addAction(oProgramie);
  plik->addSeparator()->setObjectName(QStringLiteral("N2"));
  plik->addAction(wyjscie);
  connect(otworz, &QAction::triggered, this, &TForm1::OtworzClick);
  connect(zamknij, &QAction::triggered, this, &TForm1::ZamknijClick);
  connect(import, &QAction::triggered, this, [this] {
    if (moduly_.ImportMapy) moduly_.ImportMapy();
  });
  connect(eksport, &QAction::triggered, this, [this] {
    if (moduly_.EksportMapy) moduly_.EksportMapy();
  });
  connect(parametry, &QAction::triggered, this, &TForm1::Parametry1Click);
  connect(oProgramie, &QAction::triggered, this, &TForm1::Oprogramie1Click);
  connect(wyjscie, &QAction::triggered, this, &TForm1::WyjscieClick);

  menuOkno_ = mb->addMenu(QStringLiteral("&Okno"));
  menuOkno_->setObjectName(QStringLiteral("Okno"));
  QMenu* rozmiesc = menuOkno_->addMenu(QStringLiteral("Rozmieść okna ..."));
  rozmiesc->setObjectName(QStringLiteral("Rozmiesc"));
  QAction* poziomo = akcja("Poziomo", QStringLiteral("Poziomo"));
  QAction* pionowo = akcja("Pionowo", QStringLiteral("Pionowo"));
  QAction* kaskadowo = akcja("Kaskadowo", QStringLiteral("Kaskadowo"));
  rozmiesc->addAction(poziomo);
  rozmiesc->addAction(pionowo);
  rozmiesc->addAction(kaskadowo);
  connect(poziomo, &QAction::triggered, this, &TForm1::PoziomoClick);
  connect(pionowo, &QAction::triggered, this, &TForm1::PionowoClick);
  connect(kaskadowo, &QAction::triggered, this, &TForm1::KaskadowoClick);
  // The window list follows the items.
  separatorOkien_ = menuOkno_->addSeparator();
  separatorOkien_->setVisible(false);
  connect(menuOkno_, &QMenu::aboutToShow, this, &TForm1::OdswiezListeOkien);

  QMenu* ekran = mb->addMenu(QStringLiteral("&Ekran"));
  ekran->setObjectName(QStringLiteral("E1"));
  QAction* schowek = akcja("Kopiujekrandoschowka1", QStringLiteral("&Kopiuj ekran do schowka"));
  QAction* plikEkranu = akcja("Zapiszekrannadysk1", QStringLiteral("&Zapisz ekran do pliku"));
  ekran->addAction(schowek);
  ekran->addAction(plikEkranu);
  connect(schowek, &QAction::triggered, this, &TForm1::Kopiujekrandoschowka1Click);
  connect(plikEkranu, &QAction::triggered, this, &TForm1::Zapiszekrannadysk1Click);
}

void TForm1::BudujPaski() {
  auto* controlBar = new QToolBar(QStringLiteral("ControlBar1"), this);
  controlBar->setObjectName(QStringLiteral("ControlBar1"));
  controlBar->setMovable(false);
  controlBar->setFloatable(false);
  controlBar->toggleViewAction()->setVisible(false);
  controlBar->setIconSize(QSize(22, 22));
  addToolBar(Qt::TopToolBarArea, controlBar);

  auto pasek = [this](const char* nazwa) {
    auto* tb = new QToolBar(this);
    tb->setObjectName(QString::fromLatin1(nazwa));
    tb->setMovable(false);
    tb->setIconSize(QSize(22, 22));
    tb->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
    return tb;
  };

  // ToolBar1
  QToolBar* toolBar1 = pasek("ToolBar1");
  QAction* tbOpen = akcja("TBOpen", QString());
  tbOpen->setIcon(ObrazListy1(7));
  tbOpen->setToolTip(QStringLiteral("Otwórz scenariusz"));
  QAction* tbSave = akcja("TBSave", QString());
  tbSave->setIcon(ObrazListy1(8));
  tbSave->setEnabled(false);
  toolBar1->addAction(tbOpen);
  toolBar1->addAction(tbSave);
  connect(tbOpen, &QAction::triggered, this, &TForm1::OtworzClick);
  connect(tbSave, &QAction::triggered, this, &TForm1::TBSaveClick);

  // Panel2: grid kind and the position box.
  auto* panel2 = new QWidget;
  panel2->setObjectName(QStringLiteral("Panel2"));
  auto* l2 = new QHBoxLayout(panel2);
  l2->setContentsMargins(4, 0, 4, 0);
  l2->setSpacing(2);
  auto* labelGrid = new QLabel(QStringLiteral("Siatka"));
  labelGrid->setObjectName(QStringLiteral("LabelGrid"));
  labelGrid->setFont(Czcionka(13, true));
  l2->addWidget(labelGrid);
  grupaSiatki_ = new QButtonGroup(this);
  grupaSiatki_->setExclusive(true);
  const std::pair<const char*, const char*> siatki[] = {{"SpeedButtonGEO", "Geograficzna"},
                                                         {"SpeedButtonEMEP", "EMEP"},
                                                         {"SpeedButtonCCE", "CCE"},
                                                         {"SpeedButtonADM", "Admin."}};
  for (const auto& [nazwa, napis] : siatki) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(QString::fromUtf8(napis));
    b->setCheckable(true);
    b->setAutoRaise(true);
    // Narrow, so the position box beside them shows a unit's whole name.
    b->setFont(Czcionka(11));
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 1px; }"));
    grupaSiatki_->addButton(b);
    l2->addWidget(b);
  }
  grupaSiatki_->buttons().first()->setChecked(true);
  edit1_ = new QLineEdit;
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setReadOnly(true);
  edit1_->setFont(Czcionka(12));
  edit1_->setFocusPolicy(Qt::NoFocus);
  l2->addWidget(edit1_, 1);
  panel2->setFixedWidth(380);

  // Panel10: the value box.
  auto* panel10 = new QWidget;
  panel10->setObjectName(QStringLiteral("Panel10"));
  auto* l10 = new QHBoxLayout(panel10);
  l10->setContentsMargins(4, 0, 4, 0);
  l10->setSpacing(4);
  auto* labelValue = new QLabel(QStringLiteral("Wartość"));
  labelValue->setObjectName(QStringLiteral("LabelValue"));
  l10->addWidget(labelValue);
  edit2_ = new QLineEdit;
  edit2_->setObjectName(QStringLiteral("Edit2"));
  edit2_->setReadOnly(true);
  edit2_->setFocusPolicy(Qt::NoFocus);
  l10->addWidget(edit2_, 1);
  panel10->setFixedWidth(180);

  // ToolBar2: selection, zoom and VSD tools; at most one of the three
  // check buttons is down.
  QToolBar* toolBar2 = pasek("ToolBar2");
  toolBar2->setIconSize(QSize(16, 16));
  grupaNarzedzi_ = new QActionGroup(this);
  grupaNarzedzi_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  struct TNarzedzie {
    const char* nazwa;
    const char* podpowiedz;
    int obraz;
    bool sprawdzane;
    bool widoczne;
  };
  const TNarzedzie narzedzia[] = {
      {"TBSelect", "Zaznaczanie obiektów na mapie", 20, true, true},
      {"TBResetSelect", "Odznaczenie wszystkich obiektów na mapie", 21, false, true},
      {"TBZoom", "Powiększenie fragmentu mapy", 22, true, true},
      {"TBResetZoom", "Pokazanie całej mapy", 23, false, true},
      {"TBVSD", "VSD", 24, true, false},
  };
  for (const TNarzedzie& n : narzedzia) {
    QAction* a = akcja(n.nazwa, QString());
    a->setIcon(ObrazListy1(n.obraz));
    a->setToolTip(QString::fromUtf8(n.podpowiedz));
    a->setCheckable(n.sprawdzane);
    a->setVisible(n.widoczne);
    if (n.sprawdzane) grupaNarzedzi_->addAction(a);
    toolBar2->addAction(a);
  }
  connect(Akcja("TBResetZoom"), &QAction::triggered, this, &TForm1::TBResetZoomClick);
  connect(Akcja("TBResetSelect"), &QAction::triggered, this, &TForm1::TBResetSelectClick);
  for (const char* n : {"TBZoom", "TBSelect", "TBVSD"}) connect(Akcja(n), &QAction::toggled, this, &TForm1::ZmienKursor);

  auto* sbOutline = new QToolButton;
  sbOutline->setObjectName(QStringLiteral("SBOutline"));
  sbOutline->setCheckable(true);
  sbOutline->setChecked(true);
  sbOutline->setAutoRaise(true);
  sbOutline->setIcon(ObrazListy1(25));
  sbOutline->setIconSize(QSize(22, 22));
  connect(sbOutline, &QToolButton::clicked, this, &TForm1::SBOutlineClick);

  // The parts sit at fixed lefts in the control bar: ToolBar1 0 (TBOpen and
  // TBSave), Panel2 70, Panel10 450, ToolBar2 630, SBOutline after room for
  // all five tools (the soil-model tool is shown by its window).
  controlBar->setStyleSheet(QStringLiteral("QToolBar#ControlBar1 { padding: 0px; spacing: 0px; }"));
  controlBar->layout()->setContentsMargins(0, 0, 0, 0);
  auto* obszar = new QWidget;
  obszar->setObjectName(QStringLiteral("ControlBar1Obszar"));
  struct TMiejsce {
    QWidget* w;
    int lewo, szerokosc;
  };
  int szerokoscNarzedzi = 0;
  for (const TNarzedzie& n : narzedzia)
    if (QWidget* b = toolBar2->widgetForAction(Akcja(n.nazwa))) szerokoscNarzedzi += b->sizeHint().width();
  szerokoscNarzedzi = std::max(szerokoscNarzedzi + 8, 50);
  const int lewoOutline = 630 + szerokoscNarzedzi;
  const TMiejsce miejsca[] = {{toolBar1, 0, 70},
                              {panel2, 70, 380},
                              {panel10, 450, 180},
                              {toolBar2, 630, szerokoscNarzedzi},
                              {sbOutline, lewoOutline, sbOutline->sizeHint().width()}};
  int wysokosc = 0;
  for (const TMiejsce& m : miejsca) wysokosc = std::max(wysokosc, m.w->sizeHint().height());
  for (const TMiejsce& m : miejsca) {
    m.w->setParent(obszar);
    const int h = m.w == sbOutline ? m.w->sizeHint().height() : wysokosc;
    m.w->setGeometry(m.lewo, (wysokosc - h) / 2, m.szerokosc, h);
  }
  obszar->setFixedSize(lewoOutline + sbOutline->sizeHint().width(), wysokosc);
  controlBar->addWidget(obszar);

  // The image shown in screen captures.
  auto* imageLogo = new QLabel(this);
  imageLogo->setObjectName(QStringLiteral("ImageLogo"));
  imageLogo->setPixmap(LogoProgramu(105));
  imageLogo->setFixedSize(105, 105);
  imageLogo->hide();
}

void TForm1::BudujPasekStanu() {
  QStatusBar* panel1 = statusBar();
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setSizeGripEnabled(false);
  panel1->setFixedHeight(21);

  panelWczytywanieMapy_ = new QWidget;
  panelWczytywanieMapy_->setObjectName(QStringLiteral("PanelWczytywanieMapy"));
  auto* lw = new QHBoxLayout(panelWczytywanieMapy_);
  lw->setContentsMargins(2, 0, 2, 0);
  labelProcOfMDLRead_ = new QLabel(QStringLiteral("Wczytywanie mapy"));
  labelProcOfMDLRead_->setObjectName(QStringLiteral("LabelProcOfMDLRead"));
  progressBar1_ = new QProgressBar;
  progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar1_->setFixedWidth(200);
  progressBar1_->setMaximumHeight(16);
  progressBar1_->setTextVisible(false);
  lw->addWidget(labelProcOfMDLRead_);
  lw->addWidget(progressBar1_);
  panel1->addWidget(panelWczytywanieMapy_);
  panelWczytywanieMapy_->hide();

  panelObliczenia_ = new QFrame;
  panelObliczenia_->setObjectName(QStringLiteral("PanelObliczenia"));
  panelObliczenia_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panelObliczenia_->setFixedWidth(250);
  auto* lo = new QHBoxLayout(panelObliczenia_);
  lo->setContentsMargins(2, 0, 2, 0);
  labelObliczenia_ = new QLabel(QStringLiteral("Proszę czekać - obliczenia ...            "));
  labelObliczenia_->setObjectName(QStringLiteral("LabelObliczenia"));
  labelObliczenia_->setAlignment(Qt::AlignCenter);
  labelObliczenia_->setTextFormat(Qt::PlainText);
  QPalette pal = labelObliczenia_->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
  labelObliczenia_->setPalette(pal);
  lo->addWidget(labelObliczenia_);
  panel1->addPermanentWidget(panelObliczenia_);
  panelObliczenia_->hide();
}

void TForm1::FormCreate() {
  // Numbers are formatted and parsed with "." by the number helpers of the
  // program, never through the locale; C locale for anything else.
  std::setlocale(LC_NUMERIC, "C");
  // Number fields of the widgets (spin boxes, validators) follow the same
  // rule: "." as the decimal separator, no grouping.
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(c);
  // The grid-kind buttons stay in view: they choose the numbering of the read-out.
  // TBSave is in view: a user who edits emissions expects to save them.
  setWindowTitle(TytulProgramu);
  OdswiezIkonyNaPasku();
  OdswiezPolecenia();
}

void TForm1::ZglosSieJakoOkno() {
  // This window answers activation requests addressed to its class and
  // caption. When another instance of this program holds the name (a second
  // start is not stopped), this window simply does not answer.
  if (!gniazdo_.Otworz(GniazdoOkna(KlasaOknaGlownego, TytulProgramu.toStdString()))) return;
  auto* powiadomienie = new QSocketNotifier(gniazdo_.Deskryptor(), QSocketNotifier::Read, this);
  connect(powiadomienie, &QSocketNotifier::activated, this, [this] {
    if (gniazdo_.OdbierzZadanie() == ZadanieAktywacji) {
      if (isMinimized()) showMaximized();
      raise();
      activateWindow();
    }
  });
}

void TForm1::OdswiezPolecenia() {
  // After a failed start-up nothing that needs the data is offered.
  const bool dane = !startNieudany_;
  Akcja("Otworz")->setEnabled(dane && static_cast<bool>(moduly_.PokazScenariusz));
  Akcja("TBOpen")->setEnabled(dane && static_cast<bool>(moduly_.PokazScenariusz));
  Akcja("Parametry1")->setEnabled(dane && static_cast<bool>(moduly_.PokazParametry));
  Akcja("Import")->setEnabled(dane && static_cast<bool>(moduly_.ImportMapy));
  Akcja("Eksport")->setEnabled(dane && static_cast<bool>(moduly_.EksportMapy));
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!pokazany_) {
    pokazany_ = true;
    // Maximising is the window manager's task; on a display without one the
    // window would keep its design size, so it then takes the screen itself.
    if (windowState() & Qt::WindowMaximized)
      QTimer::singleShot(500, this, [this] {
        QScreen* s = screen();
        if (s == nullptr || !(windowState() & Qt::WindowMaximized) || isMinimized()) return;
        const QRect a = s->availableGeometry();
        if (frameGeometry().width() < a.width() * 9 / 10 || frameGeometry().height() < a.height() * 9 / 10)
          setGeometry(a);
      });
    // The window is painted first; the start-up reads then run under the splash.
    QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
  }
}

bool TForm1::FormShow() {
  if (poStarcie_) return true;
  poStarcie_ = true;
  try {
    KatalogTemp();
    KursorEkranu(Qt::BusyCursor);
    if (!dataExists("DATA")) {
      throw Blad("Brak katalogu danych „" + (rootDir() / "DATA").string() +
                 "”. Program szuka go w swoim katalogu albo w katalogu wskazanym przez zmienną "
                 "środowiskową TERVO_DAL_HOME.");
    }
    const std::vector<std::string> uwagi = WczytajJezyk();
    TekstyForm1(this);
    for (const std::string& u : uwagi) Ostrzezenie(Q(u), this);
    dlgLogo_->show();
    dlgLogo_->raise();
    dlgLogo_->repaint();
    oknaMap_.Wyczysc();
    aktualnyQuadro_ = nullptr;
    panel4_->hide();
    BrakKolorow();
    QDir::setCurrent(QString::fromStdString(rootDir().string()));
    KatalogMap().Wyczysc();
    if (auto* c = panel4_->findChild<QComboBox*>(QStringLiteral("ComboBox1")); c && c->count() > 0)
      c->setCurrentIndex(0);
    if (moduly_.WypelnijParametry) moduly_.WypelnijParametry();
    if (moduly_.WczytajDaneReferencyjne) {
      const std::vector<std::string> problemy = moduly_.WczytajDaneReferencyjne();
      if (!problemy.empty()) {
        QStringList linie;
        for (const std::string& p : problemy) linie << Q(p);
        BladKomunikat(QStringLiteral("Nie wszystkie dane referencyjne udało się wczytać:\n\n") +
                          linie.join(QLatin1Char('\n')),
                      this);
      }
    }
    KursorEkranu(Qt::ArrowCursor);
    return true;
  } catch (const std::exception& e) {
    KursorEkranu(Qt::ArrowCursor);
    startNieudany_ = true;
    OdswiezPolecenia();
    BladKomunikat(QString::fromUtf8(e.what()) +
                      QStringLiteral("\n\nStart programu przerwano: scenariuszy nie można otwierać. Uzupełnij "
                                     "dane i uruchom program ponownie."),
                  this);
    return false;
  }
}

// ---------------------------------------------------------------- map windows

int TForm1::WolneOkno() {
  const int nr = oknaMap_.WolneOkno();
  if (nr == 0) Ostrzezenie(Q(Tekst(155)), this);
  return nr;
}

QWidget* TForm1::OtworzQuadro(const QString& nazwaScenariusza) {
  return OtworzQuadro(nazwaScenariusza, QString::fromStdString(BiezacyScenariusz().OpisSce));
}

QMdiSubWindow* TForm1::RamkaOkna(const QWidget* okno) const {
  for (QMdiSubWindow* r : mdiArea_->subWindowList())
    if (r->widget() == okno) return r;
  return nullptr;
}

QWidget* TForm1::OtworzQuadro(const QString& nazwaScenariusza, const QString& opisScenariusza) {
  if (oknaMap_.LicznikOkien() >= MaksOkienMap) return nullptr;
  const int nr = WolneOkno();
  if (nr == 0) return nullptr;
  const QString tytul =
      Q(TytulOknaMapy(nr, nazwaScenariusza.toStdString(), opisScenariusza.toStdString()));

  // CreateMDIChild
  QWidget* okno = moduly_.UtworzOknoMapy ? moduly_.UtworzOknoMapy(nr, tytul) : nullptr;
  if (okno == nullptr) {
    okno = new QWidget;
    okno->setObjectName(QStringLiteral("Quadro"));
  }
  okno->setWindowTitle(tytul);
  QMdiSubWindow* ramka = mdiArea_->addSubWindow(okno);
  ramka->setAttribute(Qt::WA_DeleteOnClose);
  ramka->setWindowTitle(tytul);
  // Ctrl+F4 belongs to the menu item "Zamknij"; the frame's own menu would
  // make the key ambiguous.
  if (QMenu* menu = ramka->systemMenu())
    for (QAction* a : menu->actions())
      if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) {
        QList<QKeySequence> inne = a->shortcuts();
        inne.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4));
        a->setShortcuts(inne);
      }
  oknaMap_.Zajmij(nr, okno);
  aktualnyQuadro_ = okno;
  connect(ramka, &QObject::destroyed, this, [this, nr] {
    // The window's number is free again.
    QWidget* byl = oknaMap_[nr];
    oknaMap_.Zwolnij(nr);
    if (aktualnyQuadro_.isNull() || aktualnyQuadro_.data() == byl) aktualnyQuadro_ = nullptr;
    OdswiezIkonyNaPasku();
  });
  // 80 % x 75 % of the main window, then maximised.
  ramka->resize(RozmiarOknaMapy());
  ramka->showMaximized();
  OdswiezIkonyNaPasku();
  return okno;
}

void TForm1::OdswiezIkonyNaPasku() {
  const bool sa = oknaMap_.LicznikOkien() > 0;
  for (const char* n : {"TBSave", "TBSelect", "TBResetSelect", "TBZoom", "TBResetZoom", "Zamknij"})
    Akcja(n)->setEnabled(sa);
  Przycisk("SBOutline")->setEnabled(sa);
}

void TForm1::OdswiezListeOkien() {
  for (QAction* a : menuOkno_->actions())
    if (a->property("oknoMapy").isValid()) {
      menuOkno_->removeAction(a);
      a->deleteLater();
    }
  const QList<QMdiSubWindow*> okna = mdiArea_->subWindowList();
  separatorOkien_->setVisible(!okna.isEmpty());
  int i = 1;
  for (QMdiSubWindow* r : okna) {
    QString napis = r->windowTitle();
    napis.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* a = menuOkno_->addAction(i <= 9 ? QStringLiteral("&%1 %2").arg(i).arg(napis) : napis);
    a->setProperty("oknoMapy", true);
    a->setCheckable(true);
    a->setChecked(r == mdiArea_->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, r = QPointer<QMdiSubWindow>(r)] {
      if (r) mdiArea_->setActiveSubWindow(r);
    });
    ++i;
  }
}

// ---------------------------------------------------------------- handlers

void TForm1::OtworzClick() {
  if (startNieudany_) return;
  if (oknaMap_.LicznikOkien() >= MaksOkienMap) {
    Ostrzezenie(Q(Tekst(155)), this);
    return;
  }
  if (moduly_.PokazScenariusz) moduly_.PokazScenariusz(0);
}

void TForm1::TBSaveClick() {
  if (moduly_.PokazScenariusz) moduly_.PokazScenariusz(1);
}

void TForm1::ZamknijClick() {
  // The active child is the current one of the area also while another
  // application has the focus.
  QMdiSubWindow* r = mdiArea_->activeSubWindow();
  if (r == nullptr) r = mdiArea_->currentSubWindow();
  if (r != nullptr) r->close();
}

void TForm1::WyjscieClick() { close(); }

void TForm1::Parametry1Click() {
  if (moduly_.PokazParametry) moduly_.PokazParametry();
}

void TForm1::Oprogramie1Click() { dlgLogo_->exec(); }

void TForm1::Rozmiesc(Qt::Orientation kierunek) {
  QList<QMdiSubWindow*> okna;
  for (QMdiSubWindow* r : mdiArea_->subWindowList())
    if (!r->isMinimized() && r->isVisible()) okna << r;
  if (okna.isEmpty()) return;
  const QRect obszar = mdiArea_->viewport()->rect();
  const int n = static_cast<int>(okna.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* r = okna[i];
    if (r->isMaximized()) r->showNormal();
    if (kierunek == Qt::Horizontal) {
      // One above another, each the full width.
      const int y0 = obszar.height() * i / n, y1 = obszar.height() * (i + 1) / n;
      r->setGeometry(0, y0, obszar.width(), y1 - y0);
    } else {
      const int x0 = obszar.width() * i / n, x1 = obszar.width() * (i + 1) / n;
      r->setGeometry(x0, 0, x1 - x0, obszar.height());
    }
  }
}

void TForm1::PoziomoClick() { Rozmiesc(Qt::Horizontal); }
void TForm1::PionowoClick() { Rozmiesc(Qt::Vertical); }
QSize TForm1::RozmiarOknaMapy() const {
  return {static_cast<int>(std::nearbyint(width() / 100.0 * 80.0)),
          static_cast<int>(std::nearbyint(height() / 100.0 * 75.0))};
}

void TForm1::KaskadowoClick() {
  // Cascaded windows keep the size they are made with (80 % x 75 % of the
  // frame, within the window area), each one title bar lower and to the
  // right; the offsets start again at the top left when they run out of room.
  QList<QMdiSubWindow*> okna;
  for (QMdiSubWindow* r : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (!r->isMinimized() && r->isVisible()) okna << r;
  if (okna.isEmpty()) return;
  const QRect obszar = mdiArea_->viewport()->rect();
  const QSize rozmiar = RozmiarOknaMapy().boundedTo(obszar.size());
  const int krok = std::max(okna.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, okna.first()), 16) + 4;
  const int miejsceX = std::max(obszar.width() - rozmiar.width(), 0);
  const int miejsceY = std::max(obszar.height() - rozmiar.height(), 0);
  const int ileKrokow = std::max(1, std::min(miejsceX, miejsceY) / krok + 1);
  for (int i = 0; i < okna.size(); ++i) {
    QMdiSubWindow* r = okna[i];
    if (r->isMaximized()) r->showNormal();
    const int k = i % ileKrokow;
    r->setGeometry(k * krok, k * krok, rozmiar.width(), rozmiar.height());
    r->raise();
  }
  mdiArea_->setActiveSubWindow(okna.last());
}

void TForm1::SBOutlineClick() {
  if (aktualnyQuadro_ && moduly_.RepaintAll) moduly_.RepaintAll(aktualnyQuadro_);
}

void TForm1::TBResetZoomClick() {
  if (aktualnyQuadro_ && moduly_.ResetZoom) moduly_.ResetZoom(aktualnyQuadro_);
}

void TForm1::TBResetSelectClick() {
  if (aktualnyQuadro_ && moduly_.ResetSelect) moduly_.ResetSelect(aktualnyQuadro_);
}

void TForm1::ZmienKursor() {
  if (aktualnyQuadro_ && moduly_.ZmienKursor) {
    moduly_.ZmienKursor(aktualnyQuadro_);
  } else if (QAction* vsd = Akcja("TBVSD"); vsd && vsd->isChecked()) {
    vsd->setChecked(false);
  }
}

void TForm1::SBBrowserClick() {
  if (aktualnyQuadro_ && moduly_.ZamknijPrzegladarke) moduly_.ZamknijPrzegladarke(aktualnyQuadro_);
}

QImage TForm1::ZrzutEkranu() {
  // The capture shows the program, not the menu its command came from: open
  // menus are closed and the window repaints what they covered first.
  while (QWidget* menu = QApplication::activePopupWidget()) {
    menu->hide();
    menu->close();
  }
  if (QMenuBar* mb = menuBar()) mb->setActiveAction(nullptr);
  QElapsedTimer czas;
  czas.start();
  do {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } while (czas.elapsed() < 60);
  repaint();
  const QRect ramka = frameGeometry();
  QPixmap ekran;
  if (QScreen* s = screen()) ekran = s->grabWindow(0, ramka.x(), ramka.y(), ramka.width(), ramka.height());
  // Platforms without access to the screen give no picture; the window then
  // draws itself.
  if (ekran.isNull() || ekran.size() != ramka.size()) ekran = grab();
  const int w = ekran.width(), h = ekran.height();
  QImage obraz(w, h + 83, QImage::Format_RGB32);
  if (obraz.isNull()) return {};
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  p.drawPixmap(0, 83, ekran);
  p.drawPixmap(QRect(10, 10, 65, 65), LogoProgramu(105));
  p.setPen(Qt::black);
  const QString linie[] = {
      QStringLiteral("TERVO-DAL  Wersja 3.1"),
      QStringLiteral("System wspomagania decyzji w ochronie powietrza w Polsce"),
      QStringLiteral("Zrzut ekranu z ") +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
  };
  const int y[] = {10, 32, 58}, rozmiar[] = {15, 11, 10};
  for (int i = 0; i < 3; ++i) {
    p.setFont(Czcionka(rozmiar[i] * 4 / 3, false, true));  // point sizes at 96 dpi
    p.drawText(QRect(90, y[i], std::max(0, w - 100), rozmiar[i] * 2), Qt::AlignLeft | Qt::AlignTop, linie[i]);
  }
  p.end();
  return obraz;
}

bool TForm1::ZapiszZrzut(const QImage& obraz, const QString& plik) {
  if (obraz.isNull()) return false;
  // Written under a temporary name and renamed, so a failed write leaves no
  // partial picture.
  const QString tymczasowy = plik + QStringLiteral(".tmp~");
  QImageWriter zapis(tymczasowy, "bmp");
  const bool ok = zapis.write(obraz);
  if (ok) {
    QFile::remove(plik);
    if (QFile::rename(tymczasowy, plik)) return true;
  }
  QFile::remove(tymczasowy);
  return false;
}

void TForm1::Kopiujekrandoschowka1Click() {
  const QImage obraz = ZrzutEkranu();
  if (!obraz.isNull()) QGuiApplication::clipboard()->setImage(obraz);
}

void TForm1::Zapiszekrannadysk1Click() {
  const QImage obraz = ZrzutEkranu();
  if (obraz.isNull()) return;
  QFileDialog dlg(this, QString(), QString(), QStringLiteral("Pliki BMP (*.BMP *.bmp)"));
  dlg.setObjectName(QStringLiteral("SaveDialogZapiszEkran"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(QStringLiteral("bmp"));
  dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
    const QString plik = dlg.selectedFiles().first();
    if (!ZapiszZrzut(obraz, plik)) BladKomunikat(QStringLiteral("Nie można zapisać pliku „%1”.").arg(plik), this);
  }
  QDir::setCurrent(QString::fromStdString(rootDir().string()));
}

}  // namespace tervo::ui
