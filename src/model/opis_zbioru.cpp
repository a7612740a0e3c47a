#include "model/opis_zbioru.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

#include "maps/wielkie_litery.h"
#include "model/opis_zbioru_json.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

int TLataWspolczynnikow::Rok(std::string_view scenariusz) const {
  const std::string wielkie = WielkieLitery(scenariusz);
  for (const auto& [nazwa, rok] : scenariusze)
    if (WielkieLitery(nazwa) == wielkie) return rok;
  for (const auto& [tekst, rok] : wedlugNazwy)
    if (scenariusz.find(tekst) != std::string_view::npos) return rok;
  return domyslny;
}

namespace {

[[noreturn]] void bladPola(const fs::path& plik, const std::string& pole, const std::string& co) {
  throw Blad(TekstLub(2210, "Plik %1, pole „%2”: %3", {plik.string(), pole, co}));
}

std::string tekst(const Json& j, const char* klucz, const fs::path& plik, bool wymagany) {
  if (!j.contains(klucz)) {
    if (wymagany)
      bladPola(plik, klucz, TekstLub(2211, "brak pola") + "; " + TekstLub(2212, "opis zbioru danych musi je podawać."));
    return {};
  }
  if (!j[klucz].is_string()) bladPola(plik, klucz, TekstLub(2213, "musi być tekstem w cudzysłowie."));
  return j[klucz].get<std::string>();
}

std::vector<std::string> linie(const Json& j, const char* klucz, const fs::path& plik) {
  std::vector<std::string> v;
  if (!j.contains(klucz)) return v;
  const Json& a = j[klucz];
  if (!a.is_array()) bladPola(plik, klucz, TekstLub(2214, "musi być listą wierszy tekstu ([\"…\", \"…\"])."));
  for (const Json& w : a) {
    if (!w.is_string()) bladPola(plik, klucz, TekstLub(2215, "każdy wiersz listy musi być tekstem w cudzysłowie."));
    v.push_back(w.get<std::string>());
  }
  return v;
}

int rok(const Json& w, const fs::path& plik, const std::string& pole) {
  if (!w.is_number_integer() || w.get<long long>() < 1 || w.get<long long>() > 9999)
    bladPola(plik, pole, TekstLub(2216, "rok musi być liczbą całkowitą od 1 do 9999."));
  return int(w.get<long long>());
}

TLataWspolczynnikow wspolczynniki(const Json& j, const fs::path& plik) {
  TLataWspolczynnikow w;
  if (!j.contains("coefficients")) return w;
  const Json& c = j["coefficients"];
  if (!c.is_object()) bladPola(plik, "coefficients", TekstLub(2217, "musi być obiektem {\"years\": …, \"default\": …}."));
  if (!c.contains("years") || !c["years"].is_array() || c["years"].empty())
    bladPola(plik, "coefficients.years",
             TekstLub(2218, "musi być niepustą listą lat, dla których są tabele współczynników."));
  w.lata.clear();
  for (const Json& r : c["years"]) {
    const int v = rok(r, plik, "coefficients.years");
    if (std::find(w.lata.begin(), w.lata.end(), v) != w.lata.end())
      bladPola(plik, "coefficients.years", TekstLub(2219, "rok %1 podano dwa razy.", {std::to_string(v)}));
    w.lata.push_back(v);
  }
  auto znany = [&](int v, const std::string& pole) {
    if (std::find(w.lata.begin(), w.lata.end(), v) == w.lata.end())
      bladPola(plik, pole,
               TekstLub(2220, "rok %1 nie należy do lat z tabelami współczynników (coefficients.years).",
                        {std::to_string(v)}));
    return v;
  };
  w.domyslny = c.contains("default") ? znany(rok(c["default"], plik, "coefficients.default"), "coefficients.default")
                                     : w.lata.front();
  w.wedlugNazwy.clear();
  if (c.contains("name_contains")) {
    if (!c["name_contains"].is_array())
      bladPola(plik, "coefficients.name_contains", TekstLub(2221, "musi być listą {\"text\": …, \"year\": …}."));
    for (const Json& r : c["name_contains"]) {
      if (!r.is_object() || !r.contains("text") || !r["text"].is_string() || r["text"].get<std::string>().empty() ||
          !r.contains("year"))
        bladPola(plik, "coefficients.name_contains",
                 TekstLub(2222, "każda reguła to {\"text\": \"niepusty tekst\", \"year\": rok}."));
      w.wedlugNazwy.emplace_back(r["text"].get<std::string>(), znany(rok(r["year"], plik, "coefficients.name_contains"),
                                                                     "coefficients.name_contains"));
    }
  }
  if (c.contains("scenarios")) {
    if (!c["scenarios"].is_object())
      bladPola(plik, "coefficients.scenarios", TekstLub(2223, "musi być obiektem {\"NAZWA_SCENARIUSZA\": rok, …}."));
    for (const auto& [nazwa, r] : c["scenarios"].items()) {
      const std::string pole = "coefficients.scenarios." + DoKomunikatuUtf8(nazwa);
      w.scenariusze.emplace_back(nazwa, znany(rok(r, plik, pole), pole));
    }
  }
  return w;
}

std::string pozycja(std::string_view t, std::size_t bajt) {
  bajt = std::min(bajt, t.size());
  std::size_t wiersz = 1, kolumna = 1;
  for (std::size_t i = 0; i + 1 < bajt; ++i) {
    if (t[i] == '\n') {
      ++wiersz;
      kolumna = 1;
    } else if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
      ++kolumna;
    }
  }
  return TekstLub(2224, "wiersz %1, kolumna %2", {std::to_string(wiersz), std::to_string(kolumna)});
}

}  // namespace

