#include "mapwindow/ui/malowanie_panelu.h"

#include <QPainter>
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

void NamalujPanel(QImage& obraz, TOknoMapy& okno, int n) {
  const TModelOkna& model = okno.Model();
  const int m = model.MapyCwiartek[size_t(n)];
  if (!okno.MaDokument() || m < 1 || m > 33) {
    obraz.fill(Qt::white);
    return;
  }
  TQuadroDoc& doc = okno.Doc();
  const std::string uwaga = doc.UwagaBrakuDanych(m);
  if (!uwaga.empty()) {
    RysujUwage(obraz, QString::fromStdString(uwaga));
    return;
  }
  TMapsObj& stos = doc.Mapy[size_t(m)];
  // While the differences are shown the panel draws the difference map.
  TMapsObj* rysowany = &stos;
  TPorownanieOkna& porownanie = okno.Porownanie();
  if (porownanie.PokazujeRoznice()) {
    TMapyRoznic* mapy = porownanie.Mapy();
    rysowany = mapy ? mapy->Stos(m, porownanie.Tryb()) : nullptr;
    if (!rysowany) {
      RysujUwage(obraz, QString::fromStdString(TekstPorownania(mapy ? tekst::BrakDanychPorownania
                                                                    : tekst::ObliczeniaOdniesienia)));
      return;
    }
  }
  UstawieniaPanelu u;
  u.rodzajMapy = m;
  u.czySiatka50 = doc.CzySiatka50();
  u.trybMonitoringu = model.TrybMonitoringu == 1;
  QSvgRenderer* obrazStacji = okno.ObrazStacji();
  if (u.trybMonitoringu && m >= 26 && m <= 29) {
    // The station picture takes the concentration panels of the monitoring
    // mode; without it their maps are drawn.
    const bool izolinie = model.TrybSzczegolow == 5 || (model.TrybSzczegolow == 0 && n == 3);
    if (izolinie && obrazStacji) {
      RysujObrazStacji(obraz, *obrazStacji);
      return;
    }
    if (!obrazStacji) u.trybMonitoringu = false;
  }
  if (TGlowneOkno* f = GlowneOkno())
    if (QToolButton* b = f->Przycisk("SBOutline")) u.obrysy = b->isChecked();
  RysujPanel(obraz, *rysowany, stos.katalog(), u);
  // The pointer's point and the zoom are read in the view drawn.
  if (rysowany != &stos) stos.Widok = rysowany->Widok;
}

}  // namespace tervo::ui
