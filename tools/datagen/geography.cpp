// Builds the geography of the delivered data set: the EMEP grids, the forest
// cells of the critical-load grid, the administrative divisions, the European
// countries, the monitoring points and the pointer lattice. Real boundaries come
// from the Natural Earth files in data-src/; everything below the voivodeships is
// derived here, deterministically (no random state, fixed iteration orders).
#include "geography.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <tuple>

#include "geo_check.h"
#include "geo_geos.h"
#include "geo_grid.h"
#include "geo_names.h"
#include "geo_podzial.h"
#include "platform/error.h"

namespace tervo::datagen {

// A synthetic municipality code in the official form of TERYT: the real
// code of the voivodeship (2 digits), the district's number in it and the
// municipality's number in the district (2 digits each), and the kind of
// municipality (1 urban, 2 rural, 3 urban-rural) from a hash of its id.
std::string KodTeryt(const std::string& wojewodztwo, int powiat, int gmina, int id) {
  if (wojewodztwo.size() != 2 || powiat < 1 || powiat > 99 || gmina < 1 || gmina > 99)
    throw Blad("Generator danych: gminy " + std::to_string(id) + " nie da się opisać kodem TERYT (powiat " +
               std::to_string(powiat) + ", gmina " + std::to_string(gmina) + ")");
  char b[8];
  std::snprintf(b, sizeof b, "%02d%02d%d", powiat, gmina, int((uint32_t(id) * 2654435761u >> 16) % 3) + 1);
  return wojewodztwo + b;
}

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int LiczbaKomorek1km = 88383;
constexpr int LiczbaPunktow148 = 148;
constexpr int LiczbaZlewni = 10;
constexpr int PolskaWEuropie = 40;  // object number of Poland in DATA\EUROPE

[[noreturn]] void zlaStruktura(const fs::path& plik, const json::exception& e) {
  throw Blad("Plik " + plik.string() + " ma niepoprawną strukturę GeoJSON: " + e.what());
}

json czytajJson(const fs::path& plik) {
  std::ifstream in(plik, std::ios::binary);
  if (!in) throw Blad("Nie można otworzyć pliku danych geograficznych " + plik.string());
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw Blad("Plik " + plik.string() + " nie jest poprawnym plikiem GeoJSON: " + e.what());
  }
}

