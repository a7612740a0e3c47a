#include "mapwindow/ui/narzedzie_wskazywania.h"

#include <QLineEdit>
#include <QToolButton>
#include <utility>

#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/wskazywanie.h"
#include "shell/ui/glowne_okno.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void TNarzedzieWskazywania::Ruch(int n, QPoint xy) {
  TGlowneOkno* f = GlowneOkno();
  if (f == nullptr) return;
  if (!okno_.MaDokument() || okno_.Zajety()) {
    f->Edit1()->clear();
    f->Edit2()->clear();
    return;
  }
  TUkladWsp uklad = TUkladWsp::Geograficzny;
  const std::pair<const char*, TUkladWsp> przyciski[] = {
      {"SpeedButtonEMEP", TUkladWsp::Emep}, {"SpeedButtonCCE", TUkladWsp::Cce}, {"SpeedButtonADM", TUkladWsp::Admin}};
  for (const auto& [nazwa, u] : przyciski)
    if (const QToolButton* b = f->Przycisk(nazwa); b && b->isChecked()) uklad = u;
  const PunktMapy p = okno_.GetWsp(n, xy.x(), xy.y());
  const TModelOkna& model = okno_.Model();
  const TOdczytPunktu o =
      tervo::WspOnMap(okno_.Doc(), n, model.MapyCwiartek[size_t(n)], model.TrybSzczegolow, p.X, p.Y, uklad);
  f->Edit1()->setText(Q(o.Punkt));
  f->Edit1()->setCursorPosition(0);
  f->Edit1()->setToolTip(Q(o.Punkt));
  f->Edit2()->setText(Q(o.Wartosc));
}

void TNarzedzieWskazywania::Opuszczenie(int) {
  // Off the map the boxes show nothing rather than the last point.
  if (TGlowneOkno* f = GlowneOkno()) {
    f->Edit1()->clear();
    f->Edit2()->clear();
  }
}

}  // namespace tervo::ui
