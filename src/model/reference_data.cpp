#include "model/reference_data.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <thread>

#include "model/opis_zbioru.h"
#include "platform/busy.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/odczyt_zawczasu.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

std::function<void()>& hookPoEmitorach() {
  static std::function<void()> hook;
  return hook;
}

std::string cudzy(std::string_view s) { return TekstLub(2030, "„%1”", {s}); }

DbfTable otworz(std::string_view nazwaDanych) { return DbfTable::open(dataPath(nazwaDanych)); }

}  // namespace

void SprawdzPokrycieKomorek(const std::filesystem::path& tabela, int ileRekordow, int ileKomorek,
                            std::string_view mapa) {
  if (ileRekordow < ileKomorek)
    throw Blad(TekstLub(2100, "Tabela %1 ma %2 rekordów, a mapa %3 ma %4 komórek: tabela musi mieć rekord dla każdej komórki.",
                        {tabela.string(), std::to_string(ileRekordow), mapa, std::to_string(ileKomorek)}));
}

namespace {

void sprawdzLiczbeRekordow(const DbfTable& t, int maks) {
  if (t.recordCount() > maks)
    throw Blad(TekstLub(2101, "Tabela %1 ma %2 rekordów, a może mieć najwyżej %3.",
                        {t.file().string(), std::to_string(t.recordCount()), std::to_string(maks)}));
}

// An integer field that must fit its element's range.
long long calkowita(const DbfTable& t, int rekord, int pole, long long od, long long doo) {
  const long long v = t.readInt(rekord, pole);
  if (v < od || v > doo)
    throw Blad(TekstLub(2102, "Tabela %1, pole %2, rekord %3: wartość %4 jest poza zakresem %5..%6.",
                        {t.file().string(), cudzy(t.fields()[static_cast<std::size_t>(pole)].name),
                         std::to_string(rekord), std::to_string(v), std::to_string(od), std::to_string(doo)}));
  return v;
}

int32_t calkowita32(const DbfTable& t, int rekord, int pole) {
  return static_cast<int32_t>(
      calkowita(t, rekord, pole, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The first `n` characters of a UTF-8 text.
std::string pierwszeZnaki(std::string s, std::size_t n) {
  std::size_t znaki = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (znaki == n) {
      s.resize(i);
      break;
    }
    ++znaki;
  }
  return s;
}

// The file name of a division map without its directory and extension.
std::string nazwaWarstwy(std::string_view plik) {
  const auto ukosnik = plik.find_last_of("\\/");
  if (ukosnik != std::string_view::npos) plik.remove_prefix(ukosnik + 1);
  const auto kropka = plik.rfind('.');
  if (kropka != std::string_view::npos) plik = plik.substr(0, kropka);
  return std::string(plik);
}

std::vector<double> czytajMacierz(std::string_view nazwaDanych) {
  DbfTable t = otworz(nazwaDanych);
  std::array<int, 66> pola{};
  for (std::size_t p = 0; p < PolaMacierzy.size(); ++p) pola[p] = t.requireField(PolaMacierzy[p]);
  // Record i is receptor i: a shorter table would leave receptors without
  // coefficients of their own (they once took those of its last record).
  if (t.recordCount() < LiczbaReceptorowMacierzy)
    throw Blad(TekstLub(2103,
                        "Tabela %1 ma %2 rekordów współczynników, a siatka EMEP 50 km ma %3 komórek: tabela musi mieć "
                        "rekord dla każdej komórki (rekord i to komórka i).",
                        {t.file().string(), std::to_string(t.recordCount()), std::to_string(LiczbaReceptorowMacierzy)}));
  std::vector<double> m(RozmiarMacierzy);
  for (int i = 1; i <= LiczbaReceptorowMacierzy; ++i)
    for (std::size_t p = 0; p < pola.size(); ++p)
      m[static_cast<std::size_t>(i - 1) * 66 + p] = t.readDouble(i, pola[p]);
  return m;
}

}  // namespace

void TMacierzTransferu::przyjmij(std::vector<double>&& wartosci) {
  if (v_.size() == wartosci.size())
    std::copy(wartosci.begin(), wartosci.end(), v_.begin());
  else
    v_ = std::move(wartosci);
}

DaneReferencyjne& Ref() {
  static DaneReferencyjne dane;
  return dane;
}

void UstawPoOdczytIDEmitor(std::function<void()> hook) { hookPoEmitorach() = std::move(hook); }

namespace {

// Numeric columns, each in one pass on a thread of its own (see
// DbfTable::readNumberColumns); with calkowite read as integers.
std::vector<std::vector<double>> kolumny(const DbfTable& t, const std::vector<int>& pola,
                                         const std::vector<bool>& calkowite) {
  std::vector<std::vector<double>> v(pola.size(), std::vector<double>(static_cast<std::size_t>(t.recordCount())));
  std::vector<DbfTable::NumberColumn> k;
  for (std::size_t i = 0; i < pola.size(); ++i) k.push_back({pola[i], v[i].data(), calkowite[i]});
  try {
    t.readNumberColumns(k);
  } catch (const Blad&) {
    // The fault named as the record reads find it: the first bad field of
    // the first bad record.
    for (int r = 1; r <= t.recordCount(); ++r)
      for (std::size_t i = 0; i < pola.size(); ++i) calkowite[i] ? void(t.readInt(r, pola[i])) : void(t.readDouble(r, pola[i]));
    throw;
  }
  return v;
}

// An integer column read by kolumny, whose values must fit od..doo; a value
// outside is named by the record read of calkowita.
void sprawdzZakres(const DbfTable& t, int pole, const std::vector<double>& v, long long od, long long doo) {
  for (std::size_t r = 0; r < v.size(); ++r)
    if (!(v[r] >= double(od) && v[r] <= double(doo))) calkowita(t, int(r + 1), pole, od, doo);
}

constexpr long long MinInt32 = std::numeric_limits<int32_t>::min(), MaxInt32 = std::numeric_limits<int32_t>::max();

// The reads without the program-wide tables: each gives its table or throws.
std::vector<TRecInfoLayer> czytajInfoLayer() {
  DbfTable t = otworz(PlikInfoLayer);
  sprawdzLiczbeRekordow(t, MaksRekordowInfoLayer);
  const auto k = kolumny(t, {t.requireField("Long"), t.requireField("Lat")}, {false, false});
  std::vector<TRecInfoLayer> tab(k[0].size() + 1);
  for (std::size_t r = 0; r < k[0].size(); ++r) tab[r + 1] = {k[0][r], k[1][r], 0};
  return tab;
}

TTabOfWsp1x1 czytajWsp1x1(const DbfTable& t) {
  sprawdzLiczbeRekordow(t, MaksRekordowEmep01);
  const int fLong = t.requireField("Long"), fLat = t.requireField("Lat"), fID = t.requireField("ID");
  const auto k = kolumny(t, {fLong, fLat, fID}, {false, false, true});
  sprawdzZakres(t, fID, k[2], MinInt32, MaxInt32);
  TTabOfWsp1x1 tab(k[0].size() + 1);
  for (std::size_t r = 0; r < k[0].size(); ++r) tab[r + 1] = {k[0][r], k[1][r], static_cast<int32_t>(k[2][r])};
  return tab;
}

std::vector<int32_t> czytajId50(const DbfTable& t) {
  sprawdzLiczbeRekordow(t, MaksRekordowEmep01);
  const int f = t.requireField("ID_50");
  const auto k = kolumny(t, {f}, {true});
  sprawdzZakres(t, f, k[0], MinInt32, MaxInt32);
  std::vector<int32_t> tab(MaksRekordowEmep01 + 1, 0);
  for (std::size_t r = 0; r < k[0].size(); ++r) tab[r + 1] = static_cast<int32_t>(k[0][r]);
  return tab;
}

std::vector<TRecCountry> czytajCountry() {
  DbfTable t = otworz(PlikCountry);
  sprawdzLiczbeRekordow(t, MaksRekordowCountry);
  const int fLong = t.requireField("Long"), fLat = t.requireField("Lat"), fCountry = t.requireField("Country"),
            fID = t.requireField("ID");
  const auto k = kolumny(t, {fLong, fLat, fID}, {false, false, true});
  sprawdzZakres(t, fID, k[2], 0, 255);
  std::vector<TRecCountry> tab(k[0].size() + 1);
  for (std::size_t r = 0; r < k[0].size(); ++r) {
    TRecCountry& c = tab[r + 1];
    c.Long = k[0][r];
    c.Lat = k[1][r];
    c.Country = pierwszeZnaki(t.readString(int(r + 1), fCountry), DlugoscNazwy);
    c.ID = static_cast<uint8_t>(k[2][r]);
  }
  return tab;
}

TTabOfEmitor czytajEmitory() {
  DbfTable t = otworz(PlikTabEmis);
  const int fGmina = t.requireField("GMINA");
  const std::vector<int> pola = {t.requireField("ID_EMIS"),  t.requireField("ID_EMEP50"),  t.requireField("EMEP_X"),
                                 t.requireField("EMEP_Y"),   t.requireField("ID_GMINY"),   t.requireField("ID_POWIATY"),
                                 t.requireField("ID_WOJEW")};
  const auto k = kolumny(t, pola, std::vector<bool>(pola.size(), true));
  const long long gorne[7] = {MaxInt32, 65535, 255, 255, 65535, 65535, 65535};
  // Record by record, so a value out of range is named in record order.
  for (std::size_t r = 0; r < k[0].size(); ++r)
    for (std::size_t i = 0; i < pola.size(); ++i) {
      const double v = k[i][r];
      const long long od = i == 0 ? MinInt32 : 0;
      if (!(v >= double(od) && v <= double(gorne[i]))) calkowita(t, int(r + 1), pola[i], od, gorne[i]);
    }
  TTabOfEmitor tab(static_cast<std::size_t>(t.recordCount()));
  for (std::size_t r = 0; r < tab.size(); ++r) {
    TRecEmitor& e = tab[r];
    e.GMINA = t.readString(int(r + 1), fGmina);
    e.ID_EMIS = static_cast<int32_t>(k[0][r]);
    e.ID_EMEP50 = static_cast<uint16_t>(k[1][r]);
    e.EMEP_X = static_cast<uint8_t>(k[2][r]);
    e.EMEP_Y = static_cast<uint8_t>(k[3][r]);
    e.ID_GMINY = static_cast<uint16_t>(k[4][r]);
    e.ID_POWIATY = static_cast<uint16_t>(k[5][r]);
    e.ID_WOJEW = static_cast<uint16_t>(k[6][r]);
  }
  return tab;
}

// The busy indicator of the two long reads: one tick per record read.
void postepOdczytu(std::size_t rekordy) {
  Obliczenia zajety;
  KrokiObliczen(static_cast<long long>(rekordy));
}

void poEmitorach() {
  if (hookPoEmitorach()) hookPoEmitorach()();
}

}  // namespace

void OdczytInfoLayerInit() {
  Ref().TabOfInfoLayer = czytajInfoLayer();
  postepOdczytu(Ref().TabOfInfoLayer.size() - 1);
}

void OdczytWsp1x1() {
  Ref().TabOfWsp1x1 = czytajWsp1x1(otworz(PlikEmep01));
  postepOdczytu(Ref().TabOfWsp1x1.size() - 1);
}

void OdczytCL() {
  const DbfTable t = otworz(PlikEmep01);
  Ref().TabOfID50 = czytajId50(t);
  Ref().IleKomorek1km = t.recordCount();
}

void OdczytCountry() { Ref().TabOfCountry = czytajCountry(); }

void OdczytIDEmitor() {
  Ref().TabOfEmitor = czytajEmitory();
  poEmitorach();
}

std::string PlikMacierzyDep(std::string_view nazwaScenariusza) {
  return PlikWspolczynnikowDep(RokWspolczynnikow(nazwaScenariusza));
}

std::string PlikMacierzySte(std::string_view nazwaScenariusza) {
  return PlikWspolczynnikowSte(RokWspolczynnikow(nazwaScenariusza));
}

void OdczytMacierzy(std::string_view nazwaScenariusza) {
  std::vector<double> dep = czytajMacierz(PlikMacierzyDep(nazwaScenariusza));
  std::vector<double> ste = czytajMacierz(PlikMacierzySte(nazwaScenariusza));
  Ref().MacierzDep.przyjmij(std::move(dep));
  Ref().MacierzSte.przyjmij(std::move(ste));
}

namespace {

// What OdczytInfoLayer reads, before it is checked against the program-wide
// table and taken over. The failures of the column and of the names table
// wait here, so they are met in the order of the reads.
struct TOdczytRegionow {
  int pole = -1;  // the column of the layer in INFOLAYER, -1 none
  std::filesystem::path plik;  // INFOLAYER, as named in messages
  int rekordy = 0;
  std::vector<double> id;  // the column, record r at r - 1
  std::exception_ptr bladKolumny;
  std::vector<TRecInfoName> nazwy;  // [1..] DATA\<name>.DBF
  std::exception_ptr bladNazw;
};

TOdczytRegionow czytajRegiony(const std::string& nazwa) {
  TOdczytRegionow o;
  {
    DbfTable t = otworz(PlikInfoLayer);
    o.pole = nazwa.empty() ? -1 : t.fieldIndex(nazwa);
    if (o.pole < 0) return o;
    o.plik = t.file();
    o.rekordy = t.recordCount();
    try {
      // The column in one pass; a value outside 32 bits named as the record read names it.
      auto k = kolumny(t, {o.pole}, {true});
      sprawdzZakres(t, o.pole, k[0], MinInt32, MaxInt32);
      o.id = std::move(k[0]);
    } catch (...) {
      o.bladKolumny = std::current_exception();
      return o;
    }
  }
  try {
    DbfTable t = otworz("DATA\\" + nazwa + ".DBF");
    const int fID = t.requireField("ID"), fName = t.requireField("NAME");
    o.nazwy.resize(static_cast<std::size_t>(t.recordCount()) + 1);
    for (int r = 1; r <= t.recordCount(); ++r)
      o.nazwy[static_cast<std::size_t>(r)] = {calkowita32(t, r, fID), pierwszeZnaki(t.readString(r, fName), DlugoscNazwy)};
  } catch (...) {
    o.bladNazw = std::current_exception();
  }
  return o;
}

TOdczytyZawczasu<TOdczytRegionow>& regionyZawczasu() {
  static TOdczytyZawczasu<TOdczytRegionow> o;
  return o;
}

}  // namespace

void ZacznijOdczytInfoLayer(std::string_view layerFile) {
  const std::string nazwa = nazwaWarstwy(layerFile);
  regionyZawczasu().Zacznij(nazwa, [nazwa] { return czytajRegiony(nazwa); });
}

void PorzucOdczytInfoLayer() { regionyZawczasu().Porzuc(); }

TRegionyInfoLayer OdczytInfoLayer(std::string_view layerFile) {
  Obliczenia zajety;
  const std::string nazwa = nazwaWarstwy(layerFile);
  std::optional<TOdczytRegionow> zawczasu = regionyZawczasu().Wez(nazwa);
  TOdczytRegionow o = zawczasu ? std::move(*zawczasu) : czytajRegiony(nazwa);
  DaneReferencyjne& ref = Ref();
  TRegionyInfoLayer w;
  w.ID.assign(ref.TabOfInfoLayer.size(), 0);
  if (o.pole < 0) {
    for (TRecInfoLayer& p : ref.TabOfInfoLayer) p.ID = 0;
    return w;
  }
  if (o.rekordy != ref.LiczbaInfoLayer())
    throw Blad(TekstLub(2104, "Tabela %1 ma %2 rekordów, a wczytano z niej %3 punktów.",
                        {o.plik.string(), std::to_string(o.rekordy), std::to_string(ref.LiczbaInfoLayer())}));
  if (o.bladKolumny) std::rethrow_exception(o.bladKolumny);
  for (int r = 1; r <= o.rekordy; ++r)
    w.ID[static_cast<std::size_t>(r)] = static_cast<int32_t>(o.id[static_cast<std::size_t>(r - 1)]);
  KrokiObliczen(o.rekordy);
  if (o.bladNazw) std::rethrow_exception(o.bladNazw);
  KrokiObliczen(static_cast<long long>(o.nazwy.size()) - 1);
  for (std::size_t r = 1; r < w.ID.size(); ++r) ref.TabOfInfoLayer[r].ID = w.ID[r];
  ref.TabOfInfoNames = o.nazwy;
  w.Nazwy = std::move(o.nazwy);
  return w;
}

namespace {

// What the start-up reads give before the program-wide tables take it over:
// each table or the message of its failure.
struct TOdczytStartowy {
  struct Wynik {
    std::string blad;
    bool jest = false;
  };
  std::vector<TRecInfoLayer> info;
  TTabOfWsp1x1 wsp;
  std::vector<int32_t> id50;
  int ile1km = 0;
  std::vector<TRecCountry> kraje;
  TTabOfEmitor emitory;
  Wynik wInfo, wWsp, wId50, wKraje, wEmitory;
};

// The tables on threads of their own, EMEP_01 (once for both of its reads)
// on the calling thread.
TOdczytStartowy czytajTabeleStartowe() {
  TOdczytStartowy o;
  auto zadanie = [](auto&& czytaj, auto& cel, TOdczytStartowy::Wynik& w) {
    return std::thread([&czytaj, &cel, &w] {
      try {
        cel = czytaj();
        w.jest = true;
      } catch (const Blad& b) {
        w.blad = b.what();
      } catch (const std::exception& e) {
        w.blad = e.what();
      }
    });
  };
  auto czytajInfo = [] { return czytajInfoLayer(); };
  auto czytajKraje = [] { return czytajCountry(); };
  auto czytajEm = [] { return czytajEmitory(); };
  std::thread a = zadanie(czytajInfo, o.info, o.wInfo);
  std::thread b = zadanie(czytajKraje, o.kraje, o.wKraje);
  std::thread c = zadanie(czytajEm, o.emitory, o.wEmitory);
  try {
    const DbfTable t = otworz(PlikEmep01);
    try {
      o.wsp = czytajWsp1x1(t);
      o.wWsp.jest = true;
    } catch (const Blad& e) {
      o.wWsp.blad = e.what();
    }
    try {
      o.id50 = czytajId50(t);
      o.ile1km = t.recordCount();
      o.wId50.jest = true;
    } catch (const Blad& e) {
      o.wId50.blad = e.what();
    }
  } catch (const Blad& e) {
    o.wWsp.blad = o.wId50.blad = e.what();
  }
  a.join();
  b.join();
  c.join();
  return o;
}

// The start-up reads begun early, under the program directory they read from.
TOdczytyZawczasu<TOdczytStartowy>& odczytStartowyZawczasu() {
  static TOdczytyZawczasu<TOdczytStartowy> o;
  return o;
}

}  // namespace

void ZacznijOdczytDanychReferencyjnych() {
  odczytStartowyZawczasu().Zacznij(rootDir().string(), [] { return czytajTabeleStartowe(); });
}

// The program-wide tables change on this thread only, in the documented
// order, and the busy indicator and the hook run here too.
std::vector<std::string> OdczytDanychReferencyjnych() {
  std::optional<TOdczytStartowy> zawczasu = odczytStartowyZawczasu().Wez(rootDir().string());
  // A read begun for another program directory is not this one's.
  odczytStartowyZawczasu().Porzuc();
  TOdczytStartowy o = zawczasu ? std::move(*zawczasu) : czytajTabeleStartowe();
  std::vector<std::string> problemy;
  DaneReferencyjne& ref = Ref();
  auto przyjmij = [&](TOdczytStartowy::Wynik& w, auto& cel, auto& wartosc) {
    if (w.jest)
      cel = std::move(wartosc);
    else
      problemy.push_back(w.blad);
  };
  if (o.wInfo.jest) postepOdczytu(o.info.size() - 1);
  przyjmij(o.wInfo, ref.TabOfInfoLayer, o.info);
  if (o.wWsp.jest) postepOdczytu(o.wsp.size() - 1);
  przyjmij(o.wWsp, ref.TabOfWsp1x1, o.wsp);
  przyjmij(o.wId50, ref.TabOfID50, o.id50);
  if (o.wId50.jest) ref.IleKomorek1km = o.ile1km;
  przyjmij(o.wKraje, ref.TabOfCountry, o.kraje);
  przyjmij(o.wEmitory, ref.TabOfEmitor, o.emitory);
  if (o.wEmitory.jest) {
    try {
      poEmitorach();
    } catch (const Blad& e) {
      problemy.emplace_back(e.what());
    }
  }
  return problemy;
}

const std::array<std::string, 11>& NazwyEmitorowEU() {
  static const std::array<std::string, 11> n = {"Reszta Europy", "Francja", "Niemcy",   "Węgry",  "Polska",
                                                "Wielka Brytania", "Łotwa", "Białoruś", "Ukraina", "Litwa",
                                                "Republika Czeska"};
  return n;
}

const std::array<std::string, 11>& NazwyEmitorowPL() {
  static const std::array<std::string, 11> n = {
      "Reszta Polski",      "Bełchatów", "Szczecin", "Reg. katowicki (1)",  "Reg. katowicki (2)", "Reg. katowicki (3)",
      "Konin",              "Kraków",    "Turoszów", "Reg. warszawski (1)", "Reg. warszawski (2)"};
  return n;
}

}  // namespace tervo
