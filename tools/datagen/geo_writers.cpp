#include "geo_writers.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "geo_check.h"
#include "geo_grid.h"
#include "maps/mdl.h"
#include "model_common.h"
#include "platform/cp1250.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo::datagen {

namespace fs = std::filesystem;

namespace {

constexpr int BrakDanychCalkowite = -1001001;

FieldDef calkowite(const char* nazwa, int szerokosc = 8) { return {nazwa, FieldType::Integer, szerokosc, 0}; }
FieldDef wspolrzedna(const char* nazwa) { return FieldDef::floating(nazwa, 12, 7); }
FieldDef tekst(const char* nazwa, int szerokosc = 30) { return FieldDef::character(nazwa, szerokosc); }

// A text file in Windows-1250 with LF line ends, written under a temporary name
// and renamed into place.
void zapiszTekst(const fs::path& plik, const std::string& utf8) {
  const fs::path tmp = plik.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const std::string bajty = utf8ToCp1250(utf8);
    out.write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      throw Blad("Nie można zapisać pliku " + plik.string());
    }
  }
  std::error_code ec;
  fs::rename(tmp, plik, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw Blad("Nie można zapisać pliku " + plik.string());
  }
}

// A polygon or line object from rings: parts separated by SeparatorCzesci;
// for lines each ring is closed by repeating its first point.
ObiektMDL obiekt(const Wielokat& w, bool linie) {
  ObiektMDL o;
  for (size_t r = 0; r < w.czesci.size(); ++r) {
    if (r > 0) o.punkty.push_back(SeparatorCzesci);
    o.punkty.insert(o.punkty.end(), w.czesci[r].begin(), w.czesci[r].end());
    if (linie && !w.czesci[r].empty()) o.punkty.push_back(w.czesci[r].front());
  }
  return o;
}

std::vector<ObiektMDL> obiekty(const std::vector<Jednostka>& j, bool linie) {
  std::vector<ObiektMDL> o;
  o.reserve(j.size());
  for (const auto& x : j) o.push_back(obiekt(x.ksztalt, linie));
  return o;
}

// The 50 km cell as a polygon whose edges follow the grid lines (eight points
// per edge), so the drawn cell matches GeoNaEmep closely.
ObiektMDL komorka50(const Komorka50& k) {
  constexpr int N = 8;
  const double cx = k.emepX - 35, cy = k.emepY - 11;
  const double xs[4] = {cx - 0.5, cx + 0.5, cx + 0.5, cx - 0.5};
  const double ys[4] = {cy - 0.5, cy - 0.5, cy + 0.5, cy + 0.5};
  ObiektMDL o;
  for (int e = 0; e < 4; ++e)
    for (int s = 0; s < N; ++s) {
      const double t = double(s) / N;
      const int f = (e + 1) % 4;
      o.punkty.push_back(SiatkaNaGeo(xs[e] + (xs[f] - xs[e]) * t, ys[e] + (ys[f] - ys[e]) * t));
    }
  return o;
}

void zapiszNazwy(const fs::path& plik, const std::vector<Jednostka>& j) {
  DbfTable t = DbfTable::create(plik, {calkowite("ID"), tekst("NAME")});
  for (const auto& x : j) {
    const int r = t.append();
    t.writeInt(r, 0, x.id);
    t.writeString(r, 1, x.nazwa);
  }
  t.commit();
}

// Link table unit -> 50 km cells it touches, from the pointer lattice (every
// 1 km cell of Poland), sorted by unit and cell. AREA_KM2 is the area the
// unit and the cell share: the lattice cells of the pair, each 1 / k^2 km^2
// at its latitude (k the grid scale), added in lattice order.
void zapiszPowiazania(const fs::path& plik, const Geografia& g, int PunktInfo::*pole) {
  struct Para {
    int u, c;
    double km2;
  };
  std::vector<Para> pary;
  pary.reserve(g.siatkaInfo.size());
  for (const auto& p : g.siatkaInfo) {
    const double k = SkalaSiatki(p.lat);
    pary.push_back({p.*pole, p.id50, 1.0 / (k * k)});
  }
  std::stable_sort(pary.begin(), pary.end(),
                   [](const Para& a, const Para& b) { return std::pair(a.u, a.c) < std::pair(b.u, b.c); });
  DbfTable t =
      DbfTable::create(plik, {calkowite("ID"), calkowite("ID_EMEP50"), FieldDef::floating("AREA_KM2", 12, 4)});
  for (size_t i = 0; i < pary.size();) {
    double km2 = 0;
    size_t j = i;
    for (; j < pary.size() && pary[j].u == pary[i].u && pary[j].c == pary[i].c; ++j) km2 += pary[j].km2;
    const int r = t.append();
    t.writeInt(r, 0, pary[i].u);
    t.writeInt(r, 1, pary[i].c);
    t.writeDouble(r, 2, km2);
    i = j;
  }
  t.commit();
}

