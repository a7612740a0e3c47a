#include "maps/ui/rysuj_mape.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <climits>
#include <cstdint>

#include "maps/katalog.h"
#include "maps/mdl.h"
#include "maps/ui/wypelnij_siatke.h"
#include "platform/busy.h"

namespace tervo {

namespace {

bool jestSeparator(const TPunkt& p) { return p.X == SeparatorCzesci.X && p.Y == SeparatorCzesci.Y; }

bool maWlasneKolory(const std::vector<TParaKolorow>& kolory) { return !kolory.empty() && kolory[0].Pen != -1; }

// The hourglass while a layer is drawn, when there is a screen to show it on.
class Klepsydra {
public:
  Klepsydra() : jest_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (jest_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~Klepsydra() {
    if (jest_) QGuiApplication::restoreOverrideCursor();
  }
  Klepsydra(const Klepsydra&) = delete;
  Klepsydra& operator=(const Klepsydra&) = delete;

private:
  bool jest_;
};

// Sets pen and brush only when they change: neighbouring objects mostly share
// their colours, and a new QPen or QBrush for each of 88,383 cells costs more
// than the cell.
class Pedzle {
public:
  explicit Pedzle(QPainter& p) : p_(p) {}
  void pioro(int32_t kolor) {
    if (stanPiora_ == Kolor && kolor == pioro_) return;
    QPen pen(KolorQt(kolor));
    pen.setWidth(1);
    pen.setCosmetic(true);
    p_.setPen(pen);
    pioro_ = kolor;
    stanPiora_ = Kolor;
  }
  void bezPiora() {
    if (stanPiora_ == Brak) return;
    p_.setPen(Qt::NoPen);
    stanPiora_ = Brak;
  }
  void pedzel(int32_t kolor) {
    if (stanPedzla_ == Kolor && kolor == pedzel_) return;
    p_.setBrush(QBrush(KolorQt(kolor), Qt::SolidPattern));
    pedzel_ = kolor;
    stanPedzla_ = Kolor;
  }
  void bezPedzla() {
    if (stanPedzla_ == Brak) return;
    p_.setBrush(Qt::NoBrush);
    stanPedzla_ = Brak;
  }

private:
  enum Stan { Nieznany, Kolor, Brak };
  QPainter& p_;
  int32_t pioro_ = 0, pedzel_ = 0;
  Stan stanPiora_ = Nieznany, stanPedzla_ = Nieznany;
};

int32_t pioroLinii(int32_t pen) { return pen < 0 ? clBlack : pen; }

// The 1 km grid filled straight into the painter's image, when the painter
// draws onto a 32-bit image untransformed and unclipped; false otherwise
// (the polygons are drawn then).
bool wypelnijSiatke(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy, const std::vector<TParaKolorow>& kolory,
                    const TZasieg& zasieg) {
  QPaintDevice* d = p.device();
  if (!d || d->devType() != QInternal::Image || !p.transform().isIdentity() || p.hasClipping()) return false;
  auto* obraz = static_cast<QImage*>(d);
  if (!MoznaWypelnicBezposrednio(*obraz) || obraz->width() != szerokosc || obraz->height() != wysokosc) return false;
  WypelnijSiatke(*obraz, mapa, nrMapy, kolory, zasieg);
  return true;
}

// The painter writes a vector file (SVG, PDF, a picture) rather than pixels.
bool wektorowo(QPainter& p) {
  const QPaintEngine* e = p.paintEngine();
  return e && (e->type() == QPaintEngine::SVG || e->type() == QPaintEngine::Pdf || e->type() == QPaintEngine::Picture);
}

// The 1 km grid, unoutlined, into a vector file: the cells of one colour
// as one shape of many parts, so 88,383 cells make a few shapes, not 88,383
// (the file a fifth of the size, written in a fraction of the time). The
// cells of the grid do not overlap, so the order of drawing does not matter.
void rysujKomorki(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy,
                  const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg) {
  const TTransformacja t(szerokosc, wysokosc, zasieg);
  const bool wlasne = maWlasneKolory(kolory);
  std::vector<std::pair<int32_t, QPainterPath>> ksztalty;  // in the order the colours first come
  QPolygonF czesc;
  for (int i = 1; i <= mapa.liczbaObiektow(); ++i) {
    const int32_t brush = wlasne ? PedzelObiektu(&kolory[std::size_t(i) - 1], nrMapy) : KolorPalety(nrMapy);
    if (brush == BrakKoloru) continue;
    auto k = std::find_if(ksztalty.begin(), ksztalty.end(), [brush](const auto& x) { return x.first == brush; });
    if (k == ksztalty.end()) k = ksztalty.insert(ksztalty.end(), {brush, QPainterPath()});
    czesc.clear();
    for (const TPunkt& pt : mapa.Punkty(i)) {
      if (jestSeparator(pt)) {
        if (!czesc.isEmpty()) k->second.addPolygon(czesc);
        czesc.clear();
        continue;
      }
      czesc.append(QPointF(t.px(pt.X), t.py(pt.Y)));
    }
    if (!czesc.isEmpty()) k->second.addPolygon(czesc);
  }
  p.setPen(Qt::NoPen);
  for (auto& [kolor, ksztalt] : ksztalty) {
    ksztalt.setFillRule(Qt::WindingFill);
    p.setBrush(QBrush(KolorQt(kolor), Qt::SolidPattern));
    p.drawPath(ksztalt);
  }
}

}  // namespace

void RysujPunkty(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy,
                 const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg) {
  const TTransformacja t(szerokosc, wysokosc, zasieg);
  const int r = PromienDlaSzerokosci(szerokosc);
  const bool wlasne = maWlasneKolory(kolory);
  const int n = mapa.liczbaObiektow();
  Pedzle pedzle(p);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 1; i <= n; ++i) {
    const auto punkty = mapa.Punkty(i);
    if (punkty.empty()) continue;
    if (!wlasne) {
      pedzle.pioro(KolorPalety(nrMapy));
      pedzle.pedzel(KolorPalety(nrMapy));
    } else {
      const TParaKolorow& k = kolory[std::size_t(i) - 1];
      if (k.Brush < 0 && k.Brush != BrakKoloru) {
        pedzle.pioro(pioroLinii(k.Pen));
        pedzle.pedzel(KolorZaznaczenia);
      } else {
        pedzle.pioro(clNavy);
        pedzle.pedzel(clBlue);
      }
    }
    const int px = t.px(punkty[0].X), py = t.py(punkty[0].Y);
    p.drawEllipse(QRect(px - r, py - r, 2 * r, 2 * r));
  }
}

void RysujLinie(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa,
                const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg, bool zamykaj) {
  const TTransformacja t(szerokosc, wysokosc, zasieg);
  const bool wlasne = maWlasneKolory(kolory);
  const int n = mapa.liczbaObiektow();
  Pedzle pedzle(p);
  pedzle.bezPedzla();
  p.setRenderHint(QPainter::Antialiasing, false);
  std::vector<QPoint> czesc;
  czesc.reserve(1024);
  auto rysujCzesc = [&] {
    if (czesc.size() >= 2) p.drawPolyline(czesc.data(), int(czesc.size()));
    czesc.clear();
  };
  for (int i = 1; i <= n; ++i) {
    const auto punkty = mapa.Punkty(i);
    if (punkty.empty()) continue;
    pedzle.pioro(wlasne ? pioroLinii(kolory[std::size_t(i) - 1].Pen) : clBlack);
    czesc.clear();
    for (const TPunkt& pt : punkty) {
      if (jestSeparator(pt)) {
        rysujCzesc();
        continue;
      }
      czesc.emplace_back(t.px(pt.X), t.py(pt.Y));
    }
    // Only the last part is closed; when the object ends with separators its
    // last part is empty and nothing is closed.
    if (zamykaj && czesc.size() >= 2 && czesc.front() != czesc.back()) czesc.push_back(czesc.front());
    rysujCzesc();
  }
}

void RysujWielokaty(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy,
                    const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg, bool obrys) {
  const TTransformacja t(szerokosc, wysokosc, zasieg);
  const bool wlasne = maWlasneKolory(kolory);
  const int n = mapa.liczbaObiektow();
  Pedzle pedzle(p);
  p.setRenderHint(QPainter::Antialiasing, false);
  // One work area for the whole layer (the object's points, where each part
  // starts); a part longer than it grows it.
  std::vector<QPoint> obiekt;
  std::vector<int> poczatki;
  obiekt.reserve(20000);
  for (int i = 1; i <= n; ++i) {
    const auto punkty = mapa.Punkty(i);
    if (punkty.empty()) continue;
    int32_t pen = clBlack, brush = KolorPalety(nrMapy);
    if (wlasne) {
      const TParaKolorow& k = kolory[std::size_t(i) - 1];
      pen = pioroLinii(k.Pen);
      brush = PedzelObiektu(&k, nrMapy);
    }
    const bool wypelnij = brush != BrakKoloru;
    if (!wypelnij && !obrys) continue;
    obiekt.clear();
    poczatki.clear();
    poczatki.push_back(0);
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const TPunkt& pt : punkty) {
      if (jestSeparator(pt)) {
        poczatki.push_back(int(obiekt.size()));
        continue;
      }
      const QPoint q(t.px(pt.X), t.py(pt.Y));
      x0 = std::min(x0, q.x());
      x1 = std::max(x1, q.x());
      y0 = std::min(y0, q.y());
      y1 = std::max(y1, q.y());
      obiekt.push_back(q);
    }
    poczatki.push_back(int(obiekt.size()));
    // A filled object smaller than 4 x 4 pixels is drawn without its
    // outline, which would otherwise cover its colour (municipalities of a
    // small window would be black blobs).
    // (In 64 bits: an object without points leaves x1 < x0 at the int limits.)
    const bool malutki = wypelnij && int64_t(x1) - x0 < 4 && int64_t(y1) - y0 < 4;
    // Without its black outline a filled object is edged in its own colour:
    // the fill alone leaves white hairlines where neighbours meet.
    if (obrys && !malutki)
      pedzle.pioro(pen);
    else if (wypelnij)
      pedzle.pioro(brush == BrakKoloru ? clWhite : brush);
    else
      pedzle.bezPiora();
    if (wypelnij)
      pedzle.pedzel(brush);
    else
      pedzle.bezPedzla();
    for (size_t c = 0; c + 1 < poczatki.size(); ++c) {
      const int a = poczatki[c], b = poczatki[c + 1];
      if (b > a) p.drawPolygon(obiekt.data() + a, b - a, Qt::OddEvenFill);
    }
  }
}

