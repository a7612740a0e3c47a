// Demonstration scenarios. The national totals follow the Polish inventory
// around 2000 (SO2 about 1,500 kt, NOx about 800 kt, NH3 about 320 kt); the
// ten named emitters are the large power plants and industrial regions; the
// 2010 variants follow the projections of that time. Emissions are placed on
// the synthetic municipalities: the named emitter of a cell goes to the
// municipalities nearest the cell's centre, a few hundred further
// municipalities get smaller industrial or agricultural sources, and the rest
// of Poland keeps most of the total, as in the official inventory tables.
#include "scenario_emissions.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

#include "datakit/opis_tabel.h"
#include "geo_writers.h"
#include "model_common.h"
#include "platform/cp1250.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "scenarios/zapis_sce.h"

namespace tervo::datagen {
namespace {

// Named Polish emitters 1..10 in 2000 (kt/yr of SO2, NOx, NH3).
const std::array<Emisja3, 11> Nazwane2000 = {{
    {0, 0, 0},
    {160, 45, 1},  // Bełchatów
    {25, 10, 3},   // Szczecin (Dolna Odra, Police)
    {45, 20, 1},   // Reg. katowicki (1)
    {35, 15, 1},   // Reg. katowicki (2)
    {30, 12, 1},   // Reg. katowicki (3)
    {70, 22, 2},   // Konin
    {25, 10, 2},   // Kraków
    {60, 18, 1},   // Turoszów
    {18, 15, 2},   // Reg. warszawski (1)
    {12, 10, 1},   // Reg. warszawski (2)
}};
constexpr Emisja3 Krajowe2000{1500, 800, 320};
constexpr Emisja3 Inne2000{220, 140, 45};  // other municipalities together

// European emitters 0..10 (Reszta Europy, Francja, Niemcy, Węgry, Polska,
// Wielka Brytania, Łotwa, Białoruś, Ukraina, Litwa, Republika Czeska).
const std::array<Emisja3, 11> Europa2000 = {{{8200, 11000, 3200},
                                             {650, 1430, 780},
                                             {640, 1600, 600},
                                             {490, 185, 70},
                                             {1500, 800, 320},
                                             {1190, 1750, 300},
                                             {15, 35, 12},
                                             {150, 160, 140},
                                             {1000, 500, 250},
                                             {40, 50, 40},
                                             {260, 320, 75}}};
const std::array<Emisja3, 11> Europa2010 = {{{5800, 8600, 3000},
                                             {400, 860, 780},
                                             {520, 1080, 550},
                                             {100, 170, 70},
                                             {1150, 720, 310},
                                             {600, 1180, 300},
                                             {10, 35, 12},
                                             {120, 160, 140},
                                             {1000, 520, 250},
                                             {30, 50, 40},
                                             {170, 280, 80}}};

// Scaling of the 2000 emissions for a variant.
struct Wariant {
  double so2Nazwane = 1, so2Inne = 1, so2Reszta = 1, nox = 1, nh3 = 1;
  int emitorRedukcji = 0;      // a named emitter with its own SO2 factor
  double so2Redukcji = 1;
};

struct BazaGmin {
  std::vector<Emisja3> wartosc;  // by municipality id (element 0 unused)
  std::vector<int> emitor;       // named emitter of the municipality's source, 0 for others
  Emisja3 reszta;                // the rest of Poland in 2000
};

int zaokr(double x) { return int(std::nearbyint(x)); }

const Komorka50& komorkaEmitora(const Geografia& geo, int e) {
  const Komorka50* k = nullptr;
  for (const auto& c : geo.komorki50)
    if (c.emitorPL == e) {
      if (k) throw Blad("Generator danych: emitor krajowy " + std::to_string(e) + " ma więcej niż jedną komórkę");
      k = &c;
    }
  if (!k) throw Blad("Generator danych: emitor krajowy " + std::to_string(e) + " nie ma komórki");
  return *k;
}

BazaGmin bazaGmin(const Geografia& geo) {
  const size_t g = geo.gminy.size();
  for (size_t i = 0; i < g; ++i)
    if (geo.gminy[i].id != int(i + 1)) throw Blad("Generator danych: gminy nie są numerowane kolejno od 1");
  BazaGmin b;
  b.wartosc.assign(g + 1, {});
  b.emitor.assign(g + 1, 0);

  // Named emitters: 70 % to the municipality nearest the cell's centre, the
  // rest to the next three.
  for (int e = 1; e <= 10; ++e) {
    const Komorka50& k = komorkaEmitora(geo, e);
    std::vector<std::pair<double, int>> kand;
    for (const auto& gm : geo.gminy)
      if (gm.id50 == k.id) kand.push_back({odlegloscKm(gm.lon, gm.lat, k.lon, k.lat), gm.id});
    if (kand.empty())
      throw Blad("Generator danych: komórka emitora krajowego " + std::to_string(e) + " nie ma gmin");
    std::sort(kand.begin(), kand.end());
    const double udzial[4] = {0.70, 0.15, 0.10, 0.05};
    double suma = 0;
    size_t n = std::min<size_t>(4, kand.size());
    for (size_t i = 0; i < n; ++i) suma += udzial[i];
    for (size_t i = 0; i < n; ++i) {
      int id = kand[i].second;
      double f = udzial[i] / suma;
      b.wartosc[size_t(id)] = {Nazwane2000[size_t(e)].so2 * f, Nazwane2000[size_t(e)].nox * f,
                               Nazwane2000[size_t(e)].nh3 * f};
      b.emitor[size_t(id)] = e;
    }
  }

  // Other sources in municipalities of the rest-of-Poland cells: industry
  // clusters around Upper Silesia and the large towns of the random field;
  // agriculture in the lowlands.
  std::vector<int> emitorKomorki(geo.komorki50.size() + 1, -1);
  for (const auto& c : geo.komorki50) emitorKomorki[size_t(c.id)] = c.emitorPL;
  Losowanie los(0x6D696E2000ull);
  PoleLosowe przemysl(0x7072ull, 1.1);
  struct Kandydat {
    double punktyPrzemyslu, punktyRolnictwa;
    int id;
  };
  std::vector<Kandydat> kand;
  for (const auto& gm : geo.gminy) {
    double u = los.jednostajna(), v = los.jednostajna();
    if (gm.id50 < 1 || gm.id50 > int(geo.komorki50.size()) || emitorKomorki[size_t(gm.id50)] != 0) continue;
    if (b.emitor[size_t(gm.id)] != 0) continue;
    // The program overwrites the cell of the rest of Poland with the rest, so
    // a source there would be lost: its municipalities get none.
    if (gm.id50 == ObiektResztyPolski) continue;
    double dSl = odlegloscKm(gm.lon, gm.lat, 19.02, 50.26);
    double p = u * (1.0 + 4.0 * std::exp(-std::pow(dSl / 90.0, 2))) * std::exp(0.8 * przemysl(gm.lon, gm.lat));
    double r = v * (gm.lat < 50.4 ? 0.5 : 1.0);
    kand.push_back({p, r, gm.id});
  }
  auto rozdziel = [&](auto klucz, size_t ile, double suma, auto ustaw) {
    std::vector<Kandydat> k = kand;
    std::stable_sort(k.begin(), k.end(), [&](const Kandydat& a, const Kandydat& c) { return klucz(a) > klucz(c); });
    k.resize(std::min(ile, k.size()));
    double w = 0;
    for (const auto& x : k) w += klucz(x);
    if (!(w > 0)) return;
    for (const auto& x : k) ustaw(b.wartosc[size_t(x.id)], suma * klucz(x) / w);
  };
  rozdziel([](const Kandydat& k) { return k.punktyPrzemyslu; }, 150, Inne2000.so2,
           [](Emisja3& e, double v) { e.so2 = v; });
  rozdziel([](const Kandydat& k) { return k.punktyPrzemyslu; }, 110, Inne2000.nox,
           [](Emisja3& e, double v) { e.nox = v; });
  rozdziel([](const Kandydat& k) { return k.punktyRolnictwa; }, 40, Inne2000.nh3,
           [](Emisja3& e, double v) { e.nh3 = v; });

  double s = 0, n = 0, a = 0;
  for (const auto& w : b.wartosc) s += zaokr(w.so2), n += zaokr(w.nox), a += zaokr(w.nh3);
  b.reszta = {Krajowe2000.so2 - s, Krajowe2000.nox - n, Krajowe2000.nh3 - a};
  return b;
}

std::vector<EmisjaGminyDemo> gminyWariantu(const BazaGmin& b, const Wariant& w) {
  std::vector<EmisjaGminyDemo> out(b.wartosc.size());
  for (size_t i = 1; i < out.size(); ++i) {
    const Emisja3& e = b.wartosc[i];
    int em = b.emitor[i];
    double fs = em == 0 ? w.so2Inne : em == w.emitorRedukcji ? w.so2Redukcji : w.so2Nazwane;
    // Round the 2000 value first, so a variant changes only what it scales.
    out[i] = {int(i), zaokr(zaokr(e.so2) * fs), zaokr(zaokr(e.nox) * w.nox), zaokr(zaokr(e.nh3) * w.nh3)};
  }
  out[0] = {0, zaokr(b.reszta.so2 * w.so2Reszta), zaokr(b.reszta.nox * w.nox), zaokr(b.reszta.nh3 * w.nh3)};
  return out;
}

ScenariuszDemo scenariusz(const Geografia& geo, const BazaGmin& b, std::string nazwa, uint8_t rodzaj,
                          std::string data, std::string opis, const Wariant& w, bool rok2010) {
  ScenariuszDemo s;
  s.nazwa = std::move(nazwa);
  s.rodzaj = rodzaj;
  s.autor = "Zespół TERVO-DAL";
  s.data = std::move(data);
  s.opis = std::move(opis);
  s.gminy = gminyWariantu(b, w);
  s.kodyGmin = {std::string(zestaw::KodResztyPolski)};
  for (const auto& g : geo.gminy) s.kodyGmin.push_back(g.teryt);
  // Named emitters and the rest of Poland as the sums over the municipalities,
  // so a grid scenario and its municipality twin give the same deposition.
  Emisja3 razem{};
  for (const auto& g : s.gminy) razem.so2 += g.so2, razem.nox += g.nox, razem.nh3 += g.nh3;
  Emisja3 nazwane{};
  for (size_t i = 1; i < s.gminy.size(); ++i) {
    int e = b.emitor[i];
    if (e == 0) continue;
    s.emitoryPL[size_t(e)].so2 += s.gminy[i].so2;
    s.emitoryPL[size_t(e)].nox += s.gminy[i].nox;
    s.emitoryPL[size_t(e)].nh3 += s.gminy[i].nh3;
    nazwane.so2 += s.gminy[i].so2, nazwane.nox += s.gminy[i].nox, nazwane.nh3 += s.gminy[i].nh3;
  }
  s.emitoryPL[0] = {razem.so2 - nazwane.so2, razem.nox - nazwane.nox, razem.nh3 - nazwane.nh3};
  for (int e = 1; e <= 10; ++e) s.komorkaEmitora[size_t(e)] = komorkaEmitora(geo, e).id;
  s.europa = rok2010 ? Europa2010 : Europa2000;
  s.europa[4] = razem;  // Poland as one European source: the national total
  for (int e = 1; e <= 10; ++e) {
    int obiekt = 0;
    for (size_t i = 0; i < geo.kraje.size(); ++i)
      if (geo.kraje[i].emitorEU == e) {
        if (obiekt) throw Blad("Generator danych: region europejski " + std::to_string(e) + " występuje dwa razy");
        obiekt = int(i + 1);
      }
    if (!obiekt) throw Blad("Generator danych: brak regionu europejskiego " + std::to_string(e));
    s.obiektEuropy[size_t(e)] = obiekt;
  }
  return s;
}

void zapiszTabele(const ScenariuszDemo& s, const std::filesystem::path& plik) {
  const bool gminny = s.rodzaj == 2 || s.rodzaj == 3;
  std::vector<FieldDef> pola;
  if (gminny) {
    pola = {FieldDef::integer("ile_gmin"), FieldDef::integer("ID_GMINY"), FieldDef::character("TERYT", 7),
            FieldDef::integer("SO2"), FieldDef::integer("NOX"), FieldDef::integer("NH3")};
  } else {
    pola = {FieldDef::integer("ID_PL"), FieldDef::integer("ID_REG_PL"), FieldDef::floating("P1", 12, 3),
            FieldDef::floating("P2", 12, 3), FieldDef::floating("P3", 12, 3)};
  }
  const int p0 = int(pola.size());
  // A municipality scenario keeps its marks for calculation: every
  // municipality with an emission is marked, so it opens with its full picture.
  const int pOblicz = gminny ? p0 + 5 : -1;
  for (auto f : {FieldDef::integer("ID_EU"), FieldDef::integer("ID_REG_EU"), FieldDef::floating("EU_SO2", 12, 3),
                 FieldDef::floating("EU_NOX", 12, 3), FieldDef::floating("EU_NH3", 12, 3)})
    pola.push_back(f);
  if (gminny) pola.push_back(FieldDef::logical(PoleOblicz));
  DbfTable t = DbfTable::create(plik, pola);
  const int rekordow = gminny ? int(s.gminy.size()) : 11;
  for (int r = 1; r <= rekordow; ++r) {
    int n = t.append();
    if (gminny) {
      const auto& g = s.gminy[size_t(r - 1)];
      t.writeInt(n, 0, r == 1 ? int(s.gminy.size()) : 0);
      t.writeInt(n, 1, g.idGminy);
      t.writeString(n, 2, s.kodyGmin.at(size_t(g.idGminy)));
      t.writeInt(n, 3, g.so2);
      t.writeInt(n, 4, g.nox);
      t.writeInt(n, 5, g.nh3);
      t.writeString(n, pOblicz, g.so2 > 0 || g.nox > 0 || g.nh3 > 0 ? "T" : "F");
    } else {
      // Records 1..10: emitters 1..10; record 11: the rest of Poland.
      int e = r <= 10 ? r : 0;
      t.writeInt(n, 0, e ? s.komorkaEmitora[size_t(e)] : 0);
      t.writeInt(n, 1, e);
      t.writeDouble(n, 2, s.emitoryPL[size_t(e)].so2);
      t.writeDouble(n, 3, s.emitoryPL[size_t(e)].nox);
      t.writeDouble(n, 4, s.emitoryPL[size_t(e)].nh3);
    }
    if (r <= 11) {
      int e = r <= 10 ? r : 0;
      t.writeInt(n, p0, e ? s.obiektEuropy[size_t(e)] : 0);
      t.writeInt(n, p0 + 1, e);
      t.writeDouble(n, p0 + 2, s.europa[size_t(e)].so2);
      t.writeDouble(n, p0 + 3, s.europa[size_t(e)].nox);
      t.writeDouble(n, p0 + 4, s.europa[size_t(e)].nh3);
    } else {
      for (int k = 0; k < 5; ++k) {
        if (k < 2) t.writeInt(n, p0 + k, 0);
        else t.writeDouble(n, p0 + k, 0.0);
      }
    }
  }
  t.commit();
}

}  // namespace

std::vector<unsigned char> naglowekSce(const ScenariuszDemo& s) {
  if (s.data.size() != 8) throw Blad("Generator danych: zła data scenariusza " + s.nazwa);
  if (!SprawdzAutoraIOpis(s.autor, s.opis).empty())
    throw Blad("Generator danych: za długi tekst nagłówka scenariusza " + s.nazwa);
  // The three filler bytes are random in the format; a seed from the name
  // keeps them the same in every run.
  const std::string b = NaglowekSce(s.data, s.autor, s.rodzaj, s.opis, ZiarnoNaglowkaSce(s.nazwa));
  return {b.begin(), b.end()};
}

std::vector<ScenariuszDemo> zbudujScenariusze(const Geografia& geo) {
  const BazaGmin b = bazaGmin(geo);
  const std::string nl = "\r\n";
  Wariant w2000;
  Wariant w2010{0.70, 0.80, 0.78, 0.90, 0.97, 0, 1};
  Wariant wRed{0.35, 0.60, 0.60, 0.75, 0.85, 0, 1};
  Wariant wBelch = w2000;
  wBelch.emitorRedukcji = 1;
  wBelch.so2Redukcji = 0.2;

  std::vector<ScenariuszDemo> v;
  v.push_back(scenariusz(geo, b, "GMINY_2000", 2, "03-06-30",
                         "Emisje SO2, NOx i NH3 w roku 2000 według gmin." + nl +
                             "Napływ z Europy według emisji EMEP za rok 2000." + nl +
                             "Współczynniki transferu dla warunków meteorologicznych roku 2000.",
                         w2000, false));
  v.push_back(scenariusz(geo, b, "GMINY_2010", 2, "03-06-30",
                         "Prognoza emisji SO2, NOx i NH3 na rok 2010 według gmin." + nl +
                             "Napływ z Europy według prognoz emisji na rok 2010." + nl +
                             "Współczynniki transferu dla warunków meteorologicznych roku 2010.",
                         w2010, true));
  v.push_back(scenariusz(geo, b, "GMINY_2010_REDUKCJA", 2, "03-07-15",
                         "Wariant redukcji emisji na rok 2010: odsiarczanie spalin w dużych" + nl +
                             "elektrowniach (SO2 -65 %), ograniczenie emisji z pozostałych źródeł" + nl +
                             "(SO2 -40 %, NOx -25 %, NH3 -15 % względem roku 2000).",
                         wRed, true));
  v.push_back(scenariusz(geo, b, "GMINY_2000_BELCHATOW", 3, "03-08-04",
                         "Scenariusz roboczy: emisje roku 2000, w których emisja SO2" + nl +
                             "z Elektrowni Bełchatów zmniejszono o 80 %.",
                         wBelch, false));
  v.push_back(scenariusz(geo, b, "EMEP_2000", 1, "03-06-30",
                         "Emisje roku 2000 według emitorów siatki EMEP 50 km: dziesięć" + nl +
                             "wielkich emitorów i reszta Polski; napływ z Europy za rok 2000.",
                         w2000, false));
  v.push_back(scenariusz(geo, b, "SIATKA_2010", 0, "03-07-01",
                         "Prognoza emisji na rok 2010 według emitorów siatki EMEP 50 km.", w2010, true));
  return v;
}

void zapiszScenariusze(const std::vector<ScenariuszDemo>& sce, const std::filesystem::path& katalogSce) {
  for (const auto& s : sce) {
    zapiszTabele(s, katalogSce / (s.nazwa + ".dbf"));
    const auto bajty = naglowekSce(s);
    const auto plik = katalogSce / (s.nazwa + ".SCE");
    std::ofstream out(plik, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bajty.data()), std::streamsize(bajty.size()));
    out.close();
    if (!out) throw Blad("Nie można zapisać pliku scenariusza " + plik.string() + ".");
  }
}

}  // namespace tervo::datagen
