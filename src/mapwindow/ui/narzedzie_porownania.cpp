#include "mapwindow/ui/narzedzie_porownania.h"

#include <QLineEdit>

#include "mapwindow/teksty_porownania.h"
#include "mapwindow/ui/liczby_porownania.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/panel_mapy.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "mapwindow/wskazanie_roznicy.h"
#include "shell/ui/glowne_okno.h"

namespace tervo::ui {

namespace {

QString T(int n) { return QString::fromStdString(TekstPorownania(n)); }

struct TTeksty {
  QString krotki, pelny;
};

// A difference of the map's values: "Δ +2,2 | 12,3 / 10,1".
TTeksty roznica(const TWskazanieRoznicy& w, const TPorownanieOkna& p) {
  const TOdczytRoznicy& o = w.Odczyt;
  const QString j = w.Jednostka.empty() ? QString() : QStringLiteral(" ") + QString::fromStdString(w.Jednostka);
  const bool proc = p.Tryb() == TTrybRoznicy::Procent;
  TTeksty t;
  // The difference first: the box is narrow.
  t.krotki = (proc ? QStringLiteral("Δ% ") + LiczbaPorownania(o.DeltaProc, true)
                   : QStringLiteral("Δ ") + LiczbaPorownania(o.Delta, true)) +
             QStringLiteral(" | ") + LiczbaPorownania(o.Wartosc) + QStringLiteral(" / ") +
             LiczbaPorownania(o.Odniesienie);
  t.pelny = T(tekst::Wartosc) + QStringLiteral(": ") + LiczbaPorownania(o.Wartosc) + j + QStringLiteral("\n") +
            T(tekst::Odniesienie) + QStringLiteral(" (") + QString::fromStdString(p.NazwaOdniesienia()) +
            QStringLiteral("): ") + LiczbaPorownania(o.Odniesienie) + j + QStringLiteral("\nΔ: ") +
            LiczbaPorownania(o.Delta, true) + j + QStringLiteral("\nΔ%: ") + LiczbaPorownania(o.DeltaProc, true) +
            QStringLiteral("%");
  return t;
}

// The transition map: the object's transition, and for a unit or a 50 km
// cell the share of its critical-load area in each transition.
TTeksty przejscie(const TWskazanieRoznicy& w) {
  static constexpr int nazwy[IlePrzejsc] = {tekst::Przestaje, tekst::StajeSie, tekst::NadalPrzekroczony,
                                            tekst::NadalChroniony};
  const TOdczytRoznicy& o = w.Odczyt;
  TTeksty t;
  if (o.Przejscie >= 1 && o.Przejscie <= IlePrzejsc) t.krotki = T(nazwy[o.Przejscie - 1]);
  t.pelny = t.krotki;
  if (!o.ZPolami) return t;
  double razem = 0;
  for (double x : o.PolePrzejsc) razem += x;
  t.pelny.clear();
  for (int i = 0; i < IlePrzejsc; ++i) {
    const double pole = o.PolePrzejsc[size_t(i)];
    if (!t.pelny.isEmpty()) t.pelny += QStringLiteral("\n");
    t.pelny += T(nazwy[i]) + QStringLiteral(": ") + LiczbaPorownania(razem > 0 ? 100.0 * pole / razem : NoDataValue) +
               QStringLiteral("% (") + LiczbaPorownania(pole) + QStringLiteral(" km2)");
  }
  return t;
}

}  // namespace

bool TNarzedziePorownania::Wlaczone() const { return okno_.Porownanie().JestPorownanie(); }

void TNarzedziePorownania::Ruch(int n, QPoint xy) {
  TGlowneOkno* f = GlowneOkno();
  TPanelMapy* panel = okno_.PaintBox(n);
  panel->setToolTip({});
  // Nothing is read of a window in the middle of a calculation.
  TMapyRoznic* mapy = okno_.Zajety() ? nullptr : okno_.Porownanie().Mapy();
  if (f == nullptr || mapy == nullptr) return;
  f->Edit2()->setToolTip({});
  const TModelOkna& model = okno_.Model();
  const int m = model.MapyCwiartek[size_t(n)];
  // The station picture of the monitoring data has no map under it.
  if (model.TrybMonitoringu == 1 && (model.TrybSzczegolow == 5 || (model.TrybSzczegolow == 0 && n == 3))) return;
  const PunktMapy p = okno_.GetWsp(n, xy.x(), xy.y());
  const TWskazanieRoznicy w = WskazanieRoznicy(*mapy, okno_.Doc(), m, p.X, p.Y, okno_.Porownanie().Tryb());
  if (!w.Odczyt.Jest) return;
  const TTeksty t = MapaPrzejsc(m) ? przejscie(w) : roznica(w, okno_.Porownanie());
  f->Edit2()->setText(t.krotki);
  f->Edit2()->setCursorPosition(0);
  f->Edit2()->setToolTip(t.pelny);
  panel->setToolTip(t.pelny);
}

void TNarzedziePorownania::Opuszczenie(int n) {
  okno_.PaintBox(n)->setToolTip({});
  if (TGlowneOkno* f = GlowneOkno()) f->Edit2()->setToolTip({});
}

}  // namespace tervo::ui