// The polygons of a GeoJSON Polygon or MultiPolygon, in degrees (x = longitude).
std::vector<WielokatPlaski> czesciGeometrii(const json& geom, const fs::path& plik) {
  auto zle = [&](const std::string& co) { return Blad("Plik " + plik.string() + ": " + co); };
  if (!geom.is_object() || !geom.contains("type") || !geom.contains("coordinates"))
    throw zle("obiekt bez geometrii");
  const std::string typ = geom.at("type").get<std::string>();
  auto wielokat = [&](const json& rings) {
    WielokatPlaski w;
    for (const auto& ring : rings) {
      PierscienSiatki p;
      for (const auto& c : ring) {
        if (!c.is_array() || c.size() < 2 || !c[0].is_number() || !c[1].is_number())
          throw zle("współrzędna nie jest parą liczb");
        const double lon = c[0].get<double>(), lat = c[1].get<double>();
        if (!std::isfinite(lon) || !std::isfinite(lat) || lon < -180 || lon > 180 || lat < -90 || lat > 90)
          throw zle("współrzędna poza zakresem");
        p.push_back({lon, lat});
      }
      if (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
      if (p.size() < 3) throw zle("pierścień ma mniej niż trzy punkty");
      w.push_back(std::move(p));
    }
    if (w.empty()) throw zle("wielokąt bez pierścieni");
    return w;
  };
  std::vector<WielokatPlaski> wynik;
  if (typ == "Polygon") {
    wynik.push_back(wielokat(geom.at("coordinates")));
  } else if (typ == "MultiPolygon") {
    for (const auto& w : geom.at("coordinates")) wynik.push_back(wielokat(w));
  } else {
    throw zle("geometria typu " + typ + " zamiast wielokąta");
  }
  return wynik;
}

double poleProste(const PierscienSiatki& r) {
  double a = 0;
  for (size_t k = 0; k < r.size(); ++k) {
    const PunktSiatki& p = r[k];
    const PunktSiatki& q = r[(k + 1) % r.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2;
}

// A polygon that crosses the antimeridian (Russia) reaches, once clipped to the
// window, from the window's west edge to its east edge along a band that is not
// land. Its vertices on the west edge are such artefacts and are dropped; a ring
// left without area is dropped with them (and a polygon without its outer ring).
std::vector<WielokatPlaski> bezZawiniecia(const std::vector<WielokatPlaski>& czesci, double zachod, double wschod) {
  std::vector<WielokatPlaski> wynik;
  for (const auto& poly : czesci) {
    WielokatPlaski w;
    for (const auto& ring : poly) {
      double lo = std::numeric_limits<double>::max(), hi = -lo;
      for (const auto& p : ring) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
      PierscienSiatki r;
      if (lo <= zachod && hi >= wschod) {
        for (const auto& p : ring)
          if (p.x > zachod) r.push_back(p);
      } else {
        r = ring;
      }
      if (r.size() >= 3 && poleProste(r) > 1e-9) {
        w.push_back(std::move(r));
      } else if (w.empty()) {
        break;
      }
    }
    if (!w.empty()) wynik.push_back(std::move(w));
  }
  return wynik;
}

std::vector<WielokatPlaski> naSiatke(const std::vector<WielokatPlaski>& geo) {
  std::vector<WielokatPlaski> w = geo;
  for (auto& poly : w)
    for (auto& ring : poly)
      for (auto& p : ring) {
        const PunktSiatki s = GeoNaSiatke(p.x, p.y);
        p = s;
      }
  return w;
}

std::vector<PierscienSiatki> wszystkiePierscienie(const std::vector<WielokatPlaski>& w) {
  std::vector<PierscienSiatki> r;
  for (const auto& poly : w)
    for (const auto& ring : poly) r.push_back(ring);
  return r;
}

Wielokat wielokatGeo(const std::vector<WielokatPlaski>& w, bool zSiatki) {
  Wielokat wynik;
  for (const auto& poly : w)
    for (const auto& ring : poly) {
      Pierscien p;
      p.reserve(ring.size());
      for (const auto& s : ring) p.push_back(zSiatki ? SiatkaNaGeo(s.x, s.y) : TPunkt{s.x, s.y});
      wynik.czesci.push_back(std::move(p));
    }
  return wynik;
}

// Smooth value noise on the 1 km raster (coordinates in km): five octaves of
// bilinearly blended lattice values from an integer hash, so the mask is the
// same on every machine.
uint64_t mieszaj(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

double wartoscWezla(int ix, int iy, int oktawa) {
  const uint64_t h = mieszaj((static_cast<uint64_t>(static_cast<uint32_t>(ix)) << 32) ^
                             static_cast<uint32_t>(iy) ^ (static_cast<uint64_t>(oktawa) << 58));
  return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double szumLasu(double x, double y) {
  static constexpr double okresy[] = {64, 32, 16, 8, 4};
  static constexpr double wagi[] = {0.8, 1.0, 0.7, 0.4, 0.2};
  double s = 0;
  for (int o = 0; o < 5; ++o) {
    const double u = x / okresy[o], v = y / okresy[o];
    const double fu = std::floor(u), fv = std::floor(v);
    const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
    double tu = u - fu, tv = v - fv;
    tu = tu * tu * (3 - 2 * tu);
    tv = tv * tv * (3 - 2 * tv);
    const double a = wartoscWezla(iu, iv, o), b = wartoscWezla(iu + 1, iv, o);
    const double c = wartoscWezla(iu, iv + 1, o), d = wartoscWezla(iu + 1, iv + 1, o);
    s += wagi[o] * ((a * (1 - tu) + b * tu) * (1 - tv) + (c * (1 - tu) + d * tu) * tv);
  }
  return s;
}

// The places after which the ten named Polish emitters are called.
struct MiejsceEmitora {
  int nr;
  const char* miejsce;
  double lon, lat;
};
constexpr MiejsceEmitora MiejscaEmitorow[] = {
    {1, "Elektrownia Bełchatów", 19.3306, 51.2664},
    {2, "Elektrownia Dolna Odra (Szczecin)", 14.4647, 53.2063},
    {3, "Katowice", 19.0216, 50.2599},
    {4, "Gliwice", 18.6714, 50.2945},
    {5, "Rybnik", 18.5418, 50.0971},
    {6, "Konin", 18.2511, 52.2230},
    {7, "Kraków", 19.9366, 50.0614},
    {8, "Elektrownia Turów (Turoszów)", 14.9115, 50.9466},
    {9, "Warszawa", 21.0122, 52.2297},
    {10, "Grodzisk Mazowiecki (reg. warszawski)", 20.6320, 52.1093},
};

// Districts (with the cities that are districts) and municipalities per
// voivodeship, in TERYT order 02..32, as in the real division; only the counts
// are real, the shapes are derived.
constexpr int PowiatyWojewodztw[16] = {30, 23, 24, 14, 24, 22, 42, 12, 25, 17, 20, 36, 14, 21, 35, 21};
constexpr int GminyWojewodztw[16] = {169, 144, 213, 82, 177, 182, 314, 71, 160, 118, 123, 167, 102, 116, 226, 113};
// Published forest cover of the voivodeships (per cent of the area, rounded),
// in the same order. The 88,383 forest cells are shared in proportion to
// cover x area, so each voivodeship's share of forest lies within about two
// points of its real cover (the cells are fewer than the real forest).
constexpr int LesistoscWojewodztw[16] = {30, 23, 23, 49, 21, 29, 23, 26, 38, 31, 36, 32, 28, 31, 26, 35};

struct Budowa {
  const fs::path zrodla;
  Geos geos;
  Geografia g;
  Raster raster;
  std::vector<int32_t> wPolsce;     // raster: 1 inside the outline of Poland
  std::vector<int32_t> wojWielokat;  // raster: voivodeship whose polygon holds the centre
  std::vector<int32_t> woj, pow, gm;  // raster: units of every Polish cell
  std::vector<WielokatPlaski> polskaSiatka;
  std::vector<int> rasterKomorki1;   // raster index of every 1 km forest cell

  explicit Budowa(fs::path z) : zrodla(std::move(z)) {}

  int komorka50(int c, int r) const { return raster.kolumna50(c) * BlokY + raster.wiersz50(r) + 1; }

  void polskaIBlok() {
    const fs::path plik = zrodla / "poland_10m.geojson";
    const json j = czytajJson(plik);
    std::vector<WielokatPlaski> geo;
    try {
      if (!j.contains("features") || j.at("features").size() != 1)
        throw Blad("Plik " + plik.string() + " powinien zawierać jeden obiekt (zarys Polski)");
      geo = czesciGeometrii(j.at("features").at(0).at("geometry"), plik);
    } catch (const json::exception& e) {
      zlaStruktura(plik, e);
    }
    g.polska = wielokatGeo(geo, false);
    polskaSiatka = naSiatke(geo);

    int iMin = std::numeric_limits<int>::max(), iMax = std::numeric_limits<int>::min();
    int jMin = iMin, jMax = iMax;
    for (const auto& poly : polskaSiatka)
      for (const auto& ring : poly)
        for (const auto& p : ring) {
          iMin = std::min(iMin, ZaokraglenieEmep(p.x) + 35);
          iMax = std::max(iMax, ZaokraglenieEmep(p.x) + 35);
          jMin = std::min(jMin, ZaokraglenieEmep(p.y) + 11);
          jMax = std::max(jMax, ZaokraglenieEmep(p.y) + 11);
        }
    if (iMax - iMin + 1 > BlokX || jMax - jMin + 1 > BlokY)
      throw Blad("Plik " + plik.string() + ": zarys Polski nie mieści się w bloku 18 x 15 komórek EMEP 50 km");
    // The block starts at the first column and row that Poland reaches.
    raster.emepXMin = iMin;
    raster.emepYMin = jMin;
    raster.x0 = (iMin - 35) - 0.5;
    raster.y0 = (jMin - 11) - 0.5;
    g.emepXMin = iMin;
    g.emepYMin = jMin;
    wPolsce.assign(raster.rozmiar(), 0);
    WypelnijPierscienie(raster, wszystkiePierscienie(polskaSiatka), wPolsce, 1);
  }

  void siatka50() {
    // Objects ordered by EMEP_X, then EMEP_Y: object n = (column, row) of the block.
    std::vector<int> ile(BlokX * BlokY, 0);
    for (int r = 0; r < raster.ny; ++r)
      for (int c = 0; c < raster.nx; ++c)
        if (wPolsce[raster.indeks(c, r)]) ++ile[komorka50(c, r) - 1];
    for (int a = 0; a < BlokX; ++a)
      for (int b = 0; b < BlokY; ++b) {
        Komorka50 k;
        k.id = a * BlokY + b + 1;
        k.emepX = raster.emepXMin + a;
        k.emepY = raster.emepYMin + b;
        const double cx = k.emepX - 35, cy = k.emepY - 11;
        const TPunkt s = SiatkaNaGeo(cx, cy);
        k.lon = s.X;
        k.lat = s.Y;
        k.naroza = {SiatkaNaGeo(cx - 0.5, cy - 0.5), SiatkaNaGeo(cx + 0.5, cy - 0.5), SiatkaNaGeo(cx + 0.5, cy + 0.5),
                    SiatkaNaGeo(cx - 0.5, cy + 0.5)};
        const int n = ile[k.id - 1];
        k.wPolsce = n > 0;
        k.udzialPolski = n / double(KomorekNaBok * KomorekNaBok);
        k.emitorPL = k.wPolsce ? 0 : -1001001;
        g.komorki50.push_back(k);
      }
    for (const auto& m : MiejscaEmitorow) {
      const PunktSiatki p = GeoNaSiatke(m.lon, m.lat);
      const int i = ZaokraglenieEmep(p.x) + 35, j = ZaokraglenieEmep(p.y) + 11;
      if (i < raster.emepXMin || i >= raster.emepXMin + BlokX || j < raster.emepYMin || j >= raster.emepYMin + BlokY)
        throw Blad(std::string("Emitor ") + m.miejsce + " leży poza siatką 50 km");
      Komorka50& k = g.komorki50[(i - raster.emepXMin) * BlokY + (j - raster.emepYMin)];
      if (!k.wPolsce) throw Blad(std::string("Komórka emitora ") + m.miejsce + " nie leży w Polsce");
      if (k.emitorPL != 0) throw Blad(std::string("Emitor ") + m.miejsce + " trafia do komórki innego emitora");
      k.emitorPL = m.nr;
      g.komorkaEmitora[m.nr] = k.id;
    }
  }

  // The forest: each voivodeship gets its share of the 88,383 forest cells
  // (in proportion to its published cover x its area), and inside it the
  // cells of highest smooth noise are forest, so the forest lies in coherent
  // patches. Ties go to the lower raster index. Needs the voivodeships.
  void lasy() {
    struct Kandydat {
      double v;
      int idx;
    };
    const size_t ileWoj = g.wojewodztwa.size();
    std::vector<std::vector<Kandydat>> kand(ileWoj);
    for (int r = 0; r < raster.ny; ++r)
      for (int c = 0; c < raster.nx; ++c) {
        const int i = raster.indeks(c, r);
        if (wPolsce[i]) kand[size_t(woj[i] - 1)].push_back({szumLasu(c + 0.5, r + 0.5), i});
      }
    std::vector<int> wagi(ileWoj);
    for (size_t v = 0; v < ileWoj; ++v)
      wagi[v] = static_cast<int>(std::lround(LesistoscWojewodztw[v] * g.wojewodztwa[v].powierzchniaKm2));
    const std::vector<int> ile = RozdzielProporcjonalnie(LiczbaKomorek1km, wagi);
    auto lepszy = [](const Kandydat& a, const Kandydat& b) { return a.v > b.v || (a.v == b.v && a.idx < b.idx); };
    std::vector<Kandydat> lasy;
    lasy.reserve(LiczbaKomorek1km);
    for (size_t v = 0; v < ileWoj; ++v) {
      auto& k = kand[v];
      if (static_cast<int>(k.size()) < ile[v])
        throw Blad("Województwo " + g.wojewodztwa[v].nazwa + " obejmuje mniej komórek 1 km niż potrzeba komórek leśnych");
      std::nth_element(k.begin(), k.begin() + (ile[v] - 1), k.end(), lepszy);
      lasy.insert(lasy.end(), k.begin(), k.begin() + ile[v]);
    }
    // Record order: by 50 km object, then row and column inside it.
    auto klucz = [&](int idx) {
      const int c = idx % raster.nx, r = idx / raster.nx;
      return std::tuple(komorka50(c, r), r, c);
    };
    std::sort(lasy.begin(), lasy.end(), [&](const Kandydat& a, const Kandydat& b) { return klucz(a.idx) < klucz(b.idx); });
    g.komorki1.reserve(lasy.size());
    for (const auto& k : lasy) {
      const int c = k.idx % raster.nx, r = k.idx / raster.nx;
      Komorka1 m;
      m.id = static_cast<int>(g.komorki1.size()) + 1;
      m.id50 = komorka50(c, r);
      m.emepX = g.komorki50[m.id50 - 1].emepX;
      m.emepY = g.komorki50[m.id50 - 1].emepY;
      const double x = raster.srodekX(c), y = raster.srodekY(r), h = 0.5 / KomorekNaBok;
      const TPunkt s = SiatkaNaGeo(x, y);
      m.lon = s.X;
      m.lat = s.Y;
      m.naroza = {SiatkaNaGeo(x - h, y - h), SiatkaNaGeo(x + h, y - h), SiatkaNaGeo(x + h, y + h),
                  SiatkaNaGeo(x - h, y + h)};
      m.gmina = gm[k.idx];
      m.powiat = pow[k.idx];
      m.wojewodztwo = woj[k.idx];
      g.komorki1.push_back(m);
      rasterKomorki1.push_back(k.idx);
    }
  }

  double poleKm2(const Geometria& ksztalt, double lat) const {
    const double k = SkalaSiatki(lat);
    return geos.pole(ksztalt) * (KomorekNaBok * KomorekNaBok) / (k * k);
  }

  Jednostka jednostka(int id, std::string nazwa, int nadrzedna, const Geometria& ksztalt, PunktSiatki srodek) const {
    Jednostka j;
    j.id = id;
    j.nazwa = std::move(nazwa);
    j.nadrzedna = nadrzedna;
    const TPunkt p = SiatkaNaGeo(srodek.x, srodek.y);
    j.lon = p.X;
    j.lat = p.Y;
    j.powierzchniaKm2 = poleKm2(ksztalt, p.Y);
    j.ksztalt = wielokatGeo(geos.pierscienie(ksztalt), true);
    return j;
  }

  // Voivodeships (real), then districts inside them and municipalities inside
  // the districts (both nearest-seed partitions clipped to the parent).
  void podzialy() {
    const fs::path plik = zrodla / "poland_voivodeships_10m.geojson";
    const json j = czytajJson(plik);
    if (!j.contains("features")) throw Blad("Plik " + plik.string() + " nie zawiera obiektów");
    struct Woj {
      std::string teryt, nazwa;
      std::vector<WielokatPlaski> siatka;
    };
    std::vector<Woj> woje;
    try {
      for (const auto& f : j.at("features")) {
        const auto& pr = f.at("properties");
        if (!pr.contains("teryt") || !pr.contains("name") || !pr.at("teryt").is_string() || !pr.at("name").is_string())
          throw Blad("Plik " + plik.string() + ": województwo bez kodu TERYT lub nazwy");
        woje.push_back({pr.at("teryt").get<std::string>(), pr.at("name").get<std::string>(),
                        naSiatke(czesciGeometrii(f.at("geometry"), plik))});
      }
    } catch (const json::exception& e) {
      zlaStruktura(plik, e);
    }
    std::sort(woje.begin(), woje.end(), [](const Woj& a, const Woj& b) { return a.teryt < b.teryt; });
    if (woje.size() != 16) throw Blad("Plik " + plik.string() + " powinien zawierać 16 województw");

    wojWielokat.assign(raster.rozmiar(), 0);
    for (size_t v = 0; v < woje.size(); ++v)
      WypelnijPierscienie(raster, wszystkiePierscienie(woje[v].siatka), wojWielokat, static_cast<int32_t>(v + 1));
    // Cells of Poland outside every voivodeship polygon (the two sources differ
    // slightly along the border) take the voivodeship of the nearest polygon cell,
    // by a breadth-first sweep over the raster.
    woj = wojWielokat;
    std::deque<int> kolejka;
    for (int i = 0; i < raster.rozmiar(); ++i)
      if (woj[i]) kolejka.push_back(i);
    while (!kolejka.empty()) {
      const int i = kolejka.front();
      kolejka.pop_front();
      const int c = i % raster.nx, r = i / raster.nx;
      const int sasiedzi[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
      for (const auto& s : sasiedzi) {
        if (s[0] < 0 || s[1] < 0 || s[0] >= raster.nx || s[1] >= raster.ny) continue;
        const int k = raster.indeks(s[0], s[1]);
        if (!woj[k]) {
          woj[k] = woj[i];
          kolejka.push_back(k);
        }
      }
    }
    pow.assign(raster.rozmiar(), 0);
    gm.assign(raster.rozmiar(), 0);

    // Polish cells of each voivodeship.
    std::vector<std::vector<int>> komorkiWoj(woje.size());
    for (int i = 0; i < raster.rozmiar(); ++i)
      if (wPolsce[i]) komorkiWoj[woj[i] - 1].push_back(i);

    auto punkt = [&](int idx) { return PunktSiatki{raster.srodekX(idx % raster.nx), raster.srodekY(idx / raster.nx)}; };

    for (size_t v = 0; v < woje.size(); ++v) {
      const Geometria ksztaltWoj = geos.wielokat(woje[v].siatka);
      const auto& kom = komorkiWoj[v];
      if (kom.empty()) throw Blad("Województwo " + woje[v].nazwa + " nie obejmuje żadnej komórki 1 km");
      std::vector<PunktSiatki> pkt(kom.size());
      std::vector<uint8_t> pref(kom.size());
      for (size_t i = 0; i < kom.size(); ++i) {
        pkt[i] = punkt(kom[i]);
        pref[i] = wojWielokat[kom[i]] == static_cast<int32_t>(v + 1);
      }
      const int idWoj = static_cast<int>(v) + 1;
      {
        const Podzial pw = PodzielPunkty(pkt, 1, pref);
        g.wojewodztwa.push_back(jednostka(idWoj, woje[v].nazwa, 0, ksztaltWoj, pkt[pw.punktZiarna[0]]));
      }

      const Podzial pp = PodzielPunkty(pkt, PowiatyWojewodztw[v], pref);
      std::vector<PunktSiatki> ziarnaPow(pp.punktZiarna.size());
      for (size_t s = 0; s < ziarnaPow.size(); ++s) ziarnaPow[s] = pkt[pp.punktZiarna[s]];
      std::vector<Geometria> ksztaltyPow = geos.podzialVoronoi(ziarnaPow, ksztaltWoj);

      std::vector<std::vector<int>> komorkiPow(ziarnaPow.size());  // indices into kom
      for (size_t i = 0; i < kom.size(); ++i) komorkiPow[pp.ziarnoPunktu[i]].push_back(static_cast<int>(i));
      std::vector<int> wagi(ziarnaPow.size());
      for (size_t s = 0; s < wagi.size(); ++s) wagi[s] = static_cast<int>(komorkiPow[s].size());
      const std::vector<int> gminWPow = RozdzielProporcjonalnie(GminyWojewodztw[v], wagi);

      for (size_t s = 0; s < ziarnaPow.size(); ++s) {
        const int idPow = static_cast<int>(g.powiaty.size()) + 1;
        g.powiaty.push_back(jednostka(idPow, NazwaPowiatu(idPow), idWoj, ksztaltyPow[s], ziarnaPow[s]));
        std::vector<PunktSiatki> pg(komorkiPow[s].size());
        std::vector<uint8_t> prefG(komorkiPow[s].size());
        for (size_t i = 0; i < pg.size(); ++i) {
          pg[i] = pkt[komorkiPow[s][i]];
          prefG[i] = pref[komorkiPow[s][i]];
          pow[kom[komorkiPow[s][i]]] = idPow;
        }
        const Podzial pgm = PodzielPunkty(pg, gminWPow[s], prefG);
        std::vector<PunktSiatki> ziarnaGm(pgm.punktZiarna.size());
        for (size_t t = 0; t < ziarnaGm.size(); ++t) ziarnaGm[t] = pg[pgm.punktZiarna[t]];
        std::vector<Geometria> ksztaltyGm = geos.podzialVoronoi(ziarnaGm, ksztaltyPow[s]);
        const int pierwszaGm = static_cast<int>(g.gminy.size()) + 1;
        for (size_t t = 0; t < ziarnaGm.size(); ++t) {
          const int idGm = pierwszaGm + static_cast<int>(t);
          Jednostka jg = jednostka(idGm, NazwaGminy(idGm), idPow, ksztaltyGm[t], ziarnaGm[t]);
          jg.teryt = KodTeryt(woje[v].teryt, int(s) + 1, int(t) + 1, idGm);
          const int idx = kom[komorkiPow[s][pgm.punktZiarna[t]]];
          jg.id50 = komorka50(idx % raster.nx, idx / raster.nx);
          g.gminy.push_back(std::move(jg));
        }
        for (size_t i = 0; i < pg.size(); ++i) gm[kom[komorkiPow[s][i]]] = pierwszaGm + pgm.ziarnoPunktu[i];
      }
    }

    for (int r = 0; r < raster.ny; ++r)
      for (int c = 0; c < raster.nx; ++c) {
        const int i = raster.indeks(c, r);
        if (!wPolsce[i]) continue;
        const TPunkt s = SiatkaNaGeo(raster.srodekX(c), raster.srodekY(r));
        g.siatkaInfo.push_back({s.X, s.Y, komorka50(c, r), gm[i], pow[i], woj[i]});
      }
  }

  void zlewnie() {
    std::vector<PunktSiatki> pkt;
    for (int r = 0; r < raster.ny; ++r)
      for (int c = 0; c < raster.nx; ++c)
        if (wPolsce[raster.indeks(c, r)]) pkt.push_back({raster.srodekX(c), raster.srodekY(r)});
    const Podzial p = PodzielPunkty(pkt, LiczbaZlewni, {});
    std::vector<PunktSiatki> ziarna(p.punktZiarna.size());
    for (size_t s = 0; s < ziarna.size(); ++s) ziarna[s] = pkt[p.punktZiarna[s]];
    const Geometria polska = geos.wielokat(polskaSiatka);
    std::vector<Geometria> ksztalty = geos.podzialVoronoi(ziarna, polska);
    for (size_t s = 0; s < ziarna.size(); ++s) {
      const int id = static_cast<int>(s) + 1;
      g.zlewnie.push_back(jednostka(id, NazwaZlewni(id), 0, ksztalty[s], ziarna[s]));
    }
  }

  void kraje() {
    const fs::path plik = zrodla / "europe_countries_50m.geojson";
    const json j = czytajJson(plik);
    if (!j.contains("features")) throw Blad("Plik " + plik.string() + " nie zawiera obiektów");
    std::vector<Kraj> lista;
    // The window the countries were clipped to.
    double zachod = std::numeric_limits<double>::max(), wschod = -zachod;
    std::vector<std::vector<WielokatPlaski>> wszystkie;
    try {
      for (const auto& f : j.at("features")) {
        wszystkie.push_back(czesciGeometrii(f.at("geometry"), plik));
        for (const auto& poly : wszystkie.back())
          for (const auto& ring : poly)
            for (const auto& p : ring) {
              zachod = std::min(zachod, p.x);
              wschod = std::max(wschod, p.x);
            }
      }
    } catch (const json::exception& e) {
      zlaStruktura(plik, e);
    }
    for (size_t nr = 0; nr < j.at("features").size(); ++nr) {
      std::vector<WielokatPlaski> czesci;
      Kraj k;
      try {
        const auto& f = j.at("features").at(nr);
        const auto& pr = f.at("properties");
        if (!pr.contains("name") || !pr.at("name").is_string()) throw Blad("Plik " + plik.string() + ": kraj bez nazwy");
        czesci = bezZawiniecia(wszystkie[nr], zachod, wschod);
        k.nazwaNE = pr.at("name").get<std::string>();
      } catch (const json::exception& e) {
        zlaStruktura(plik, e);
      }
      if (czesci.empty()) throw Blad("Plik " + plik.string() + ": kraj " + k.nazwaNE + " nie ma kształtu");
      k.nazwa = NazwaKraju(k.nazwaNE);
      k.emitorEU = EmitorEuropejski(k.nazwaNE);
      k.ksztalt = wielokatGeo(czesci, false);
      // Label point: a point inside the largest part.
      size_t najw = 0;
      double poleNajw = -1;
      std::vector<Geometria> geomCzesci;
      for (size_t c = 0; c < czesci.size(); ++c) {
        geomCzesci.push_back(geos.wielokat({czesci[c]}));
        const double a = geos.pole(geomCzesci.back());
        if (a > poleNajw) {
          poleNajw = a;
          najw = c;
        }
      }
      const PunktSiatki e = geos.punktWewnatrz(geomCzesci[najw]);
      k.lon = e.x;
      k.lat = e.y;
      lista.push_back(std::move(k));
    }
    // Natural Earth order, with Poland moved to its fixed object number.
    auto it = std::find_if(lista.begin(), lista.end(), [](const Kraj& k) { return k.emitorEU == 4; });
    if (it == lista.end()) throw Blad("Plik " + plik.string() + " nie zawiera Polski");
    if (static_cast<int>(lista.size()) < PolskaWEuropie)
      throw Blad("Plik " + plik.string() + " zawiera mniej niż " + std::to_string(PolskaWEuropie) + " krajów");
    Kraj polska = std::move(*it);
    lista.erase(it);
    lista.insert(lista.begin() + (PolskaWEuropie - 1), std::move(polska));
    g.kraje = std::move(lista);
  }

  // 148 monitoring points on forest cells, spread evenly over the forest
  // (the seeds of a 148-part partition of the forest cells).
  void punkty148() {
    const size_t n = g.komorki1.size();
    std::vector<PunktSiatki> pkt(n);
    for (size_t i = 0; i < n; ++i) {
      const int idx = rasterKomorki1[i];
      pkt[i] = {raster.srodekX(idx % raster.nx), raster.srodekY(idx / raster.nx)};
    }
    const Podzial p = PodzielPunkty(pkt, LiczbaPunktow148, {});
    for (size_t s = 0; s < p.punktZiarna.size(); ++s) {
      const Komorka1& k = g.komorki1[p.punktZiarna[s]];
      Punkt148 q;
      q.id = static_cast<int>(s) + 1;
      q.nazwa = NazwaPunktu148(q.id);
      q.lon = k.lon;
      q.lat = k.lat;
      q.id50 = k.id50;
      q.id1 = k.id;
      g.punkty148.push_back(std::move(q));
    }
  }
};

}  // namespace

Geografia zbudujGeografie(const std::string& dataSrcDir) {
  Budowa b{fs::path(dataSrcDir)};
  b.polskaIBlok();
  b.siatka50();
  b.podzialy();
  b.lasy();
  b.zlewnie();
  b.kraje();
  b.punkty148();
  SprawdzGeografie(b.g);
  return std::move(b.g);
}

}  // namespace tervo::datagen
