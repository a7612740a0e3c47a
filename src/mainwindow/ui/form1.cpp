#include "mainwindow/ui/form1.h"

#include <QCloseEvent>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QShowEvent>
#include <QSocketNotifier>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <clocale>
#include <exception>

#include "maps/katalog.h"
#include "maps/warstwy.h"
#include "model/opis_zbioru.h"
#include "model/reference_data.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/slad_startu.h"
#include "platform/temp_dir.h"
#include "shell/instancja.h"
#include "shell/jezyki.h"
#include "shell/wybor_jezyka.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/dlg_logo.h"
#include "shell/ui/dlg_wybsce.h"
#include "shell/ui/ikony.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/kursor.h"
#include "shell/ui/teksty_okien_ui.h"
#include "shell/ui/ustawienia_jezyka.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The map reader's progress on the status bar's strip.
class TPostepWczytywania : public PostepMapy {
public:
  explicit TPostepWczytywania(TPasekWczytywania& pasek) : pasek_(pasek) {}
  void start(const std::string& etykieta, int maksimum) override { pasek_.start(etykieta, maksimum); }
  void krok() override { pasek_.krok(); }
  void koniec() override { pasek_.koniec(); }

private:
  TPasekWczytywania& pasek_;
};

// A file's size and modification time, empty when it cannot be read.
std::string stanPliku(const std::filesystem::path& plik) {
  std::error_code e1, e2;
  const auto rozmiar = std::filesystem::file_size(plik, e1);
  const auto czas = std::filesystem::last_write_time(plik, e2);
  if (e1 || e2) return {};
  return std::to_string(rozmiar) + "/" + std::to_string(czas.time_since_epoch().count());
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  // The windows take some texts as they are built, so the language file is
  // read first; FormShow reports what is wrong with it.
  if (dataExists(PlikJezyka(JezykProgramu()))) {
    try {
      const std::string stan = stanPliku(dataPath(PlikJezyka(JezykProgramu())));
      odczytJezyka_ = TOdczytJezyka{stan, WczytajJezykWybrany(JezykProgramu())};
    } catch (const std::exception&) {
    }
  }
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
  pasekStanu_ = std::make_unique<TPasekStanu>(*this);
  postepMapy_ = std::make_unique<TPostepWczytywania>(pasekStanu_->PasekWczytywania());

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

  UstawPostep(&pasekStanu_->WskaznikObliczen());
  UstawPostepMapy(postepMapy_.get());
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

QAction* TForm1::Akcja(const char* nazwa) const { return findChild<QAction*>(QString::fromLatin1(nazwa)); }
QToolButton* TForm1::Przycisk(const char* nazwa) const {
  return findChild<QToolButton*>(QString::fromLatin1(nazwa));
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
  Akcja("Nakladki")->setEnabled(dane && static_cast<bool>(moduly_.EdytujNakladki));
  OdswiezIkonyNaPasku();
}

void TForm1::closeEvent(QCloseEvent* e) {
  for (QMdiSubWindow* r : mdiArea_->subWindowList())
    if (!r->close()) {
      e->ignore();
      return;
    }
  QMainWindow::closeEvent(e);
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
      throw Blad(TekstQ(838, "Brak katalogu danych „%1”. Program szuka go w swoim katalogu albo w katalogu "
                            "wskazanym przez zmienną środowiskową TERVO_DAL_HOME.")
                     .arg(QString::fromStdString((rootDir() / "DATA").string()))
                     .toStdString());
    }
    const bool przeczytany =
        odczytJezyka_ && !odczytJezyka_->stan.empty() && odczytJezyka_->stan == stanPliku(dataPath(PlikJezyka(JezykProgramu())));
    const std::vector<std::string> uwagi =
        przeczytany ? std::move(odczytJezyka_->uwagi) : WczytajJezykWybrany(JezykProgramu());
    odczytJezyka_.reset();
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
        BladKomunikat(TekstQ(839, "Nie wszystkie dane referencyjne udało się wczytać:") + QStringLiteral("\n\n") +
                          linie.join(QLatin1Char('\n')),
                      this);
      }
    }
    try {
      const TOpisZbioru zbior = OpisZbioruDanych();
      pasekStanu_->PokazZbiorDanych(ZbiorNaPasku(zbior), OpisZbioruWOknie(zbior));
    } catch (const std::exception& e) {
      pasekStanu_->PokazZbiorDanych(e.what(), e.what());
    }
    KursorEkranu(Qt::ArrowCursor);
    ZnacznikStartu("dane");
    return true;
  } catch (const std::exception& e) {
    KursorEkranu(Qt::ArrowCursor);
    startNieudany_ = true;
    OdswiezPolecenia();
    BladKomunikat(QString::fromUtf8(e.what()) +
                      QStringLiteral("\n\n") +
                      TekstQ(840, "Start programu przerwano: scenariuszy nie można otwierać. Uzupełnij dane i "
                                  "uruchom program ponownie."),
                  this);
    return false;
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

}  // namespace tervo::ui
