// Writing a data set as a kit.
#include <set>

#include "datakit/csv_zestawu.h"
#include "datakit/rownolegle.h"
#include "datakit/zestaw_plikow.h"
#include "maps/warstwa_gpkg.h"
#include "maps/wielkie_litery.h"
#include "model/opis_zbioru_json.h"
#include "platform/atomic_file.h"
#include "platform/cp1250.h"
#include "platform/error.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string trescCsv(const TTabelaDanych& t) {
  std::string s;
  for (std::size_t i = 0; i < t.kolumny.size(); ++i) {
    if (i) s += ',';
    DopiszTekstCsv(s, t.kolumny[i].nazwa);
  }
  s += '\n';
  for (int r = 0; r < t.rekordy; ++r) {
    for (std::size_t i = 0; i < t.kolumny.size(); ++i) {
      const TKolumnaDanych& k = t.kolumny[i];
      if (i) s += ',';
      if (k.Liczbowa())
        DopiszLiczbeCsv(s, k.liczby[std::size_t(r)], k.rodzaj == TRodzaj::Calkowita);
      else
        DopiszTekstCsv(s, k.teksty[std::size_t(r)]);
    }
    s += '\n';
  }
  return s;
}

Json kolumny(const TTabelaDanych& t) {
  Json a = Json::array();
  for (const TKolumnaDanych& k : t.kolumny) {
    Json c = {{"name", k.nazwa},
              {"type", k.Liczbowa() ? "N" : "C"},
              {"width", k.szerokosc},
              {"decimals", k.dziesietne},
              {"unit", k.jednostka}};
    if (k.opis && !k.opis->mapa.empty()) c["identifies"] = k.opis->mapa;
    if (k.opis && k.opis->ma(TOpisKolumny::Klucz)) c["key"] = true;
    a.push_back(std::move(c));
  }
  return a;
}

// "DATA/CL_INPUT.DBF" -> "DATA/CL_INPUT.csv".
std::string plikCsv(const std::string& dbf) { return fs::path(dbf).replace_extension(".csv").generic_string(); }

// A GeoPackage layer name for a map ("DATA/PL/GMINY" -> "PL_GMINY"), unique in `zajete`.
std::string nazwaWarstwy(const std::string& mapa, std::set<std::string>& zajete) {
  std::string n = fs::path(mapa).lexically_relative("DATA").generic_string();
  for (char& c : n)
    if (c == '/') c = '_';
  std::string w = n;
  for (int i = 2; !zajete.insert(WielkieLitery(w)).second; ++i) w = n + "_" + std::to_string(i);
  return w;
}

void zapiszPlik(const fs::path& katalog, const std::string& nazwa, std::string_view tresc) {
  const fs::path p = katalog / nazwa;
  fs::create_directories(p.parent_path());
  ZapiszPlikAtomowo(p, tresc);
}

}  // namespace

void ZapiszZestaw(const TZbior& z, const fs::path& katalog) {
  Json j;
  j["format"] = FormatZestawu;
  DopiszOpis(j, z.opis);

  // The CSV files of the tables and the scenarios' parts, on every core.
  std::vector<const TTabelaDanych*> tabele;
  for (const auto& t : z.tabele) tabele.push_back(&t);
  for (const auto& s : z.scenariusze) tabele.insert(tabele.end(), {&s.polskie, &s.europejskie});
  for (const TTabelaDanych* t : tabele) fs::create_directories((katalog / plikCsv(t->nazwa)).parent_path());
  Rownolegle(tabele.size(),
             [&](std::size_t i) { zapiszPlik(katalog, plikCsv(tabele[i]->nazwa), trescCsv(*tabele[i])); });

  j["tables"] = Json::array();
  for (const auto& t : z.tabele)
    j["tables"].push_back({{"table", t.nazwa}, {"csv", plikCsv(t.nazwa)}, {"columns", kolumny(t)}});

  TZapisGpkg gpkg(katalog / PlikMapZestawu);
  std::set<std::string> warstwy;
  j["maps"] = Json::array();
  for (const TMapaDanych& m : z.mapy) {
    const std::string tabela = m.nazwa + ".DBF";
    const TTabelaDanych* t = z.Tabela(tabela);
    std::vector<long long> id;
    const TKolumnaDanych* kid = t && t->rekordy == m.mapa.liczbaObiektow() ? t->Kolumna("ID") : nullptr;
    for (int n = 1; n <= m.mapa.liczbaObiektow(); ++n)
      id.push_back(kid && kid->Liczbowa() ? static_cast<long long>(kid->liczby[std::size_t(n - 1)]) : n);
    const std::string warstwa = nazwaWarstwy(m.nazwa, warstwy);
    gpkg.DodajWarstwe(warstwa, m.mapa, "ID", id);
    Json e = {{"map", m.nazwa}, {"type", m.mapa.typ()}, {"geometry", PlikMapZestawu}, {"layer", warstwa}, {"id", "ID"}};
    e["table"] = t ? Json(t->nazwa) : Json(nullptr);
    j["maps"].push_back(std::move(e));
  }
  gpkg.Zamknij();

  j["scenarios"] = Json::array();
  for (const TScenariuszDanych& s : z.scenariusze) {
    const TRecSce& n = s.naglowek;
    std::string opis = n.OpisSce;
    for (std::size_t i; (i = opis.find("\r\n")) != std::string::npos;) opis.replace(i, 2, "\n");
    Json e = {{"name", n.NazwaScenariusza},
              {"kind", n.RodzajSce},
              {"author", n.AutorSce},
              {"date", n.DataSce},
              {"description", opis},
              {"polish", {{"csv", s.polskie.nazwa}, {"columns", kolumny(s.polskie)}}},
              {"european", {{"csv", s.europejskie.nazwa}, {"columns", kolumny(s.europejskie)}}}};
    e["legend"] = nullptr;
    if (s.legenda) {
      const std::string leg = "SCE/PL/" + n.NazwaScenariusza + ".LEG";
      zapiszPlik(katalog, leg, cp1250ToUtf8(*s.legenda));
      e["legend"] = leg;
    }
    j["scenarios"].push_back(std::move(e));
  }

  j["files"] = Json::array();
  for (const TPlikDanych& f : z.pliki) {
    zapiszPlik(katalog, f.nazwa, f.tekst ? cp1250ToUtf8(f.bajty) : f.bajty);
    j["files"].push_back({{"file", f.nazwa}, {"text", f.tekst}});
  }
  zapiszPlik(katalog, PlikOpisuZestawu, j.dump(2) + "\n");
}

}  // namespace tervo::zestaw