std::string lokalny(const char* nazwa) {  // "PL\GMINY" -> "PL/GMINY"
  std::string s(nazwa);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

std::string bezKatalogu(const char* nazwa) {  // "PL\GMINY" -> "GMINY"
  const std::string s(nazwa);
  return s.substr(s.find_last_of('\\') + 1);
}

void zapiszSiatki(const Geografia& g, const fs::path& data) {
  std::vector<ObiektMDL> o50;
  for (const auto& k : g.komorki50) o50.push_back(komorka50(k));
  ZapiszPlikMDL(data / "EMEP_50.MDL", 5, o50);
  {
    DbfTable t = DbfTable::create(data / "EMEP_50.DBF",
                                  {calkowite("ID"), calkowite("EMEP_X"), calkowite("EMEP_Y"), wspolrzedna("LONG"),
                                   wspolrzedna("LAT"), calkowite("POLSKA"), FieldDef::floating("UDZIAL_PL", 10, 6),
                                   calkowite("ID_EMIS")});
    for (const auto& k : g.komorki50) {
      const int r = t.append();
      t.writeInt(r, 0, k.id);
      t.writeInt(r, 1, k.emepX);
      t.writeInt(r, 2, k.emepY);
      t.writeDouble(r, 3, k.lon);
      t.writeDouble(r, 4, k.lat);
      t.writeInt(r, 5, k.wPolsce ? 1 : 0);
      t.writeDouble(r, 6, k.udzialPolski);
      t.writeInt(r, 7, k.emitorPL);
    }
    t.commit();
  }

  std::vector<ObiektMDL> o1;
  o1.reserve(g.komorki1.size());
  for (const auto& k : g.komorki1) o1.push_back({{k.naroza.begin(), k.naroza.end()}});
  ZapiszPlikMDL(data / "EMEP_01.MDL", 5, o1);
  DbfTable t = DbfTable::create(data / "EMEP_01.DBF", {wspolrzedna("Long"), wspolrzedna("Lat"), calkowite("ID"),
                                                       calkowite("ID_50"), calkowite("EMEP_X"), calkowite("EMEP_Y")});
  for (const auto& k : g.komorki1) {
    const int r = t.append();
    t.writeDouble(r, 0, k.lon);
    t.writeDouble(r, 1, k.lat);
    t.writeInt(r, 2, k.id);
    t.writeInt(r, 3, k.id50);
    t.writeInt(r, 4, k.emepX);
    t.writeInt(r, 5, k.emepY);
  }
  t.commit();
}

void zapiszPolskeIEurope(const Geografia& g, const fs::path& data) {
  ZapiszPlikMDL(data / "PL_OUTL.MDL", 5, {obiekt(g.polska, false)});
  {
    DbfTable t = DbfTable::create(data / "PL_OUTL.DBF", {calkowite("ID"), tekst("NAME")});
    const int r = t.append();
    t.writeInt(r, 0, 1);
    t.writeString(r, 1, "Polska");
    t.commit();
  }
  std::vector<ObiektMDL> oe;
  for (const auto& k : g.kraje) oe.push_back(obiekt(k.ksztalt, false));
  ZapiszPlikMDL(data / "EUROPE.MDL", 5, oe);
  {
    DbfTable t = DbfTable::create(data / "EUROPE.DBF",
                                  {calkowite("ID"), tekst("NAME"), calkowite("EMITOR_EU"), tekst("NAZWA_NE", 40)});
    for (size_t n = 0; n < g.kraje.size(); ++n) {
      const int r = t.append();
      t.writeInt(r, 0, static_cast<int>(n) + 1);
      t.writeString(r, 1, g.kraje[n].nazwa);
      t.writeInt(r, 2, g.kraje[n].emitorEU);
      t.writeString(r, 3, g.kraje[n].nazwaNE);
    }
    t.commit();
  }
  DbfTable t = DbfTable::create(data / "COUNTRY.DBF",
                                {wspolrzedna("Long"), wspolrzedna("Lat"), tekst("Country"), calkowite("ID", 4)});
  for (const PunktKraju& p : punktyKrajow(g)) {
    const Kraj& k = g.kraje[size_t(p.kraj)];
    const int r = t.append();
    t.writeDouble(r, 0, p.lon);
    t.writeDouble(r, 1, p.lat);
    t.writeString(r, 2, k.nazwa);
    t.writeInt(r, 3, k.emitorEU);
  }
  t.commit();
}

void zapiszPodzialy(const Geografia& g, const fs::path& data) {
  struct Warstwa {
    const char* mapa;
    const char* nazwa;
    const std::vector<Jednostka>* jednostki;
    int PunktInfo::*pole;
  };
  const Warstwa warstwy[] = {
      {MapaGmin, "Gminy", &g.gminy, &PunktInfo::gmina},
      {MapaPowiatow, "Powiaty", &g.powiaty, &PunktInfo::powiat},
      {MapaWojewodztw, "Województwa", &g.wojewodztwa, &PunktInfo::wojewodztwo},
  };
  std::string agr = "Lista podziałów administracyjnych\n<TOPIC>\nPodziały administracyjne Polski\n<KAT>\n"
                    "Jednostki administracyjne\n";
  for (const auto& w : warstwy) {
    const std::string plik = lokalny(w.mapa);
    const std::string nazwa = bezKatalogu(w.mapa);
    ZapiszPlikMDL(data / (plik + ".MDL"), 5, obiekty(*w.jednostki, false));
    zapiszPowiazania(data / (plik + "2GRID.DBF"), g, w.pole);
    zapiszNazwy(data / (nazwa + ".DBF"), *w.jednostki);
    agr += std::string(w.nazwa) + "\t" + w.mapa + "\n";
  }
  agr += "<ENDKAT>\n";
  zapiszTekst(data / "PL" / "agr_file.dat", agr);

  // The map tables (object n = record n) with the hierarchy and areas.
  {
    DbfTable t = DbfTable::create(data / (lokalny(MapaGmin) + ".DBF"),
                                  {calkowite("ID"), tekst("NAME"), tekst("TERYT", 7), calkowite("ID_POWIATY"),
                                   calkowite("ID_WOJEW"), calkowite("ID_EMEP50"), wspolrzedna("LONG"),
                                   wspolrzedna("LAT"), FieldDef::floating("POW_KM2", 12, 2)});
    for (const auto& j : g.gminy) {
      const int r = t.append();
      t.writeInt(r, 0, j.id);
      t.writeString(r, 1, j.nazwa);
      t.writeString(r, 2, j.teryt);
      t.writeInt(r, 3, j.nadrzedna);
      t.writeInt(r, 4, g.powiaty[j.nadrzedna - 1].nadrzedna);
      t.writeInt(r, 5, j.id50);
      t.writeDouble(r, 6, j.lon);
      t.writeDouble(r, 7, j.lat);
      t.writeDouble(r, 8, j.powierzchniaKm2);
    }
    t.commit();
  }
  {
    DbfTable t = DbfTable::create(data / (lokalny(MapaPowiatow) + ".DBF"),
                                  {calkowite("ID"), tekst("NAME"), calkowite("ID_WOJEW"), wspolrzedna("LONG"),
                                   wspolrzedna("LAT"), FieldDef::floating("POW_KM2", 12, 2)});
    for (const auto& j : g.powiaty) {
      const int r = t.append();
      t.writeInt(r, 0, j.id);
      t.writeString(r, 1, j.nazwa);
      t.writeInt(r, 2, j.nadrzedna);
      t.writeDouble(r, 3, j.lon);
      t.writeDouble(r, 4, j.lat);
      t.writeDouble(r, 5, j.powierzchniaKm2);
    }
    t.commit();
  }
  {
    DbfTable t = DbfTable::create(data / (lokalny(MapaWojewodztw) + ".DBF"),
                                  {calkowite("ID"), tekst("NAME"), wspolrzedna("LONG"), wspolrzedna("LAT"),
                                   FieldDef::floating("POW_KM2", 12, 2)});
    for (const auto& j : g.wojewodztwa) {
      const int r = t.append();
      t.writeInt(r, 0, j.id);
      t.writeString(r, 1, j.nazwa);
      t.writeDouble(r, 2, j.lon);
      t.writeDouble(r, 3, j.lat);
      t.writeDouble(r, 4, j.powierzchniaKm2);
    }
    t.commit();
  }

  // Pointer lattice: one column per division, named after its map file.
  {
    DbfTable t = DbfTable::create(data / "INFOLAYER.DBF",
                                  {wspolrzedna("Long"), wspolrzedna("Lat"), calkowite(bezKatalogu(MapaGmin).c_str(), 6),
                                   calkowite(bezKatalogu(MapaPowiatow).c_str(), 6),
                                   calkowite(bezKatalogu(MapaWojewodztw).c_str(), 6)});
    for (const auto& p : g.siatkaInfo) {
      const int r = t.append();
      t.writeDouble(r, 0, p.lon);
      t.writeDouble(r, 1, p.lat);
      t.writeInt(r, 2, p.gmina);
      t.writeInt(r, 3, p.powiat);
      t.writeInt(r, 4, p.wojewodztwo);
    }
    t.commit();
  }
  // 1 km cell -> unit of each division, record n = record n of EMEP_01.DBF.
  {
    const std::string fg = "ID_" + bezKatalogu(MapaGmin), fp = "ID_" + bezKatalogu(MapaPowiatow),
                      fw = "ID_" + bezKatalogu(MapaWojewodztw);
    DbfTable t = DbfTable::create(data / "adm2cl.DBF", {calkowite("ID"), calkowite(fg.c_str(), 6),
                                                        calkowite(fp.c_str(), 6), calkowite(fw.c_str(), 6)});
    for (const auto& k : g.komorki1) {
      const int r = t.append();
      t.writeInt(r, 0, k.id);
      t.writeInt(r, 1, k.gmina);
      t.writeInt(r, 2, k.powiat);
      t.writeInt(r, 3, k.wojewodztwo);
    }
    t.commit();
  }
}

void zapiszNakladki(const Geografia& g, const fs::path& data) {
  struct Linie {
    const char* mapa;
    const char* nazwa;
    const std::vector<Jednostka>* jednostki;
  };
  // Names chosen so that none contains the name of a division map (layers are
  // found by substring).
  const Linie linie[] = {
      {"PL\\GR_WOJ", "Granice województw", &g.wojewodztwa},
      {"PL\\GR_POW", "Granice powiatów", &g.powiaty},
      {"PL\\ZLEWNIE", "Zlewnie (układ syntetyczny)", &g.zlewnie},
  };
  for (const auto& l : linie) {
    ZapiszPlikMDL(data / (lokalny(l.mapa) + ".MDL"), 3, obiekty(*l.jednostki, true));
    zapiszNazwy(data / (lokalny(l.mapa) + ".DBF"), *l.jednostki);
  }
  std::string out = "Lista nakładek podziałów przestrzennych\n<TOPIC>\nPodziały przestrzenne\n";
  out += "<KAT>\nPodziały administracyjne\n";
  out += std::string(linie[0].nazwa) + "\t" + linie[0].mapa + "\n";
  out += std::string(linie[1].nazwa) + "\t" + linie[1].mapa + "\n";
  out += "<ENDKAT>\n<KAT>\nPodziały hydrograficzne\n";
  out += std::string(linie[2].nazwa) + "\t" + linie[2].mapa + "\n";
  out += "<ENDKAT>\n<KAT>\nPunkty pomiarowe\nStałe powierzchnie obserwacyjne (SPO)\tPL_SPO148\n<ENDKAT>\n";
  zapiszTekst(data / "PL" / "out_file.dat", out);

  std::vector<ObiektMDL> op;
  for (const auto& p : g.punkty148) op.push_back({{TPunkt{p.lon, p.lat}}});
  ZapiszPlikMDL(data / "PL_SPO148.MDL", 1, op);
  DbfTable t = DbfTable::create(data / "PL_SPO148.DBF", {calkowite("ID"), tekst("NAME"), wspolrzedna("LONG"),
                                                         wspolrzedna("LAT"), calkowite("ID_50"), calkowite("ID_1X1")});
  for (const auto& p : g.punkty148) {
    const int r = t.append();
    t.writeInt(r, 0, p.id);
    t.writeString(r, 1, p.nazwa);
    t.writeDouble(r, 2, p.lon);
    t.writeDouble(r, 3, p.lat);
    t.writeInt(r, 4, p.id50);
    t.writeInt(r, 5, p.id1);
  }
  t.commit();
}

// Municipalities and 50 km cells in one table: element i (record i + 1) is
// municipality i (element 0 the rest of Poland) and, for i = 1..270, 50 km cell i.
void zapiszTabEmis(const Geografia& g, const fs::path& data) {
  const int n = std::max(static_cast<int>(g.gminy.size()) + 1, static_cast<int>(g.komorki50.size()) + 1);
  DbfTable t = DbfTable::create(data / "TAB_EMIS.DBF",
                                {tekst("GMINA"), calkowite("ID_EMEP50"), calkowite("ID_EMIS"), calkowite("EMEP_X"),
                                 calkowite("EMEP_Y"), calkowite("ID_GMINY"), calkowite("ID_POWIATY"),
                                 calkowite("ID_WOJEW")});
  for (int i = 0; i < n; ++i) {
    const int r = t.append();
    if (i == 0) {
      // The rest of Poland: its emission goes to object 5 of the 50 km grid.
      t.writeString(r, 0, "Reszta Polski");
      t.writeInt(r, 1, ObiektResztyPolski);
      t.writeInt(r, 5, 0);
      t.writeInt(r, 6, 0);
      t.writeInt(r, 7, 0);
    } else if (i <= static_cast<int>(g.gminy.size())) {
      const Jednostka& gm = g.gminy[i - 1];
      t.writeString(r, 0, gm.nazwa);
      t.writeInt(r, 1, gm.id50);
      t.writeInt(r, 5, gm.id);
      t.writeInt(r, 6, gm.nadrzedna);
      t.writeInt(r, 7, g.powiaty[gm.nadrzedna - 1].nadrzedna);
    } else {
      t.writeString(r, 0, "");
      for (int f : {1, 5, 6, 7}) t.writeInt(r, f, 0);
    }
    if (i >= 1 && i <= static_cast<int>(g.komorki50.size())) {
      const Komorka50& k = g.komorki50[i - 1];
      t.writeInt(r, 2, k.emitorPL);
      t.writeInt(r, 3, k.emepX);
      t.writeInt(r, 4, k.emepY);
    } else {
      t.writeInt(r, 2, BrakDanychCalkowite);
      t.writeInt(r, 3, 0);
      t.writeInt(r, 4, 0);
    }
  }
  t.commit();
}

}  // namespace

