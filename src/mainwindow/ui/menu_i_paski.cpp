// The menus and tool bars of the main window, built once at its creation.
// (The status bar is shell/ui/pasek_stanu.)
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/ui/form1.h"
#include "mapwindow/teksty_porownania.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/ikony.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"
#include "shell/ui/ustawienia_jezyka.h"

namespace tervo::ui {

QAction* TForm1::akcja(const char* nazwa, const QString& napis, const QKeySequence& skrot) {
  auto* a = new QAction(napis, this);
  a->setObjectName(QString::fromLatin1(nazwa));
  if (!skrot.isEmpty()) a->setShortcut(skrot);
  return a;
}

void TForm1::BudujMenu() {
  QMenuBar* mb = menuBar();
  mb->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* plik = mb->addMenu(TekstQ(72, "&Plik"));
  plik->setObjectName(QStringLiteral("Plik"));
  QAction* otworz = akcja("Otworz", TekstQ(73, "&Otwórz"), QKeySequence(Qt::CTRL | Qt::Key_O));
  QAction* zamknij = akcja("Zamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::CTRL | Qt::Key_F4));
  QAction* import = akcja("Import", TekstQ(75, "&Importuj mapę"), QKeySequence(Qt::CTRL | Qt::Key_I));
  QAction* eksport = akcja("Eksport", TekstQ(76, "Eksportuj mapę"), QKeySequence(Qt::CTRL | Qt::Key_E));
  QAction* nakladki = akcja("Nakladki", TekstQ(733, "Nakładki podziału ..."));
  // Results out of the current map window; the captions are texts 650..653.
  const std::pair<const char*, std::function<void(QWidget*)> TModuly::*> wyniki[] = {
      {"EksportWynikow", &TModuly::EksportWynikow}, {"RaportScenariusza", &TModuly::RaportScenariusza},
      {"ZapiszMape", &TModuly::ZapiszMape}, {"ZapiszWidok", &TModuly::ZapiszWidok}};
  const char* napisyWynikow[] = {"Eksportuj wyniki ...", "Raport scenariusza ...", "Zapisz mapę ...",
                                 "Zapisz widok czterech map ..."};
  QAction* parametry = akcja("Parametry1", TekstQ(836, "Parametry"));
  QAction* oProgramie = akcja("Oprogramie1", TekstQ(782, "O programie ..."));
  QAction* wyjscie = akcja("Wyjscie", TekstQ(77, "Wyjście z programu"), QKeySequence(Qt::ALT | Qt::Key_F4));
  plik->addAction(otworz);
  plik->addAction(zamknij);
  // N1 separates the parameter dialog (and the map import and export) from
  // opening and closing; the dialog sets what the batch program's
  // --cl-parameters reads, so it is in the menu.
  QAction* n1 = plik->addSeparator();
  n1->setObjectName(QStringLiteral("N1"));
  plik->addAction(import);
  plik->addAction(eksport);
  plik->addAction(nakladki);
  plik->addSeparator()->setObjectName(QStringLiteral("N4"));
  for (size_t i = 0; i < std::size(wyniki); ++i) {
    QAction* a = akcja(wyniki[i].first, QString::fromUtf8(napisyWynikow[i]));
    a->setEnabled(false);
    plik->addAction(a);
    connect(a, &QAction::triggered, this, [this, pole = wyniki[i].second] {
      if (moduly_.*pole && aktualnyQuadro_) (moduly_.*pole)(aktualnyQuadro_);
    });
  }
  plik->addSeparator()->setObjectName(QStringLiteral("N5"));
  plik->addAction(parametry);
  BudujMenuJezyka(plik);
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
  connect(nakladki, &QAction::triggered, this, [this] {
    if (moduly_.EdytujNakladki) moduly_.EdytujNakladki();
  });
  connect(parametry, &QAction::triggered, this, &TForm1::Parametry1Click);
  connect(oProgramie, &QAction::triggered, this, &TForm1::Oprogramie1Click);
  connect(wyjscie, &QAction::triggered, this, &TForm1::WyjscieClick);

  menuOkno_ = mb->addMenu(TekstQ(78, "&Okno"));
  menuOkno_->setObjectName(QStringLiteral("Okno"));
  QMenu* rozmiesc = menuOkno_->addMenu(TekstQ(79, "Rozmieść okna"));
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

  QMenu* ekran = mb->addMenu(TekstQ(783, "&Ekran"));
  ekran->setObjectName(QStringLiteral("E1"));
  QAction* schowek = akcja("Kopiujekrandoschowka1", TekstQ(784, "&Kopiuj ekran do schowka"));
  QAction* plikEkranu = akcja("Zapiszekrannadysk1", TekstQ(785, "&Zapisz ekran do pliku"));
  ekran->addAction(schowek);
  ekran->addAction(plikEkranu);
  connect(schowek, &QAction::triggered, this, &TForm1::Kopiujekrandoschowka1Click);
  connect(plikEkranu, &QAction::triggered, this, &TForm1::Zapiszekrannadysk1Click);
  // The comparison of the current map window with its reference.
  ekran->addSeparator();
  QMenu* porownaj = ekran->addMenu(QString::fromStdString(TekstPorownania(tekst::PorownajZ)));
  porownaj->setObjectName(QStringLiteral("PorownajZ1"));
  QAction* porownanie = akcja("PorownanieScenariuszy1", QString::fromStdString(TekstPorownania(tekst::PorownanieScenariuszy)));
  ekran->addAction(porownanie);
  connect(porownaj, &QMenu::aboutToShow, this, [this, porownaj] {
    porownaj->clear();
    if (moduly_.MenuPorownania && AktualnyQuadro()) moduly_.MenuPorownania(AktualnyQuadro(), porownaj);
  });
  connect(porownanie, &QAction::triggered, this, [this] {
    if (moduly_.PokazPorownanie && AktualnyQuadro()) moduly_.PokazPorownanie(AktualnyQuadro());
  });
  connect(ekran, &QMenu::aboutToShow, this, [this, porownaj, porownanie] {
    const bool okno = AktualnyQuadro() != nullptr;
    porownaj->setEnabled(okno && static_cast<bool>(moduly_.MenuPorownania));
    porownanie->setEnabled(okno && static_cast<bool>(moduly_.PokazPorownanie));
  });
}

// "Język / Language": the menu names itself and each language in both
// languages' own words, so that it is found whichever language is shown.
// The texts are put on the windows as they are built and are baked into
// computed legends, map and chart titles and filled tables, so a new choice
// takes effect at the next start; the message says so.
void TForm1::BudujMenuJezyka(QMenu* plik) {
  QMenu* menu = plik->addMenu(QStringLiteral("Język / Language"));
  menu->setObjectName(QStringLiteral("Jezyk1"));
  auto* grupa = new QActionGroup(menu);
  const std::pair<Jezyk, const char*> jezyki[] = {{Jezyk::Polski, "Polski"}, {Jezyk::Angielski, "English"}};
  for (const auto& [jezyk, nazwa] : jezyki) {
    QAction* a = akcja(jezyk == Jezyk::Polski ? "JezykPolski1" : "JezykAngielski1", QString::fromUtf8(nazwa));
    a->setCheckable(true);
    a->setChecked(jezyk == JezykProgramu());
    grupa->addAction(a);
    menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, jezyk = jezyk] {
      QString blad;
      if (!ZapamietajJezyk(jezyk, &blad)) {
        BladKomunikat(blad, this);
        return;
      }
      if (jezyk == JezykProgramu()) return;
      Komunikat(TRodzajKomunikatu::Informacja,
                TekstQ(722, "Wybrany język obowiązuje od następnego uruchomienia programu: wtedy mówią nim "
                            "wszystkie okna, mapy i komunikaty."),
                this);
    });
  }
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
  tbOpen->setToolTip(TekstQ(43, "Otwórz scenariusz"));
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
  // The position box holds the longest unit name (30 characters of the
  // names' field).
  panel2->setFixedWidth(500);

  // Panel10: the value box.
  auto* panel10 = new QWidget;
  panel10->setObjectName(QStringLiteral("Panel10"));
  auto* l10 = new QHBoxLayout(panel10);
  l10->setContentsMargins(4, 0, 4, 0);
  l10->setSpacing(4);
  auto* labelValue = new QLabel(TekstQ(39, "Wartość"));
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
  sbOutline->setToolTip(TekstQ(557, "Obrysy obiektów na mapach (wyłączone: same kolory)"));
  connect(sbOutline, &QToolButton::clicked, this, &TForm1::SBOutlineClick);

  // The parts sit at fixed lefts in the control bar: ToolBar1 0 (TBOpen and
  // TBSave), Panel2 70 (wide enough for a unit's name), Panel10 570,
  // ToolBar2 750, SBOutline after room for all five tools (the soil-model
  // tool is shown by its window).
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
  const int lewoOutline = 750 + szerokoscNarzedzi;
  const TMiejsce miejsca[] = {{toolBar1, 0, 70},
                              {panel2, 70, 500},
                              {panel10, 570, 180},
                              {toolBar2, 750, szerokoscNarzedzi},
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

}  // namespace tervo::ui
