#include "report/warstwy_wynikow.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "maps/katalog.h"
#include "maps/wielkie_litery.h"
#include "maps/widok.h"
#include "mapwindow/legend.h"
#include "mapwindow/model_okna.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "model/division_links.h"
#include "model/opis_zbioru.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "report/teksty_raportu.h"

namespace tervo {

namespace {

// What each kind holds, in ASCII so every GIS takes the name.
const char* przedrostek(int k) {
  static const char* const nazwy[34] = {
      "",
      "emisja_SO2", "emisja_NOx", "emisja_NH3", "emisja_PM10",
      "depozycja_S", "depozycja_N_NOx", "depozycja_N_NH3", "depozycja_N",
      "ladunek_CLmaxS", "ladunek_CLminN", "ladunek_CLmaxN", "ladunek_CLnutN",
      "przekroczenie_AC", "przekroczenie_S", "przekroczenie_acN", "przekroczenie_nutN",
      "przekroczenie_EXproc", "przekroczenie_EXreg", "przekroczenie_19", "przekroczenie_20",
      "emisja_EU_SO2", "emisja_EU_NOx", "emisja_EU_NH3", "emisja_EU_PM10",
      "ladunek_CLnutN_2",
      "stezenie_SO2", "stezenie_NO2", "stezenie_NH3", "stezenie_PM10",
      "stezenie_jedn_SO2", "stezenie_jedn_NO2", "stezenie_jedn_NH3", "stezenie_jedn_PM10"};
  return k >= 1 && k <= 33 ? nazwy[k] : "mapa";
}

std::string bezKatalogu(std::string_view nazwa) {
  const size_t p = nazwa.find_last_of("\\/");
  return std::string(p == std::string_view::npos ? nazwa : nazwa.substr(p + 1));
}

bool warstwaWartosci(const TMapsObj& m, int s) { return m.NrMapy(s) != 0 && m.Widoczna(s) && m.Wartosci(s); }

// A kind shows its values through its legend: one without ranges (kind 25,
// which no panel shows) has nothing to show.
bool maWarstweWartosci(const TMapsObj& m) {
  if (m.Legenda.Ilosc < 1) return false;
  for (int s = 1; s <= TMapsObj::IleWarstw; ++s)
    if (warstwaWartosci(m, s)) return true;
  return false;
}

// The names of a map's objects: NAME of its own table (X.DBF beside X.MDL,
// record n for object n), else, for a division, of its names table
// DATA\<file name>.DBF (ID, NAME); null when neither has names.
std::shared_ptr<const std::vector<std::string>> nazwyObiektow(const std::string& mapa, int ileObiektow) {
  const auto zNazwami = [](const std::string& tabela) -> std::optional<DbfTable> {
    if (!dataExists(tabela)) return std::nullopt;
    DbfTable t = DbfTable::open(dataPath(tabela));
    if (t.fieldIndex("NAME") < 0) return std::nullopt;
    return t;
  };
  if (auto t = zNazwami(mapa + ".DBF"); t && t->recordCount() >= ileObiektow) {
    const int f = t->fieldIndex("NAME");
    auto w = std::make_shared<std::vector<std::string>>(size_t(ileObiektow));
    for (int r = 1; r <= ileObiektow; ++r) (*w)[size_t(r - 1)] = t->readString(r, f);
    return w;
  }
  if (zNazwami("DATA\\" + bezKatalogu(mapa) + ".DBF")) {
    std::vector<std::string> n = CzytajNazwyJednostek(mapa, ileObiektow);
    n.erase(n.begin());  // element 0 names no unit
    return std::make_shared<const std::vector<std::string>>(std::move(n));
  }
  return nullptr;
}

}  // namespace

bool MaSiatke1km(const TMapsObj& s) {
  for (int i = 1; i <= TMapsObj::IleWarstw; ++i)
    if (s.NrMapy(i) && s.Widoczna(i) && s.Tryb(i) == 1 &&
        WielkieLitery(s.katalog()[s.NrMapy(i)].Nazwa).find("DATA\\EMEP_01") != std::string::npos)
      return true;
  return false;
}

std::string NazwaWarstwyWyniku(int rodzaj, std::string_view mapa) {
  // Letters, digits and "_" only, so that every GIS (and SQL) takes the name as it stands.
  std::string plik = bezKatalogu(mapa);
  for (char& c : plik)
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127) c = '_';
  return std::string(przedrostek(rodzaj)) + "_" + plik;
}