void RysujWarstwe(QPainter& p, int szerokosc, int wysokosc, const TMapa& mapa, int nrMapy,
                  const std::vector<TParaKolorow>& kolory, const TZasieg& zasieg, int tryb, bool obrys) {
  if (mapa.liczbaObiektow() == 0) return;
  // Colours are indexed by object; a layer with its own colours has one pair
  // for each object of its map.
  if (maWlasneKolory(kolory) && kolory.size() < std::size_t(mapa.liczbaObiektow())) return;
  const Klepsydra klepsydra;
  switch (mapa.typ()) {
    case 1:
      RysujPunkty(p, szerokosc, wysokosc, mapa, nrMapy, kolory, zasieg);
      break;
    case 3:
      RysujLinie(p, szerokosc, wysokosc, mapa, kolory, zasieg, false);
      break;
    case 5:
      if (tryb == 0)
        RysujLinie(p, szerokosc, wysokosc, mapa, kolory, zasieg, true);
      else if (tryb == 1 && !obrys && CzySiatka1km(mapa.Nazwa) && wypelnijSiatke(p, szerokosc, wysokosc, mapa, nrMapy, kolory, zasieg))
        break;
      else if (tryb == 1 && !obrys && CzySiatka1km(mapa.Nazwa) && wektorowo(p))
        rysujKomorki(p, szerokosc, wysokosc, mapa, nrMapy, kolory, zasieg);
      else if (tryb == 1)
        RysujWielokaty(p, szerokosc, wysokosc, mapa, nrMapy, kolory, zasieg, obrys);
      break;
    default:
      break;
  }
}