std::vector<PunktKraju> punktyKrajow(const Geografia& g) {
  std::vector<PunktKraju> out;
  for (size_t k = 0; k < g.kraje.size(); ++k) out.push_back({g.kraje[k].lon, g.kraje[k].lat, int(k)});
  // Bounding boxes, so each lattice point is tested only against the
  // countries that can hold it.
  struct Ramka {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  };
  std::vector<Ramka> ramki(g.kraje.size());
  for (size_t k = 0; k < g.kraje.size(); ++k)
    for (const auto& r : g.kraje[k].ksztalt.czesci)
      for (const TPunkt& p : r) {
        ramki[k].x0 = std::min(ramki[k].x0, p.X), ramki[k].x1 = std::max(ramki[k].x1, p.X);
        ramki[k].y0 = std::min(ramki[k].y0, p.Y), ramki[k].y1 = std::max(ramki[k].y1, p.Y);
      }
  // Lattice points at cell centres of the European window, north to south,
  // west to east; integer steps keep the coordinates exact and the order fixed.
  constexpr double Lon0 = -30.0, Lon1 = 50.0, Lat0 = 30.0, Lat1 = 75.0;
  const int nx = int(std::lround((Lon1 - Lon0) / KrokSiatkiKrajowLon));
  const int ny = int(std::lround((Lat1 - Lat0) / KrokSiatkiKrajowLat));
  for (int j = ny - 1; j >= 0; --j) {
    const double lat = Lat0 + (j + 0.5) * KrokSiatkiKrajowLat;
    for (int i = 0; i < nx; ++i) {
      const double lon = Lon0 + (i + 0.5) * KrokSiatkiKrajowLon;
      for (size_t k = 0; k < g.kraje.size(); ++k) {
        const Ramka& b = ramki[k];
        if (lon < b.x0 || lon > b.x1 || lat < b.y0 || lat > b.y1) continue;
        if (wewnatrz(g.kraje[k].ksztalt, lon, lat)) {
          out.push_back({lon, lat, int(k)});
          break;
        }
      }
    }
  }
  // Islands and other parts that no lattice point reached get points of
  // their own: those of a lattice of half the step inside the part, else the
  // first point of a lattice of an eighth, else the mean of its vertices when
  // that lies inside the country.
  const size_t naSiatce = out.size();
  for (size_t k = 0; k < g.kraje.size(); ++k) {
    const Kraj& kraj = g.kraje[k];
    for (const Pierscien& r : kraj.ksztalt.czesci) {
      if (r.empty()) continue;
      Ramka b;
      for (const TPunkt& p : r)
        b.x0 = std::min(b.x0, p.X), b.x1 = std::max(b.x1, p.X), b.y0 = std::min(b.y0, p.Y), b.y1 = std::max(b.y1, p.Y);
      const Wielokat czesc{{r}};
      bool ma = false;
      for (size_t n = 0; n < naSiatce && !ma; ++n)
        ma = out[n].kraj == int(k) && out[n].lon >= b.x0 && out[n].lon <= b.x1 && out[n].lat >= b.y0 &&
             out[n].lat <= b.y1 && wewnatrz(czesc, out[n].lon, out[n].lat);
      if (ma) continue;
      // Half the step first (every point inside the part), then an eighth
      // (the first point only).
      bool dodany = false;
      for (int podzial : {2, 8}) {
        const double dx = KrokSiatkiKrajowLon / podzial, dy = KrokSiatkiKrajowLat / podzial;
        const int i0 = int(std::floor(b.x0 / dx)), i1 = int(std::ceil(b.x1 / dx));
        const int j0 = int(std::floor(b.y0 / dy)), j1 = int(std::ceil(b.y1 / dy));
        for (int j = j1; j >= j0 && !(dodany && podzial == 8); --j)
          for (int i = i0; i <= i1 && !(dodany && podzial == 8); ++i) {
            const double lon = (i + 0.5) * dx, lat = (j + 0.5) * dy;
            if (wewnatrz(czesc, lon, lat) && wewnatrz(kraj.ksztalt, lon, lat)) {
              out.push_back({lon, lat, int(k)});
              dodany = true;
            }
          }
        if (dodany) break;
      }
      if (dodany) continue;
      double sx = 0, sy = 0;
      for (const TPunkt& p : r) sx += p.X, sy += p.Y;
      sx /= double(r.size()), sy /= double(r.size());
      if (wewnatrz(kraj.ksztalt, sx, sy)) out.push_back({sx, sy, int(k)});
    }
  }
  if (out.size() > 50000)
    throw Blad("Generator danych: COUNTRY.DBF miałby " + std::to_string(out.size()) +
               " punktów, więcej niż 50000, które czyta program.");
  return out;
}

void zapiszGeografie(const Geografia& g, const fs::path& outDir) {
  SprawdzGeografie(g);
  const fs::path data = outDir / "DATA";
  std::error_code ec;
  fs::create_directories(data / "PL", ec);
  if (ec) throw Blad("Nie można utworzyć katalogu " + (data / "PL").string() + ": " + ec.message());
  zapiszSiatki(g, data);
  zapiszPolskeIEurope(g, data);
  zapiszPodzialy(g, data);
  zapiszNakladki(g, data);
  zapiszTabEmis(g, data);
}

}  // namespace tervo::datagen