Json ParsujJson(std::string_view tekst, const fs::path& plik) {
  try {
    return Json::parse(tekst.begin(), tekst.end());
  } catch (const Json::parse_error& e) {
    throw Blad(TekstLub(2225, "Plik %1, %2: to nie jest poprawny zapis JSON (sprawdź przecinki, cudzysłowy i nawiasy).",
                        {plik.string(), pozycja(tekst, e.byte)}));
  }
}

TOpisZbioru OpisZJson(const Json& j, const fs::path& plik) {
  if (!j.is_object()) throw Blad(TekstLub(2226, "Plik %1: opis zbioru danych musi być obiektem JSON {…}.", {plik.string()}));
  TOpisZbioru o;
  o.jest = true;
  o.nazwa = tekst(j, "name", plik, true);
  o.wersja = tekst(j, "version", plik, true);
  o.opis = tekst(j, "description", plik, false);
  o.zrodla = linie(j, "source", plik);
  o.licencja = linie(j, "licence", plik);
  o.wspolczynniki = wspolczynniki(j, plik);
  return o;
}

void DopiszOpis(Json& j, const TOpisZbioru& o) {
  j["name"] = o.nazwa;
  j["version"] = o.wersja;
  j["description"] = o.opis;
  j["source"] = o.zrodla;
  j["licence"] = o.licencja;
  Json c;
  c["years"] = o.wspolczynniki.lata;
  c["default"] = o.wspolczynniki.domyslny;
  c["name_contains"] = Json::array();
  for (const auto& [t, r] : o.wspolczynniki.wedlugNazwy) c["name_contains"].push_back({{"text", t}, {"year", r}});
  c["scenarios"] = Json::object();
  for (const auto& [n, r] : o.wspolczynniki.scenariusze) c["scenarios"][n] = r;
  j["coefficients"] = std::move(c);
}

TOpisZbioru CzytajOpisZbioru(std::string_view tekst, const fs::path& plik) {
  return OpisZJson(ParsujJson(tekst, plik), plik);
}

TOpisZbioru OpisZbioruDanych() {
  // The file is read again when its path, size or time changed, so a data
  // set swapped in while the program runs is named at the next scenario.
  static std::mutex blokada;
  static fs::path ostatniPlik;
  static struct timespec ostatniCzas {};
  static off_t ostatniRozmiar = -1;
  static TOpisZbioru ostatni;
  const fs::path plik = dataPath(PlikOpisuZbioru);
  struct stat st {};
  std::lock_guard l(blokada);
  if (::stat(plik.c_str(), &st) != 0) {
    ostatniPlik.clear();
    return TOpisZbioru{};
  }
  if (plik != ostatniPlik || st.st_size != ostatniRozmiar || st.st_mtim.tv_sec != ostatniCzas.tv_sec ||
      st.st_mtim.tv_nsec != ostatniCzas.tv_nsec) {
    ostatni = CzytajOpisZbioru(CzytajPlik(plik, TekstLub(2227, "opisu zbioru danych")), plik);
    ostatniPlik = plik;
    ostatniRozmiar = st.st_size;
    ostatniCzas = st.st_mtim;
  }
  return ostatni;
}

std::string NazwaZbioruDoCzytania(const TOpisZbioru& o) {
  if (!o.jest) return TekstLub(875, "zbiór danych bez opisu (brak pliku %1)", {nazwaPliku(PlikOpisuZbioru)});
  return o.wersja.empty() ? o.nazwa : TekstLub(699, "%1, wersja %2", {o.nazwa, o.wersja});
}

std::string NazwaZbioruDanych(const TOpisZbioru& o) {
  if (!o.jest) return "zbiór danych bez opisu (brak pliku " + nazwaPliku(PlikOpisuZbioru) + ")";
  return o.wersja.empty() ? o.nazwa : o.nazwa + ", wersja " + o.wersja;
}

std::string OpisZbioruWOknie(const TOpisZbioru& o) {
  if (!o.jest)
    return TekstLub(701,
                 "Zbiór danych bez opisu: katalog DATA nie ma pliku %1, więc program nie wie, skąd pochodzą jego dane.",
                 {nazwaPliku(PlikOpisuZbioru)});
  const std::string t = TekstLub(700, "Zbiór danych: %1, wersja %2.", {o.nazwa, o.wersja});
  return o.opis.empty() ? t : t + " " + o.opis;
}

std::string TekstWlasnychDanych() {
  return TekstLub(
      702,
      "Własne dane (współczynniki transferu, emisje gmin według kodów TERYT, ładunki krytyczne, mapy) "
      "wprowadza program tervo-dal-data: zapisuje zbiór jako pliki CSV i GeoPackage, instaluje zestaw "
      "dopiero po sprawdzeniu wszystkich tabel i sprawdza zainstalowany zbiór (README, rozdział „Własne dane”).",
      {});
}

std::string ZbiorNaPasku(const TOpisZbioru& o) {
  return o.jest ? TekstLub(703, "Dane: %1, wersja %2", {o.nazwa, o.wersja})
                : TekstLub(704, "Dane: zbiór bez opisu (brak DATA\\dataset.json)", {});
}

int RokWspolczynnikow(std::string_view nazwaScenariusza) {
  return OpisZbioruDanych().wspolczynniki.Rok(nazwaScenariusza);
}

std::string PlikWspolczynnikowDep(int rok) { return "DATA\\WSP_PRZE_" + std::to_string(rok) + ".DBF"; }
std::string PlikWspolczynnikowSte(int rok) { return "DATA\\WSP_PRZE_STE_" + std::to_string(rok) + ".DBF"; }

}  // namespace tervo