void RysujKrzyz(QPainter& p, int szerokosc, int wysokosc) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(0, 0, szerokosc, wysokosc), Qt::white);
  QPen pen(KolorQt(clSilver));
  pen.setWidth(3);
  p.setPen(pen);
  p.drawLine(0, 0, szerokosc, wysokosc);
  p.drawLine(0, wysokosc, szerokosc, 0);
}

void RysujStos(QPainter& p, int szerokosc, int wysokosc, TMapsObj& stos, const TKatalogMap& katalog,
               const UstawieniaPanelu& u) {
  p.fillRect(QRect(0, 0, szerokosc, wysokosc), Qt::white);
  p.setPen(QPen(Qt::black, 1));
  stos.Widok = stos.Zasieg;
  if (!stos.JestMapa) return;
  DopasujWidok(szerokosc, wysokosc, stos.Widok);
  // Filled layers first, then lines and outlines (the outline of Poland or a
  // division overlay), then points (the SPO points): an overlay laid in
  // any slot shows over the filled maps, and points over both.
  for (int rzut = 0; rzut < 3; ++rzut)
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
      const int nr = stos.NrMapy(s);
      if (nr == 0 || nr > TKatalogMap::Rozmiar || !stos.Widoczna(s)) continue;
      if (PominWarstwe(stos, s, u)) continue;
      const TMapa& mapa = katalog[nr];
      if (!mapa.Zajety) continue;
      const int r = mapa.typ() == 1 ? 2 : mapa.typ() == 5 && stos.Tryb(s) == 1 ? 0 : 1;
      if (r != rzut) continue;
      RysujWarstwe(p, szerokosc, wysokosc, mapa, nr, stos.Kolory(s), stos.Widok, stos.Tryb(s),
                   ObrysWarstwy(stos, s, u));
    }
}

void RysujPanel(QImage& obraz, TMapsObj& stos, const TKatalogMap& katalog, const UstawieniaPanelu& u,
                const std::function<void(const QImage&)>& pokazKrzyz) {
  const int W = obraz.width(), H = obraz.height();
  {
    QPainter p(&obraz);
    RysujKrzyz(p, W, H);
  }
  if (pokazKrzyz) pokazKrzyz(obraz);
  {
    QPainter p(&obraz);
    RysujStos(p, W, H, stos, katalog, u);
  }
  // The painter is closed before the tick, which may let pending events run.
  KrokObliczen();
}

void RysujRamke(QPainter& p, int szerokosc, int wysokosc, bool wybrany, bool szczegoly) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  const QRect r(0, 0, szerokosc - 1, wysokosc - 1);
  QPen pen(KolorQt(wybrany ? clRed : clWhite));
  pen.setWidth(4);
  p.setPen(pen);
  p.drawRect(r);
  if (!wybrany && szczegoly) {
    pen.setColor(KolorQt(clBlue));
    pen.setWidth(3);
    p.setPen(pen);
    p.drawRect(r);
  }
  p.setPen(QPen(Qt::black, 1));
}

}  // namespace tervo
