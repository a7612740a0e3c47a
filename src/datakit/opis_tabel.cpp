#include "datakit/opis_tabel.h"

#include <array>

#include "maps/wielkie_litery.h"
#include "platform/number_format.h"

namespace tervo::zestaw {

namespace {

using K = TOpisKolumny;
constexpr TRodzaj C = TRodzaj::Tekst, I = TRodzaj::Calkowita, R = TRodzaj::Rzeczywista;

constexpr K kol(std::string_view n, TRodzaj r, int w, int d, std::string_view j, std::string_view o) {
  K k;
  k.nazwa = n;
  k.rodzaj = r;
  k.szerokosc = w;
  k.dziesietne = d;
  k.jednostka = j;
  k.opis = o;
  return k;
}
constexpr K calk(std::string_view n, int w, std::string_view o) { return kol(n, I, w, 0, "", o); }
constexpr K tekst(std::string_view n, int w, std::string_view o) { return kol(n, C, w, 0, "", o); }
constexpr K stopnie(std::string_view n, int d, std::string_view o) {
  return kol(n, R, 12, d, "stopnie", o).typowo(-180, 180);
}
constexpr K id(std::string_view mapa) { return calk("ID", 8, "object number (record n = object n)").klucz(mapa); }
constexpr K nazwa(std::string_view o) { return tekst("NAME", 30, o); }

constexpr std::string_view DepS = "mg S/m2/rok na kt/rok", DepN = "mg N/m2/rok na kt/rok", Ste = "µg/m3 na kt/rok",
                           Emisja = "kt/rok", Eq = "eq/ha/rok", EqM2 = "eq/m2/rok";

// ------------------------------------------------------------------ maps and their tables

constexpr std::array Emep50 = {
    id(MapaEmep50),
    calk("EMEP_X", 8, "column of the cell in the EMEP 50 km grid").zakres(0, 255),
    calk("EMEP_Y", 8, "row of the cell in the EMEP 50 km grid").zakres(0, 255),
    stopnie("LONG", 7, "longitude of the cell centre"),
    stopnie("LAT", 7, "latitude of the cell centre").typowo(-90, 90),
    calk("POLSKA", 8, "1 when the cell holds 1 km cells of Poland, else 0").zakres(0, 1),
    kol("UDZIAL_PL", R, 10, 6, "", "share of the cell inside Poland").zakres(0, 1),
    calk("ID_EMIS", 8, "Polish emitter of the cell 0..10 (0 the rest of Poland), -1001001 outside Poland")
        .zakres(0, 10)
        .z(K::BrakDanych),
};
constexpr std::array Emep01 = {
    stopnie("Long", 7, "longitude of the cell centre"),
    stopnie("Lat", 7, "latitude of the cell centre").typowo(-90, 90),
    calk("ID", 8, "cell number (record n = cell n)").klucz(MapaEmep01),
    calk("ID_50", 8, "the 50 km cell holding the cell").obiekty(MapaEmep50),
    calk("EMEP_X", 8, "column of its 50 km cell").zakres(0, 255),
    calk("EMEP_Y", 8, "row of its 50 km cell").zakres(0, 255),
};
constexpr std::array Europa = {
    id(MapaEuropy),
    nazwa("name of the country or region"),
    calk("EMITOR_EU", 8, "European emitter 1..10 of the object, 0 the rest of Europe; object 40 is Poland, emitter 4")
        .zakres(0, 10),
    tekst("NAZWA_NE", 40, "name in the source geography").z(K::Opcjonalna),
};
constexpr std::array IdNazwaPolski = {id("DATA/PL_OUTL"), nazwa("name")};
constexpr std::array PunktySpo = {
    id(MapaPunktowSpo),
    nazwa("name of the point"),
    stopnie("LONG", 7, "longitude"),
    stopnie("LAT", 7, "latitude").typowo(-90, 90),
    calk("ID_50", 8, "the 50 km cell of the point").obiekty(MapaEmep50),
    calk("ID_1X1", 8, "the 1 km cell of the point").obiekty(MapaEmep01),
};
constexpr std::array Wojewodztwa = {
    id(MapaWojewodztw),
    nazwa("name of the voivodeship"),
    stopnie("LONG", 7, "longitude of a point inside"),
    stopnie("LAT", 7, "latitude of a point inside").typowo(-90, 90),
    kol("POW_KM2", R, 12, 2, "km2", "area").nieujemna().typowo(1000, 100000),
};
constexpr std::array Powiaty = {
    id(MapaPowiatow),
    nazwa("name of the district"),
    calk("ID_WOJEW", 8, "voivodeship of the district").obiekty(MapaWojewodztw),
    stopnie("LONG", 7, "longitude of a point inside"),
    stopnie("LAT", 7, "latitude of a point inside").typowo(-90, 90),
    kol("POW_KM2", R, 12, 2, "km2", "area").nieujemna().typowo(10, 10000),
};
constexpr std::array Gminy = {
    id(MapaGmin),
    nazwa("name of the municipality"),
    tekst("TERYT", 7, "official municipality code, 7 digits: voivodeship 2, district 2, municipality 2, kind 1")
        .z(K::Opcjonalna),
    calk("ID_POWIATY", 8, "district of the municipality").obiekty(MapaPowiatow),
    calk("ID_WOJEW", 8, "voivodeship of the municipality").obiekty(MapaWojewodztw),
    calk("ID_EMEP50", 8, "the 50 km cell holding the municipality").obiekty(MapaEmep50),
    stopnie("LONG", 7, "longitude of a point inside"),
    stopnie("LAT", 7, "latitude of a point inside").typowo(-90, 90),
    kol("POW_KM2", R, 12, 2, "km2", "area").nieujemna().typowo(1, 2000),
};
constexpr std::array GraniceWojewodztw = {id("DATA/PL/GR_WOJ"), nazwa("name")};
constexpr std::array GranicePowiatow = {id("DATA/PL/GR_POW"), nazwa("name")};
constexpr std::array Zlewnie = {id("DATA/PL/ZLEWNIE"), nazwa("name")};

constexpr TOpisTabeli TEmep50{"DATA/EMEP_50.DBF", "the 50 km cells", Emep50};
constexpr TOpisTabeli TEmep01{"DATA/EMEP_01.DBF", "the 1 km critical-load cells", Emep01};
constexpr TOpisTabeli TEuropa{"DATA/EUROPE.DBF", "the European countries and regions", Europa};
constexpr TOpisTabeli TPolska{"DATA/PL_OUTL.DBF", "the outline of Poland", IdNazwaPolski};
constexpr TOpisTabeli TPunktySpo{"DATA/PL_SPO148.DBF", "the soil monitoring (SPO) points", PunktySpo};
constexpr TOpisTabeli TWojewodztwa{"DATA/PL/WOJEW.DBF", "the voivodeships", Wojewodztwa};
constexpr TOpisTabeli TPowiaty{"DATA/PL/POWIATY.DBF", "the districts", Powiaty};
constexpr TOpisTabeli TGminy{"DATA/PL/GMINY.DBF", "the municipalities", Gminy};
constexpr TOpisTabeli TGrWoj{"DATA/PL/GR_WOJ.DBF", "voivodeship boundaries (overlay)", GraniceWojewodztw, true};
constexpr TOpisTabeli TGrPow{"DATA/PL/GR_POW.DBF", "district boundaries (overlay)", GranicePowiatow, true};
constexpr TOpisTabeli TZlewnie{"DATA/PL/ZLEWNIE.DBF", "river basins (overlay)", Zlewnie, true};

constexpr std::array Mapy = {
    TOpisMapy{MapaEmep50, 5, &TEmep50, false, "EMEP 50 km grid: the 270 receptors of the coefficients"},
    TOpisMapy{MapaEmep01, 5, &TEmep01, false, "1 km x 1 km critical-load grid"},
    TOpisMapy{MapaEuropy, 5, &TEuropa, false, "European source regions"},
    TOpisMapy{"DATA/PL_OUTL", 5, &TPolska, false, "outline of Poland"},
    TOpisMapy{MapaPunktowSpo, 1, &TPunktySpo, false, "soil monitoring points of the VSD model"},
    TOpisMapy{MapaWojewodztw, 5, &TWojewodztwa, false, "voivodeships (division)"},
    TOpisMapy{MapaPowiatow, 5, &TPowiaty, false, "districts (division)"},
    TOpisMapy{MapaGmin, 5, &TGminy, false, "municipalities (division)"},
    TOpisMapy{"DATA/PL/GR_WOJ", 3, &TGrWoj, true, "voivodeship boundaries (overlay)"},
    TOpisMapy{"DATA/PL/GR_POW", 3, &TGrPow, true, "district boundaries (overlay)"},
    TOpisMapy{"DATA/PL/ZLEWNIE", 3, &TZlewnie, true, "river basins (overlay)"},
};

// ------------------------------------------------------------------ reference tables

// The 57 fields of the transfer coefficients: three per emitter (s: S from
// SO2, n: N from NOx, a: N from NH3); the Katowice and Warsaw regions share theirs.
constexpr K wsp(std::string_view n, std::string_view o, bool stezenie) {
  const bool siarka = n.back() == 's';
  return kol(n, R, 19, 10, stezenie ? Ste : (siarka ? DepS : DepN), o)
      .nieujemna()
      .z(K::BrakDanych)
      .subst(stezenie ? 0 : (siarka ? 'S' : 'N'))
      .typowo(0, stezenie ? 1 : 1000);
}
constexpr std::array<std::string_view, 19> Emitory = {"rest of Europe",
                                                      "France",
                                                      "Germany",
                                                      "Hungary",
                                                      "Poland (as a European source)",
                                                      "United Kingdom",
                                                      "Latvia",
                                                      "Belarus",
                                                      "Ukraine",
                                                      "Lithuania",
                                                      "Czech Republic",
                                                      "rest of Poland",
                                                      "Bełchatów",
                                                      "Szczecin",
                                                      "Katowice region (emitters 3..5)",
                                                      "Konin",
                                                      "Kraków",
                                                      "Turoszów",
                                                      "Warsaw region (emitters 9, 10)"};
constexpr std::array<std::string_view, 19> Przedrostki = {
    "RestE", "e08",     "e10",   "e12",  "e19",   "e27",   "e36",   "e39",   "e40",  "e45",
    "e46",   "ResztaP", "Belch", "Doln", "Katow", "Konin", "Krako", "Turos", "Warsz"};
struct TPolaWspolczynnikow {
  std::array<std::array<char, 12>, 57> nazwy{};
  std::array<K, 58> kolumny{};
  constexpr explicit TPolaWspolczynnikow(bool stezenie) {
    kolumny[0] = calk("ID_EMEP50", 8, "receptor: the 50 km cell (record n = cell n; not a field of the dBase table)")
                     .klucz(MapaEmep50)
                     .z(K::TylkoCsv);
    for (std::size_t e = 0; e < Przedrostki.size(); ++e)
      for (std::size_t s = 0; s < 3; ++s) {
        auto& n = nazwy[e * 3 + s];
        std::size_t i = 0;
        for (char c : Przedrostki[e]) n[i++] = c;
        n[i++] = "sna"[s];
        kolumny[e * 3 + s + 1] = wsp(std::string_view(n.data(), i), Emitory[e], stezenie);
      }
  }
};
constexpr TPolaWspolczynnikow WspDep(false), WspSte(true);

constexpr std::array ClInput = {
    calk("ID", 11, "1 km cell (record n = cell n)").klucz(MapaEmep01),
    kol("BCW_T", R, 12, 2, Eq, "BCw, base-cation weathering").nieujemna().typowo(0, 20000),
    kol("BCDEP_89", R, 12, 2, Eq, "BCdep, base-cation deposition (1989)").nieujemna().typowo(0, 10000),
    kol("PS_HA_M3", R, 12, 1, "m3/ha/rok", "Q, water flux").dodatnia().typowo(10, 100000),
    kol("NI", R, 12, 2, Eq, "Ni, nitrogen immobilisation").nieujemna().subst('N').typowo(0, 2000),
    kol("FDE", R, 8, 3, "", "fde, denitrification fraction").nieujemna().ponizej(1),
    kol("BC_AL", R, 8, 2, "", "Bc/Al of the stand (read, not used)").typowo(0, 100),
    kol("BCU", R, 12, 2, Eq, "BCu, base-cation uptake").nieujemna().typowo(0, 10000),
    kol("NU", R, 12, 2, Eq, "Nu, nitrogen uptake").nieujemna().subst('N').typowo(0, 10000),
    calk("GAT", 6, "tree species 100 pine .. 105 fir (the rows of the parameter table)")
        .zakres(0, 255)
        .typowo(100, 105),
    kol("NLE", R, 12, 2, Eq, "NLE, nitrogen leaching").subst('N').typowo(0, 10000),
};
constexpr std::array Country = {
    stopnie("Long", 7, "longitude of the point"),
    stopnie("Lat", 7, "latitude of the point").typowo(-90, 90),
    tekst("Country", 30, "name of the country"),
    calk("ID", 4, "European emitter of the country 0..10").zakres(0, 255).typowo(0, 10),
};
constexpr std::array InfoLayer = {
    stopnie("Long", 7, "longitude of the point"),
    stopnie("Lat", 7, "latitude of the point").typowo(-90, 90),
    calk("GMINY", 6, "municipality holding the point, 0 none").obiekty(MapaGmin).z(K::Zero),
    calk("POWIATY", 6, "district holding the point, 0 none").obiekty(MapaPowiatow).z(K::Zero),
    calk("WOJEW", 6, "voivodeship holding the point, 0 none").obiekty(MapaWojewodztw).z(K::Zero),
};
constexpr std::array TabEmis = {
    tekst("GMINA", 30, "name of municipality i (element i = record i + 1; element 0 the rest of Poland)"),
    calk("ID_EMEP50", 8, "50 km cell holding municipality i").obiekty(MapaEmep50).z(K::Zero),
    calk("ID_EMIS", 8, "Polish emitter of 50 km cell i (0..10), -1001001 outside Poland")
        .zakres(0, 10)
        .z(K::BrakDanych),
    calk("EMEP_X", 8, "column of 50 km cell i").zakres(0, 255),
    calk("EMEP_Y", 8, "row of 50 km cell i").zakres(0, 255),
    calk("ID_GMINY", 8, "municipality i (= i)").obiekty(MapaGmin).z(K::Zero),
    calk("ID_POWIATY", 8, "district of municipality i").obiekty(MapaPowiatow).z(K::Zero),
    calk("ID_WOJEW", 8, "voivodeship of municipality i").obiekty(MapaWojewodztw).z(K::Zero),
};
constexpr std::array Adm2cl = {
    calk("ID", 8, "1 km cell (record n = cell n)").klucz(MapaEmep01),
    calk("ID_GMINY", 6, "municipality of the cell").obiekty(MapaGmin),
    calk("ID_POWIATY", 6, "district of the cell").obiekty(MapaPowiatow),
    calk("ID_WOJEW", 6, "voivodeship of the cell").obiekty(MapaWojewodztw),
};
constexpr std::array GminyNaSiatke = {
    calk("ID", 8, "municipality").obiekty(MapaGmin),
    calk("ID_EMEP50", 8, "50 km cell it shares area with").obiekty(MapaEmep50),
    kol("AREA_KM2", R, 12, 4, "km2", "area they share").nieujemna().z(K::Opcjonalna).typowo(0, 2500),
};
constexpr std::array PowiatyNaSiatke = {
    calk("ID", 8, "district").obiekty(MapaPowiatow),
    calk("ID_EMEP50", 8, "50 km cell it shares area with").obiekty(MapaEmep50),
    kol("AREA_KM2", R, 12, 4, "km2", "area they share").nieujemna().z(K::Opcjonalna).typowo(0, 2500),
};
constexpr std::array WojewodztwaNaSiatke = {
    calk("ID", 8, "voivodeship").obiekty(MapaWojewodztw),
    calk("ID_EMEP50", 8, "50 km cell it shares area with").obiekty(MapaEmep50),
    kol("AREA_KM2", R, 12, 4, "km2", "area they share").nieujemna().z(K::Opcjonalna).typowo(0, 2500),
};
constexpr std::array NazwyGmin = {calk("ID", 8, "municipality (record n = object n)").klucz(MapaGmin),
                                  nazwa("name shown for the unit")};
constexpr std::array NazwyPowiatow = {calk("ID", 8, "district (record n = object n)").klucz(MapaPowiatow),
                                      nazwa("name shown for the unit")};
constexpr std::array NazwyWojewodztw = {calk("ID", 8, "voivodeship (record n = object n)").klucz(MapaWojewodztw),
                                        nazwa("name shown for the unit")};
constexpr std::array Monitoring = {
    calk("ID", 11, "50 km cell").obiekty(MapaEmep50),
    kol("ASO4", R, 10, 2, "kg/ha/rok", "measured sulphate deposition").nieujemna().typowo(0, 500),
    kol("ANOG", R, 10, 2, "kg/ha/rok", "measured oxidised-nitrogen deposition").nieujemna().typowo(0, 200),
    kol("SO2", R, 10, 2, "µg/m3", "measured SO2 concentration").nieujemna().typowo(0, 200),
    kol("NO2", R, 10, 2, "µg/m3", "measured NO2 concentration").nieujemna().typowo(0, 200),
    kol("PM10", R, 10, 2, "µg/m3", "measured PM10 concentration").nieujemna().typowo(0, 300),
};
constexpr std::array HistoriaDepozycji = {
    calk("year", 11, "year").zakres(0, 4999),
    kol("SO4", R, 10, 4, "", "sulphate deposition relative to 1980").nieujemna().typowo(0, 10),
    kol("NO3", R, 10, 4, "", "nitrate deposition relative to 1980").nieujemna().typowo(0, 10),
    kol("NH4", R, 10, 4, "", "ammonium deposition relative to 1980").nieujemna().typowo(0, 10),
    kol("CA_", R, 10, 4, "", "base-cation deposition relative to 1980").nieujemna().typowo(0, 10),
};

// The soil of the VSD model (a 0.5 m layer per 1 km cell, four layers per SPO point).
constexpr K gleba(std::string_view n, std::string_view j, std::string_view o, double typowo) {
  return kol(n, R, 14, 6, j, o).nieujemna().typowo(0, typowo);
}
constexpr std::array Gleba = {
    stopnie("LONG", 6, "longitude"),
    stopnie("LAT", 6, "latitude").typowo(-90, 90),
    gleba("rho", "g/cm3", "bulk density", 3),
    gleba("Theta", "", "water content (m3/m3)", 1),
    gleba("CEC", "meq/kg", "cation exchange capacity", 2000),
    gleba("percol", "m/rok", "percolation", 10),
    gleba("Ca_we", EqM2, "Ca weathering", 10),
    gleba("Mg_we", EqM2, "Mg weathering", 10),
    gleba("K_we", EqM2, "K weathering", 10),
    gleba("Na_we", EqM2, "Na weathering", 10),
    gleba("N_gupt", EqM2, "N growth uptake", 10).subst('N'),
    gleba("Ca_upt", EqM2, "Ca uptake", 10),
    gleba("Mg_upt", EqM2, "Mg uptake", 10),
    gleba("K_upt", EqM2, "K uptake", 10),
    kol("f_de", R, 14, 6, "", "denitrification fraction").zakres(0, 1),
    gleba("Ca_dep", EqM2, "Ca deposition", 10),
    gleba("Mg_dep", EqM2, "Mg deposition", 10),
    gleba("K_dep", EqM2, "K deposition", 10),
    gleba("Na_dep", EqM2, "Na deposition", 10),
    gleba("Cl_dep", EqM2, "Cl deposition", 10),
    gleba("Nim_acc", EqM2, "acceptable N immobilisation", 10).subst('N'),
    gleba("Cpool", "g/m2", "carbon pool", 100000),
    gleba("CNrat_0", "", "initial C/N ratio (g/g)", 200),
    kol("bsat_0", R, 14, 6, "%", "initial base saturation").zakres(0, 100),
};
// The identifier, the soil columns, then the columns of `dalsze`.
template <std::size_t N>
constexpr std::array<K, 1 + Gleba.size() + N> zGleba(const K& id, const std::array<K, N>& dalsze) {
  std::array<K, 1 + Gleba.size() + N> a{};
  a[0] = id;
  for (std::size_t i = 0; i < Gleba.size(); ++i) a[1 + i] = Gleba[i];
  for (std::size_t i = 0; i < N; ++i) a[1 + Gleba.size() + i] = dalsze[i];
  return a;
}
constexpr auto Vsd1x1 = zGleba(calk("ID", 11, "1 km cell (record n = cell n)").klucz(MapaEmep01), std::array<K, 0>{});
constexpr auto Vsd148 =
    zGleba(calk("ID", 11, "SPO point").obiekty(MapaPunktowSpo),
           std::array{kol("THICK", R, 8, 2, "m", "thickness of the top layer described").dodatnia().typowo(0, 5)});

constexpr std::array Tabele = {
    TOpisTabeli{"DATA/WSP_PRZE_{rok}.DBF", "deposition transfer coefficients of a meteorological year", WspDep.kolumny},
    TOpisTabeli{"DATA/WSP_PRZE_STE_{rok}.DBF", "concentration transfer coefficients of a meteorological year",
                WspSte.kolumny},
    TOpisTabeli{"DATA/TAB_EMIS.DBF", "municipalities and 50 km cells with their Polish emitters", TabEmis},
    TOpisTabeli{"DATA/CL_INPUT.DBF", "critical-load input per 1 km cell", ClInput},
    TOpisTabeli{"DATA/adm2cl.DBF", "the administrative units of each 1 km cell", Adm2cl},
    TOpisTabeli{"DATA/PL/GMINY2GRID.DBF", "municipalities and the 50 km cells they share area with", GminyNaSiatke},
    TOpisTabeli{"DATA/PL/POWIATY2GRID.DBF", "districts and the 50 km cells they share area with", PowiatyNaSiatke},
    TOpisTabeli{"DATA/PL/WOJEW2GRID.DBF", "voivodeships and the 50 km cells they share area with", WojewodztwaNaSiatke},
    TOpisTabeli{"DATA/GMINY.DBF", "names of the municipalities shown by the unit statistics", NazwyGmin},
    TOpisTabeli{"DATA/POWIATY.DBF", "names of the districts shown by the unit statistics", NazwyPowiatow},
    TOpisTabeli{"DATA/WOJEW.DBF", "names of the voivodeships shown by the unit statistics", NazwyWojewodztw},
    TOpisTabeli{"DATA/INFOLAYER.DBF", "pointer points: the units each place of Poland lies in", InfoLayer},
    TOpisTabeli{"DATA/COUNTRY.DBF", "pointer points: the country each place of Europe lies in", Country},
    TOpisTabeli{"DATA/MonDep/mon2000.DBF", "measured deposition and concentrations (monitoring mode)", Monitoring},
    TOpisTabeli{"DATA/VSD_1x1.DBF", "soil of the VSD model per 1 km cell", Vsd1x1},
    TOpisTabeli{"DATA/VSD_148.DBF", "soil of the VSD model at the SPO points, by layer", Vsd148},
    TOpisTabeli{"DATA/Dep_hist.DBF", "deposition history of the VSD model", HistoriaDepozycji},
};

// ------------------------------------------------------------------ scenario parts

constexpr K emisja(std::string_view n, TRodzaj r, std::string_view o) {
  return kol(n, r, r == I ? 11 : 12, r == I ? 0 : 3, Emisja, o).nieujemna().z(K::BrakDanych).typowo(0, 50000);
}
constexpr std::array Gminne = {
    calk("ID_GMINY", 11, "municipality (0 the rest of Poland); may be left out where TERYT is given")
        .obiekty(MapaGmin)
        .z(K::Zero | K::Opcjonalna),
    tekst("TERYT", 7, "official municipality code (0000000 the rest of Poland); rows join the map by it")
        .z(K::Opcjonalna),
    emisja("SO2", I, "SO2 emission, whole kt/rok"),
    emisja("NOX", I, "NOx emission, whole kt/rok"),
    emisja("NH3", I, "NH3 emission, whole kt/rok"),
    tekst("OBLICZ", 1, "T where the municipality's emissions are counted, F where not; all T when left out")
        .z(K::Opcjonalna | K::Logiczna),
};
constexpr std::array Siatkowe = {
    calk("ID_PL", 11, "50 km cell of the emitter (0 for the rest of Poland)").obiekty(MapaEmep50).z(K::Zero),
    calk("ID_REG_PL", 11, "Polish emitter 1..10, 0 the rest of Poland").zakres(0, 10),
    emisja("P1", R, "SO2 emission"),
    emisja("P2", R, "NOx emission"),
    emisja("P3", R, "NH3 emission"),
};
constexpr std::array Europejskie = {
    calk("ID_EU", 11, "object of the EUROPE map of the region (0 for the rest of Europe)")
        .obiekty(MapaEuropy)
        .z(K::Zero),
    calk("ID_REG_EU", 11, "European emitter 1..10, 0 the rest of Europe").zakres(0, 10),
    emisja("EU_SO2", R, "SO2 emission"),
    emisja("EU_NOX", R, "NOx emission"),
    emisja("EU_NH3", R, "NH3 emission"),
};
constexpr TOpisTabeli TGminne{"SCE/PL/{nazwa}.polska.csv", "Polish emissions of a municipality scenario", Gminne};
constexpr TOpisTabeli TSiatkowe{"SCE/PL/{nazwa}.polska.csv", "Polish emissions of a grid scenario", Siatkowe};
constexpr TOpisTabeli TEuropejskie{"SCE/PL/{nazwa}.europa.csv", "European emissions of a scenario", Europejskie};

bool rowneBezWielkosci(std::string_view a, std::string_view b) { return WielkieLitery(a) == WielkieLitery(b); }

}  // namespace

std::string TOpisKolumny::Zakres() const {
  const bool dolna = std::isfinite(min), gorna = std::isfinite(max);
  auto l = [](double x) { return LiczbaNaTekst(x, 6); };
  if (dolna && gorna && !minOtwarty && !maxOtwarty) return l(min) + " … " + l(max);
  std::string t;
  if (dolna && gorna) return l(min) + (minOtwarty ? " < x " : " ≤ x ") + (maxOtwarty ? "< " : "≤ ") + l(max);
  if (dolna) t = std::string(minOtwarty ? "> " : "≥ ") + l(min);
  if (gorna) t = std::string(maxOtwarty ? "< " : "≤ ") + l(max);
  return t;
}

const TOpisKolumny* TOpisTabeli::Kolumna(std::string_view n) const {
  for (const auto& k : kolumny)
    if (rowneBezWielkosci(k.nazwa, n)) return &k;
  return nullptr;
}

const TOpisKolumny* TOpisTabeli::Klucz() const {
  for (const auto& k : kolumny)
    if (k.ma(TOpisKolumny::Klucz)) return &k;
  return nullptr;
}

std::span<const TOpisTabeli> OpisyTabel() { return Tabele; }
std::span<const TOpisMapy> OpisyMap() { return Mapy; }
const TOpisTabeli& CzescGminna() { return TGminne; }
const TOpisTabeli& CzescSiatkowa() { return TSiatkowe; }
const TOpisTabeli& CzescEuropejska() { return TEuropejskie; }

bool TabelaRoczna(const TOpisTabeli& t) { return t.dbf.find("{rok}") != std::string_view::npos; }

std::string PlikTabeli(const TOpisTabeli& t, int rok) {
  std::string p(t.dbf);
  const auto i = p.find("{rok}");
  if (i != std::string::npos) p.replace(i, 5, std::to_string(rok));
  return p;
}

const TOpisTabeli* OpisTabeli(std::string_view dbf, int* rok) {
  const std::string w = WielkieLitery(dbf);
  for (const TOpisTabeli& t : Tabele) {
    if (!TabelaRoczna(t)) {
      if (w == WielkieLitery(t.dbf)) return &t;
      continue;
    }
    // "DATA/WSP_PRZE_{rok}.DBF": the year is one to four digits.
    const std::string wzor = WielkieLitery(t.dbf);
    const auto i = wzor.find("{ROK}");
    const std::string przed = wzor.substr(0, i), po = wzor.substr(i + 5);
    if (w.size() <= przed.size() + po.size() || w.compare(0, przed.size(), przed) != 0 ||
        w.compare(w.size() - po.size(), po.size(), po) != 0)
      continue;
    const std::string cyfry = w.substr(przed.size(), w.size() - przed.size() - po.size());
    if (cyfry.size() > 4 || cyfry.find_first_not_of("0123456789") != std::string::npos) continue;
    if (rok) *rok = std::stoi(cyfry);
    return &t;
  }
  for (const TOpisMapy& m : Mapy)
    if (w == WielkieLitery(m.tabela->dbf)) return m.tabela;
  return nullptr;
}

const TOpisMapy* OpisMapy(std::string_view mdl) {
  for (const TOpisMapy& m : Mapy)
    if (rowneBezWielkosci(m.mdl, mdl)) return &m;
  return nullptr;
}

}  // namespace tervo::zestaw
