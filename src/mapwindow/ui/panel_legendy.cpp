#include "mapwindow/ui/panel_legendy.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "mapwindow/legend.h"
#include "mapwindow/teksty_porownania.h"
#include "mapwindow/ui/kontrolki_okna.h"
#include "mapwindow/ui/malowanie_panelu.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "mapwindow/ui/widzety_okna.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

TPanelLegendy::TPanelLegendy(TOknoMapy& okno, TKontrolkiOkna& kontrolki, QWidget* rodzic)
    : okno_(okno), kontrolki_(kontrolki) {
  QWidget* panelLegenda = NowyPanel("PanelLegenda", rodzic);
  panelLegenda_ = panelLegenda;
  auto* ll = new QVBoxLayout(panelLegenda);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(0);
  QWidget* panel20 = NowyPanel("Panel20", panelLegenda);
  panel20->setAutoFillBackground(true);
  auto* l20 = new QHBoxLayout(panel20);
  l20->setContentsMargins(2, 1, 2, 1);
  QLabel* napis20 = NapisPanelu(panel20, TekstQ(68, " Legenda"));
  napis20->setFont(Czcionka(12, true));
  l20->addWidget(napis20, 1);
  QToolButton* edycja = kontrolki_.NowyPrzycisk(
      "SpeedButtonEditLegend", QStringLiteral("E"), panel20, [this] { EdytujLegende(); }, false);
  edycja->setToolTip(TekstQ(69, "Edycja legendy"));
  edycja->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QToolButton* domyslna = kontrolki_.NowyPrzycisk("SpeedButtonSetDefaultLegend", QStringLiteral("D"), panel20,
                                              [this] { LegendaDomyslna(); }, false);
  domyslna->setToolTip(TekstQ(70, "Przywróć standardowe parametry legendy"));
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
}

void TPanelLegendy::UstawOpisUstawien(const QString& opis) { labelUstawienia_->setText(opis); }

void TPanelLegendy::Odswiez() {
  TModelOkna& model = okno_.Model();
  if (model.WybranaCwiartka < 1 || model.WybranaCwiartka > 4) return;
  const int m = model.MapyCwiartek[size_t(model.WybranaCwiartka)];
  const int W = std::max(scrollBox1_->viewport()->width(), 60);
  const int H = std::max(scrollBox1_->viewport()->height(), 1);
  const bool jest = okno_.MaDokument() && m >= 1 && m <= 33 && okno_.Doc().Mapy[size_t(m)].JestMapa;
  const TModKolorVar* leg = jest ? Legenda(m) : nullptr;
  if (!leg) {
    obrazLegendy_ = QImage(W, H, QImage::Format_RGB32);
    obrazLegendy_.fill(Qt::white);
    if (okno_.MaDokument() && m >= 1 && m <= 33)
      RysujUwage(obrazLegendy_,
                 jest ? QString::fromStdString(TekstPorownania(tekst::BrakDanychPorownania)) : TekstQ(812, "Brak danych"),
                 false);
  } else {
    // The picture is as high as its rows; the box's white shows below it.
    obrazLegendy_ = RysujLegende(*leg, W, 1, OpcjeLegendy(m));
  }
  // A legend without ranges can be edited and reset as any other.
  model.Kontrolka("SpeedButtonEditLegend").Aktywny = leg && okno_.MaEdytorLegendy();
  model.Kontrolka("SpeedButtonSetDefaultLegend").Aktywny = leg != nullptr;
  imageLegenda_->setPixmap(QPixmap::fromImage(obrazLegendy_));
  imageLegenda_->resize(obrazLegendy_.size());
}

const TModKolorVar* TPanelLegendy::Legenda(int m) const {
  TPorownanieOkna& p = okno_.Porownanie();
  if (!p.PokazujeRoznice()) return &okno_.Doc().Mapy[size_t(m)].Legenda;
  TMapyRoznic* mapy = p.Mapy();
  return mapy ? mapy->Legenda(m, p.Tryb()) : nullptr;
}

TOpcjeLegendy TPanelLegendy::OpcjeLegendy(int m) const {
  const TModelOkna& model = okno_.Model();
  TOpcjeLegendy o;
  // The transition map replaces the region diagram of EXreg.
  o.trybRegionow = m == 18 && model.WidokPrzekroczen == 1 && !okno_.Porownanie().PokazujeRoznice();
  // A percent legend lists every class on the 50 km grid and wherever its
  // objects hold shares between the first and the last (the units).
  o.siatka50 = okno_.MaDokument() && (okno_.Doc().CzySiatka50() || KlasyPosrednieUzyte(okno_.Doc().Mapy[size_t(m)].Legenda));
  o.monitoring = model.TrybMonitoringu == 1;
  return o;
}

