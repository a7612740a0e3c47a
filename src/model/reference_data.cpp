#include "model/reference_data.h"

#include <algorithm>
#include <limits>

#include "platform/busy.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo {

namespace {

std::function<void()>& hookPoEmitorach() {
  static std::function<void()> hook;
  return hook;
}

std::string cudzy(std::string_view s) { return "„" + std::string(s) + "”"; }

DbfTable otworz(std::string_view nazwaDanych) { return DbfTable::open(dataPath(nazwaDanych)); }

}  // namespace

void SprawdzPokrycieKomorek(const std::filesystem::path& tabela, int ileRekordow, int ileKomorek,
                            std::string_view mapa) {
  if (ileRekordow < ileKomorek)
    throw Blad("Tabela " + tabela.string() + " ma " + std::to_string(ileRekordow) + " rekordów, a mapa " +
               std::string(mapa) + " ma " + std::to_string(ileKomorek) +
               " komórek: tabela musi mieć rekord dla każdej komórki.");
}

namespace {

void sprawdzLiczbeRekordow(const DbfTable& t, int maks) {
  if (t.recordCount() > maks)
    throw Blad("Tabela " + t.file().string() + " ma " + std::to_string(t.recordCount()) +
               " rekordów, a może mieć najwyżej " + std::to_string(maks) + ".");
}

// An integer field that must fit its element's range.
long long calkowita(const DbfTable& t, int rekord, int pole, long long od, long long doo) {
  const long long v = t.readInt(rekord, pole);
  if (v < od || v > doo)
    throw Blad("Tabela " + t.file().string() + ", pole " + cudzy(t.fields()[static_cast<std::size_t>(pole)].name) +
               ", rekord " + std::to_string(rekord) + ": wartość " + std::to_string(v) + " jest poza zakresem " +
               std::to_string(od) + ".." + std::to_string(doo) + ".");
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
  if (t.recordCount() == 0) throw Blad("Tabela " + t.file().string() + " nie ma żadnego rekordu współczynników.");
  std::vector<double> m(RozmiarMacierzy);
  for (int i = 1; i <= LiczbaReceptorowMacierzy; ++i) {
    // A table of fewer than 270 records: the last record serves the rest.
    const int rekord = std::min(i, t.recordCount());
    for (std::size_t p = 0; p < pola.size(); ++p)
      m[static_cast<std::size_t>(i - 1) * 66 + p] = t.readDouble(rekord, pola[p]);
  }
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

void OdczytInfoLayerInit() {
  Obliczenia zajety;
  DbfTable t = otworz(PlikInfoLayer);
  sprawdzLiczbeRekordow(t, MaksRekordowInfoLayer);
  const int fLong = t.requireField("Long"), fLat = t.requireField("Lat");
  std::vector<TRecInfoLayer> tab(static_cast<std::size_t>(t.recordCount()) + 1);
  for (int r = 1; r <= t.recordCount(); ++r) {
    tab[static_cast<std::size_t>(r)] = {t.readDouble(r, fLong), t.readDouble(r, fLat), 0};
    KrokObliczen();
  }
  Ref().TabOfInfoLayer = std::move(tab);
}

void OdczytWsp1x1() {
  Obliczenia zajety;
  DbfTable t = otworz(PlikEmep01);
  sprawdzLiczbeRekordow(t, MaksRekordowEmep01);
  const int fLong = t.requireField("Long"), fLat = t.requireField("Lat"), fID = t.requireField("ID");
  TTabOfWsp1x1 tab(static_cast<std::size_t>(t.recordCount()) + 1);
  for (int r = 1; r <= t.recordCount(); ++r) {
    tab[static_cast<std::size_t>(r)] = {t.readDouble(r, fLong), t.readDouble(r, fLat), calkowita32(t, r, fID)};
    KrokObliczen();
  }
  Ref().TabOfWsp1x1 = std::move(tab);
}

void OdczytCL() {
  DbfTable t = otworz(PlikEmep01);
  sprawdzLiczbeRekordow(t, MaksRekordowEmep01);
  const int fID50 = t.requireField("ID_50");
  std::vector<int32_t> tab(MaksRekordowEmep01 + 1, 0);
  for (int r = 1; r <= t.recordCount(); ++r) tab[static_cast<std::size_t>(r)] = calkowita32(t, r, fID50);
  Ref().TabOfID50 = std::move(tab);
  Ref().IleKomorek1km = t.recordCount();
}

void OdczytCountry() {
  DbfTable t = otworz(PlikCountry);
  sprawdzLiczbeRekordow(t, MaksRekordowCountry);
  const int fLong = t.requireField("Long"), fLat = t.requireField("Lat"), fCountry = t.requireField("Country"),
            fID = t.requireField("ID");
  std::vector<TRecCountry> tab(static_cast<std::size_t>(t.recordCount()) + 1);
  for (int r = 1; r <= t.recordCount(); ++r) {
    TRecCountry& c = tab[static_cast<std::size_t>(r)];
    c.Long = t.readDouble(r, fLong);
    c.Lat = t.readDouble(r, fLat);
    c.Country = pierwszeZnaki(t.readString(r, fCountry), DlugoscNazwy);
    c.ID = static_cast<uint8_t>(calkowita(t, r, fID, 0, 255));
  }
  Ref().TabOfCountry = std::move(tab);
}

void OdczytIDEmitor() {
  {
    DbfTable t = otworz(PlikTabEmis);
    const int fGmina = t.requireField("GMINA"), fEmis = t.requireField("ID_EMIS"), fEmep50 = t.requireField("ID_EMEP50"),
              fX = t.requireField("EMEP_X"), fY = t.requireField("EMEP_Y"), fGminy = t.requireField("ID_GMINY"),
              fPowiaty = t.requireField("ID_POWIATY"), fWojew = t.requireField("ID_WOJEW");
    TTabOfEmitor tab(static_cast<std::size_t>(t.recordCount()));
    for (int r = 1; r <= t.recordCount(); ++r) {
      TRecEmitor& e = tab[static_cast<std::size_t>(r - 1)];
      e.GMINA = t.readString(r, fGmina);
      e.ID_EMIS = calkowita32(t, r, fEmis);
      e.ID_EMEP50 = static_cast<uint16_t>(calkowita(t, r, fEmep50, 0, 65535));
      e.EMEP_X = static_cast<uint8_t>(calkowita(t, r, fX, 0, 255));
      e.EMEP_Y = static_cast<uint8_t>(calkowita(t, r, fY, 0, 255));
      e.ID_GMINY = static_cast<uint16_t>(calkowita(t, r, fGminy, 0, 65535));
      e.ID_POWIATY = static_cast<uint16_t>(calkowita(t, r, fPowiaty, 0, 65535));
      e.ID_WOJEW = static_cast<uint16_t>(calkowita(t, r, fWojew, 0, 65535));
    }
    Ref().TabOfEmitor = std::move(tab);
  }
  if (hookPoEmitorach()) hookPoEmitorach()();
}

std::string PlikMacierzyDep(std::string_view nazwaScenariusza) {
  return nazwaScenariusza.find("2010") != std::string_view::npos ? "DATA\\WSP_PRZE_2010.DBF" : "DATA\\WSP_PRZE_2000.DBF";
}

std::string PlikMacierzySte(std::string_view nazwaScenariusza) {
  return nazwaScenariusza.find("2010") != std::string_view::npos ? "DATA\\WSP_PRZE_STE_2010.DBF"
                                                                  : "DATA\\WSP_PRZE_STE_2000.DBF";
}

void OdczytMacierzy(std::string_view nazwaScenariusza) {
  std::vector<double> dep = czytajMacierz(PlikMacierzyDep(nazwaScenariusza));
  std::vector<double> ste = czytajMacierz(PlikMacierzySte(nazwaScenariusza));
  Ref().MacierzDep.przyjmij(std::move(dep));
  Ref().MacierzSte.przyjmij(std::move(ste));
}

TRegionyInfoLayer OdczytInfoLayer(std::string_view layerFile) {
  Obliczenia zajety;
  const std::string nazwa = nazwaWarstwy(layerFile);
  DaneReferencyjne& ref = Ref();
  TRegionyInfoLayer w;
  w.ID.assign(ref.TabOfInfoLayer.size(), 0);
  int pole = -1;
  {
    DbfTable t = otworz(PlikInfoLayer);
    pole = nazwa.empty() ? -1 : t.fieldIndex(nazwa);
    if (pole >= 0) {
      if (t.recordCount() != ref.LiczbaInfoLayer())
        throw Blad("Tabela " + t.file().string() + " ma " + std::to_string(t.recordCount()) + " rekordów, a wczytano z niej " +
                   std::to_string(ref.LiczbaInfoLayer()) + " punktów.");
      for (int r = 1; r <= t.recordCount(); ++r) {
        w.ID[static_cast<std::size_t>(r)] = calkowita32(t, r, pole);
        KrokObliczen();
      }
    }
  }
  if (pole < 0) {
    for (TRecInfoLayer& p : ref.TabOfInfoLayer) p.ID = 0;
    return w;
  }
  DbfTable t = otworz("DATA\\" + nazwa + ".DBF");
  const int fID = t.requireField("ID"), fName = t.requireField("NAME");
  std::vector<TRecInfoName> nazwy(static_cast<std::size_t>(t.recordCount()) + 1);
  for (int r = 1; r <= t.recordCount(); ++r) {
    nazwy[static_cast<std::size_t>(r)] = {calkowita32(t, r, fID), pierwszeZnaki(t.readString(r, fName), DlugoscNazwy)};
    KrokObliczen();
  }
  for (std::size_t r = 1; r < w.ID.size(); ++r) ref.TabOfInfoLayer[r].ID = w.ID[r];
  ref.TabOfInfoNames = nazwy;
  w.Nazwy = std::move(nazwy);
  return w;
}

std::vector<std::string> OdczytDanychReferencyjnych() {
  std::vector<std::string> problemy;
  for (void (*krok)() : {&OdczytInfoLayerInit, &OdczytWsp1x1, &OdczytCL, &OdczytCountry, &OdczytIDEmitor}) {
    try {
      krok();
    } catch (const Blad& b) {
      problemy.emplace_back(b.what());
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
