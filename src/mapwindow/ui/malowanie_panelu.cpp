#include "mapwindow/ui/malowanie_panelu.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include "maps/ui/rysuj_mape.h"
#include "mapwindow/teksty_porownania.h"
#include "mapwindow/ui/obraz_stacji.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "shell/ui/czcionka.h"
#include "shell/ui/glowne_okno.h"

namespace tervo::ui {

void RysujUwage(QImage& obraz, const QString& uwaga, bool wSrodku) {
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  p.setFont(Czcionka(13));
  p.setPen(QColor(80, 80, 80));
  const QRect r = obraz.rect().adjusted(8, 8, -8, -8);
  p.drawText(r, Qt::TextWordWrap | (wSrodku ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop), uwaga);
}

namespace {

// What panel n shows: nothing, a note instead of its map, the station
// picture of the monitoring mode, or its map.
struct TTrescPanelu {
  enum { Nic, Uwaga, Stacje, Mapa } co = Nic;
  QString uwaga;
  QSvgRenderer* stacje = nullptr;
  TMapsObj* stos = nullptr;    // the layer stack drawn: the map's, or its difference map
  TMapsObj* glowny = nullptr;  // the map's own stack (its catalogue, its view)
  UstawieniaPanelu u;
};

TTrescPanelu trescPanelu(TOknoMapy& okno, int n) {
  TTrescPanelu t;
  const TModelOkna& model = okno.Model();
  const int m = model.MapyCwiartek[size_t(n)];
  if (!okno.MaDokument() || m < 1 || m > 33) return t;
  TQuadroDoc& doc = okno.Doc();
  const std::string uwaga = doc.UwagaBrakuDanych(m);
  if (!uwaga.empty()) {
    t.co = TTrescPanelu::Uwaga;
    t.uwaga = QString::fromStdString(uwaga);
    return t;
  }
  TMapsObj& stos = doc.Mapy[size_t(m)];
  t.glowny = &stos;
  t.stos = &stos;
  // While the differences are shown the panel draws the difference map.
  TPorownanieOkna& porownanie = okno.Porownanie();
  if (porownanie.PokazujeRoznice()) {
    TMapyRoznic* mapy = porownanie.Mapy();
    t.stos = mapy ? mapy->Stos(m, porownanie.Tryb()) : nullptr;
    if (!t.stos) {
      t.co = TTrescPanelu::Uwaga;
      t.uwaga = QString::fromStdString(
          TekstPorownania(mapy ? tekst::BrakDanychPorownania : tekst::ObliczeniaOdniesienia));
      return t;
    }
  }
  t.u.rodzajMapy = m;
  t.u.czySiatka50 = doc.CzySiatka50();
  t.u.trybMonitoringu = model.TrybMonitoringu == 1;
  QSvgRenderer* obrazStacji = okno.ObrazStacji();
  if (t.u.trybMonitoringu && m >= 26 && m <= 29) {
    // The station picture takes the concentration panels of the monitoring
    // mode; without it their maps are drawn.
    const bool izolinie = model.TrybSzczegolow == 5 || (model.TrybSzczegolow == 0 && n == 3);
    if (izolinie && obrazStacji) {
      t.co = TTrescPanelu::Stacje;
      t.stacje = obrazStacji;
      return t;
    }
    if (!obrazStacji) t.u.trybMonitoringu = false;
  }
  if (TGlowneOkno* f = GlowneOkno())
    if (QToolButton* b = f->Przycisk("SBOutline")) t.u.obrysy = b->isChecked();
  t.co = TTrescPanelu::Mapa;
  return t;
}

}  // namespace

void NamalujPanel(QImage& obraz, TOknoMapy& okno, int n) {
  const TTrescPanelu t = trescPanelu(okno, n);
  switch (t.co) {
    case TTrescPanelu::Nic: obraz.fill(Qt::white); return;
    case TTrescPanelu::Uwaga: RysujUwage(obraz, t.uwaga); return;
    case TTrescPanelu::Stacje: RysujObrazStacji(obraz, *t.stacje); return;
    case TTrescPanelu::Mapa:
      RysujPanel(obraz, *t.stos, t.glowny->katalog(), t.u);
      // The pointer's point and the zoom are read in the view drawn.
      if (t.stos != t.glowny) t.glowny->Widok = t.stos->Widok;
      return;
  }
}

void NamalujPanel(QPainter& p, int w, int h, TOknoMapy& okno, int n) {
  const TTrescPanelu t = trescPanelu(okno, n);
  p.fillRect(QRect(0, 0, w, h), Qt::white);
  if (t.co == TTrescPanelu::Uwaga) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9);
    p.setFont(f);
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRect(0, 0, w, h), Qt::TextWordWrap | Qt::AlignCenter, t.uwaga);
  } else if (t.co == TTrescPanelu::Stacje) {
    t.stacje->render(&p, QRectF(0, 0, w, h));
  } else if (t.co == TTrescPanelu::Mapa) {
    const TZasieg widok = t.stos->Widok;
    RysujStos(p, w, h, *t.stos, t.glowny->katalog(), t.u);
    t.stos->Widok = widok;
  }
}

}  // namespace tervo::ui