QString TPanelLegendy::Podpowiedz(int y) const {
  const TModelOkna& model = okno_.Model();
  if (!okno_.MaDokument() || model.WybranaCwiartka < 1 || model.WybranaCwiartka > 4) return {};
  const int m = model.MapyCwiartek[size_t(model.WybranaCwiartka)];
  if (m < 1 || m > 33 || !okno_.Doc().Mapy[size_t(m)].JestMapa || !Legenda(m)) return {};
  const TModKolorVar& leg = *Legenda(m);
  const TOpcjeLegendy o = OpcjeLegendy(m);
  const int z = ZakresWWierszu(leg, obrazLegendy_.width(), y, o);
  if (z < 1) return {};
  const TEtykietyLegendy e = EtykietyWLegendzie(leg, obrazLegendy_.width(), o);
  // A shortened label shows in full as the tooltip of its row.
  if (size_t(z) > e.pelne.size() || e.napisy[size_t(z - 1)] == e.pelne[size_t(z - 1)]) return {};
  return e.pelne[size_t(z - 1)];
}

void TPanelLegendy::EdytujLegende() {
  if (!okno_.MaDokument() || !okno_.MaEdytorLegendy()) return;
  const int m = okno_.Model().MapaSelectedRealNr();
  if (m < 1 || m > 33) return;
  TPorownanieOkna& p = okno_.Porownanie();
  if (p.PokazujeRoznice()) {
    // A difference legend edited is the user's own from then on.
    TMapyRoznic* mapy = p.Mapy();
    const TModKolorVar* leg = mapy ? mapy->Legenda(m, p.Tryb()) : nullptr;
    if (!leg) return;
    TModKolorVar kopia = *leg;
    if (!okno_.EdytujLegende(kopia)) return;
    mapy->UstawLegende(m, p.Tryb(), kopia);
    odrysujMape(m);
    return;
  }
  TMapsObj& mapa = okno_.Doc().Mapy[size_t(m)];
  if (!okno_.EdytujLegende(mapa.Legenda)) return;
  PokolorujWarstwyMapy(m);
}

void TPanelLegendy::odrysujMape(int m) {
  for (int n = 1; n <= 4; ++n)
    if (okno_.Model().MapyCwiartek[size_t(n)] == m) okno_.MapaPaint(n);
  Odswiez();
}

void TPanelLegendy::PokolorujWarstwyMapy(int m) {
  // Every value layer of the edited map, the one shown last, so the legend
  // counts are those of the objects on screen.
  TQuadroDoc& doc = okno_.Doc();
  TMapsObj& mapa = doc.Mapy[size_t(m)];
  const int widoczna = doc.WarstwaWidoczna(m);
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
    if (s != widoczna && mapa.Wartosci(s)) doc.PokolorujMape(m, s);
  if (mapa.Wartosci(widoczna)) doc.PokolorujMape(m, widoczna);
  odrysujMape(m);
}

void TPanelLegendy::LegendaDomyslna() {
  if (!okno_.MaDokument()) return;
  const int m = okno_.Model().MapaSelectedRealNr();
  if (m < 1 || m > 33) return;
  TPorownanieOkna& p = okno_.Porownanie();
  if (p.PokazujeRoznice()) {
    if (TMapyRoznic* mapy = p.Mapy()) mapy->LegendaDomyslna(m, p.Tryb());
    okno_.Model().Odrysuj = true;
    return;
  }
  okno_.Doc().LegendDefault(m);
  PokolorujWarstwyMapy(m);
  okno_.Model().Odrysuj = true;
}

bool TPanelLegendy::eventFilter(QObject* o, QEvent* e) {
  if (o == imageLegenda_ && e->type() == QEvent::ToolTip) {
    const auto* h = static_cast<QHelpEvent*>(e);
    const QString t = Podpowiedz(h->pos().y());
    if (t.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(h->globalPos(), t, imageLegenda_);
    return true;
  }
  // ImageLegendaDblClick: the legend editor, as the "E" button.
  if (o == imageLegenda_ && e->type() == QEvent::MouseButtonDblClick &&
      kontrolki_.Kontrolka("SpeedButtonEditLegend")->isEnabled())
    okno_.Wykonaj([this] { EdytujLegende(); });
  return QObject::eventFilter(o, e);
}

}  // namespace tervo::ui
