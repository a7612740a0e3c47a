#include "mainwindow/ui/mapa_do_pliku.h"

#include <QPainter>
#include <algorithm>

#include "maps/ui/rysuj_mape.h"
#include "maps/ui/wybor_pliku.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/ui/malowanie_panelu.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/panel_mapy.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "report/teksty_raportu.h"
#include "report/warstwy_wynikow.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

double proporcja(TOknoMapy& okno, int n) {
  const TPanelMapy* p = okno.PaintBox(n);
  return p && p->width() > 0 && p->height() > 0 ? double(p->height()) / p->width() : 1 / 1.65;
}

// The panel's compared layer drawn with its differences, on a copy of its
// stack that keeps the panel's zoom.
bool mapaRoznicy(TMapaDruku& d, TOknoMapy& okno, const TWarstwaWyniku& w, const TPorownanieDoPliku& p) {
  if (!p.Porownanie || !w.Roznica) return false;
  const bool proc = p.Tryb == TTrybRoznicy::Procent;
  const std::vector<double>& v = proc ? w.Roznica->DeltaProc : w.Roznica->Delta;
  const TModKolorVar* wlasna = p.Legenda ? p.Legenda(w.Rodzaj) : nullptr;
  const TModKolorVar leg = wlasna ? *wlasna : LegendaRoznicy(v, proc ? "[%]" : w.Jednostka);
  const TMapsObj& stos = okno.Doc().Mapy[size_t(w.Rodzaj)];
  std::shared_ptr<TMapsObj> kopia = StosWartosci(stos, w.Slot, v, leg);
  kopia->Zasieg = stos.Zasieg;
  d.Tytul = Q(TekstRaportu(TTekstRaportu::TytulRoznicy, {w.Tytul, p.Porownanie->A().ScenariuszOkna.NazwaScenariusza,
                                                          p.Porownanie->B().ScenariuszOkna.NazwaScenariusza})) +
            (proc ? QStringLiteral(" [%]") : QString());
  std::vector<double> udzialy;
  const TKlasyWarstwy k = KlasyWarstwy(leg, v);
  for (int i = 1; i <= leg.Ilosc; ++i) udzialy.push_back(k.Udzial(i));
  d.Legenda = LegendaDruku(leg, EtykietyRoznicy(leg), udzialy);
  UstawieniaPanelu u;
  u.rodzajMapy = w.Rodzaj;
  u.czySiatka50 = okno.Doc().CzySiatka50();
  d.Rysuj = [kopia, u](QPainter& pt, int x, int y) { RysujStos(pt, x, y, *kopia, kopia->katalog(), u); };
  return true;
}

}  // namespace

TPorownanieDoPliku PorownanieDoPliku(TOknoMapy& okno) {
  TPorownanieOkna& p = okno.Porownanie();
  if (!p.PokazujeRoznice() || !p.Porownanie()) return {};
  const TTrybRoznicy tryb = p.Tryb();
  return {p.Porownanie(), tryb, [&p, tryb](int rodzaj) -> const TModKolorVar* {
            TMapyRoznic* mapy = p.Mapy();
            return mapy ? mapy->Legenda(rodzaj, tryb) : nullptr;
          }};
}

TMapaDruku MapaPanelu(TOknoMapy& okno, int n, const TPorownanieDoPliku& porownanie) {
  TMapaDruku d;
  d.Proporcja = proporcja(okno, n);
  d.Rysuj = [&okno, n](QPainter& p, int w, int h) { NamalujPanel(p, w, h, okno, n); };
  if (!okno.MaDokument()) return d;
  const TQuadroDoc& doc = okno.Doc();
  const int m = okno.Model().MapyCwiartek[size_t(n)];
  d.Tytul = Q(doc.TytulPanelu(m));
  const auto warstwy = WarstwyWynikow(doc, {m}, porownanie.Porownanie);
  if (warstwy.empty()) return d;  // a note instead of the map: no legend
  const TWarstwaWyniku& w = warstwy.front();
  d.Siatka1km = MaSiatke1km(doc.Mapy[size_t(m)]);
  if (mapaRoznicy(d, okno, w, porownanie)) return d;
  d.Legenda = LegendaDruku(w);
  return d;
}

TArkuszMap ArkuszOkna(TOknoMapy& okno, int n, const TPorownanieDoPliku& porownanie) {
  TArkuszMap a;
  if (n >= 1 && n <= 4) {
    a.Mapy.push_back(MapaPanelu(okno, n, porownanie));
  } else {
    // The panels the view shows, in the order of their numbers.
    const auto uklad = okno.Model().UkladPaneli(1000, 800);
    for (int k = 1; k <= 4; ++k)
      if (uklad[size_t(k)].widoczny && okno.Model().MapyCwiartek[size_t(k)] != 0)
        a.Mapy.push_back(MapaPanelu(okno, k, porownanie));
    a.Kolumny = a.Mapy.size() > 1 ? 2 : 1;
  }
  if (okno.MaDokument()) {
    const TRecSce& s = okno.Doc().ScenariuszOkna;
    a.Tytul = Q(s.NazwaScenariusza);
    a.Stopka = Q(OpisWynikow(okno.Doc(), porownanie.Porownanie));
  }
  return a;
}

void ZapiszMapeOkna(TOknoMapy& okno, int n, const std::filesystem::path& plik, const TPorownanieDoPliku& porownanie) {
  ZapiszArkusz(ArkuszOkna(okno, n, porownanie), plik);
}

void ZapiszMapeClick(TOknoMapy& okno, bool widok, const TPorownanieDoPliku& porownanie) {
  if (!okno.MaDokument()) return;
  const int n = widok ? 0 : std::max(1, okno.Model().WybranaCwiartka);
  const TQuadroDoc& doc = okno.Doc();
  // The proposed name: the scenario and the panel's layer, or "widok".
  QString nazwa = Q(doc.ScenariuszOkna.NazwaScenariusza) + QLatin1Char('_');
  const auto warstwy = n > 0 ? WarstwyWynikow(doc, {okno.Model().MapyCwiartek[size_t(n)]}) : std::vector<TWarstwaWyniku>{};
  nazwa += warstwy.empty() ? QStringLiteral("widok") : Q(warstwy.front().Nazwa);
  const auto plik = WybierzPlik(&okno.Widget(), Q(TekstRaportu(widok ? TTekstRaportu::ZapiszWidok : TTekstRaportu::ZapiszMape)),
                                {Q(TekstRaportu(TTekstRaportu::FiltrSvg)), Q(TekstRaportu(TTekstRaportu::FiltrPdf))}, true,
                                nazwa + QStringLiteral(".svg"));
  if (!plik) return;
  std::filesystem::path cel = Sciezka(plik->plik);
  // A name without the filter's extension gets it.
  if (!FormatMapy(cel)) cel += plik->filtr == 2 ? ".pdf" : ".svg";
  okno.Wykonaj([&] {
    ZapiszMapeOkna(okno, n, cel, porownanie);
    Komunikat(TRodzajKomunikatu::Informacja, Q(TekstRaportu(TTekstRaportu::ZapisanoMape, {cel.string()})), &okno.Widget());
  });
}

}  // namespace tervo::ui