std::string OpisWynikow(const TQuadroDoc& doc, const TPorownanie* porownanie) {
  const TRecSce& s = doc.ScenariuszOkna;
  std::string t = TekstRaportu(TTekstRaportu::Stopka, {s.NazwaScenariusza, s.DataSce, doc.OpisUstawien()});
  if (porownanie)
    t += " · " + TekstRaportu(TTekstRaportu::Porownanie, {porownanie->B().ScenariuszOkna.NazwaScenariusza});
  return t + " · " + NazwaZbioruDoCzytania(OpisZbioruDanych());
}

std::vector<int> RodzajeWPanelach(const TQuadroDoc& doc, const TModelOkna& model) {
  std::vector<int> r;
  for (int n = 1; n <= 4; ++n) {
    const int m = model.MapyCwiartek[size_t(n)];
    if (m < 1 || m > 33 || !doc.Mapy[size_t(m)].JestMapa || !maWarstweWartosci(doc.Mapy[size_t(m)])) continue;
    if (std::find(r.begin(), r.end(), m) == r.end()) r.push_back(m);
  }
  return r;
}

std::vector<int> RodzajeZWartosciami(const TQuadroDoc& doc) {
  std::vector<int> r;
  for (int m = 1; m <= 33; ++m)
    if (doc.Mapy[size_t(m)].JestMapa && maWarstweWartosci(doc.Mapy[size_t(m)])) r.push_back(m);
  return r;
}

std::vector<TWarstwaWyniku> WarstwyWynikow(const TQuadroDoc& doc, const std::vector<int>& rodzaje,
                                          const TPorownanie* porownanie) {
  std::vector<TWarstwaWyniku> wynik;
  std::map<std::string, std::shared_ptr<const std::vector<std::string>>> nazwy;  // per map, read once
  for (const int m : rodzaje) {
    if (m < 1 || m > 33) continue;
    const TMapsObj& stos = doc.Mapy[size_t(m)];
    if (!stos.JestMapa) continue;
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
      if (!warstwaWartosci(stos, s)) continue;
      const TMapa& mapa = stos.katalog()[stos.NrMapy(s)];
      const std::vector<double>& v = *stos.Wartosci(s);
      TWarstwaWyniku w;
      w.Rodzaj = m;
      w.Slot = s;
      w.Mapa = mapa.Nazwa;
      w.Nazwa = NazwaWarstwyWyniku(m, mapa.Nazwa);
      w.Tytul = doc.TytulPanelu(m);
      w.Jednostka = stos.Legenda.JednostkaLegendy;
      w.Geometria = &mapa;
      // A layer has a value for each object of its map; extra values belong to no object.
      w.Wartosci = std::span<const double>(v.data(), std::min(v.size(), size_t(mapa.liczbaObiektow())));
      w.Legenda = &stos.Legenda;
      // EXreg is shown in the interpreted view, whose legend names the regions.
      w.Etykiety = EtykietyLegendy(stos.Legenda, m == 18, doc.CzySiatka50());
      w.Klasy = KlasyWarstwy(stos.Legenda, w.Wartosci);
      auto [it, nowa] = nazwy.try_emplace(mapa.Nazwa);
      if (nowa) it->second = nazwyObiektow(mapa.Nazwa, mapa.liczbaObiektow());
      w.Nazwy = it->second;
      if (porownanie) w.Roznica = porownanie->Warstwa(m, s);
      UstawieniaPanelu u;
      u.rodzajMapy = m;
      u.czySiatka50 = doc.CzySiatka50();
      w.Obrys = ObrysWarstwy(stos, s, u);
      wynik.push_back(std::move(w));
    }
  }
  return wynik;
}

}  // namespace tervo
