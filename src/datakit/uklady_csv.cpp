#include "datakit/uklady_csv.h"

#include <cmath>
#include <vector>

#include "datakit/jednostki.h"
#include "datakit/opis_tabel.h"
#include "platform/number_format.h"

namespace tervo::zestaw {

namespace {

std::string typ(const TOpisKolumny& k) {
  if (k.ma(TOpisKolumny::Logiczna)) return "L";
  if (k.rodzaj == TRodzaj::Tekst) return "C(" + std::to_string(k.szerokosc) + ")";
  if (k.rodzaj == TRodzaj::Calkowita) return "N(" + std::to_string(k.szerokosc) + ")";
  return "N(" + std::to_string(k.szerokosc) + "." + std::to_string(k.dziesietne) + ")";
}

std::string jednostka(const TOpisKolumny& k) {
  if (k.jednostka.empty()) return "";
  const std::string inne = InneJednostki(k.jednostka, k.substancja);
  return std::string(k.jednostka) + (inne.empty() ? "" : " (or " + inne + ")");
}

std::string reguly(const TOpisKolumny& k) {
  std::vector<std::string> r;
  if (k.ma(TOpisKolumny::Klucz))
    r.push_back("key: object n of `" + std::string(k.mapa) + "`, each once");
  else if (!k.mapa.empty())
    r.push_back(std::string("object of `") + std::string(k.mapa) + "`" + (k.ma(TOpisKolumny::Zero) ? " or 0" : ""));
  if (k.ma(TOpisKolumny::TylkoCsv)) r.push_back("CSV only");
  if (k.ma(TOpisKolumny::Logiczna)) r.push_back("`T` or `F`");
  const std::string z = k.Zakres();
  if (!z.empty()) r.push_back(z);
  if (k.ma(TOpisKolumny::BrakDanych)) r.push_back("-1001001 no data");
  if (std::isfinite(k.typowyMin) || std::isfinite(k.typowyMax))
    r.push_back("warning outside " + LiczbaNaTekst(k.typowyMin, 6) + " … " + LiczbaNaTekst(k.typowyMax, 6));
  if (k.ma(TOpisKolumny::Opcjonalna)) r.push_back("optional");
  std::string t;
  for (const auto& x : r) t += (t.empty() ? "" : "; ") + x;
  return t;
}

// Columns alike but in name and meaning share a row.
bool takieSame(const TOpisKolumny& a, const TOpisKolumny& b) {
  return a.rodzaj == b.rodzaj && a.szerokosc == b.szerokosc && a.dziesietne == b.dziesietne &&
         a.jednostka == b.jednostka && a.flagi == b.flagi && a.mapa == b.mapa && a.substancja == b.substancja &&
         a.min == b.min && a.max == b.max && a.minOtwarty == b.minOtwarty && a.maxOtwarty == b.maxOtwarty &&
         a.typowyMin == b.typowyMin && a.typowyMax == b.typowyMax;
}

std::string kolumny(const TOpisTabeli& t) {
  std::string s = "| column | dBase | unit | meaning | rules |\n|---|---|---|---|---|\n";
  std::vector<bool> ujete(t.kolumny.size(), false);
  for (std::size_t i = 0; i < t.kolumny.size(); ++i) {
    if (ujete[i]) continue;
    std::vector<std::size_t> grupa = {i};
    for (std::size_t j = i + 1; j < t.kolumny.size(); ++j)
      if (!ujete[j] && takieSame(t.kolumny[i], t.kolumny[j])) grupa.push_back(j);
    if (grupa.size() < 4) grupa = {i};
    std::string nazwy, znaczenie;
    for (std::size_t j : grupa) {
      ujete[j] = true;
      nazwy += (nazwy.empty() ? "`" : ", `") + std::string(t.kolumny[j].nazwa) + "`";
      const std::string o(t.kolumny[j].opis);
      if (("|" + znaczenie + "|").find("|" + o + "|") == std::string::npos)
        znaczenie += (znaczenie.empty() ? "" : "|") + o;
    }
    for (std::size_t p; (p = znaczenie.find('|')) != std::string::npos;) znaczenie.replace(p, 1, ", ");
    const TOpisKolumny& k = t.kolumny[i];
    s += "| " + nazwy + " | " + typ(k) + " | " + jednostka(k) + " | " + znaczenie + " | " + reguly(k) + " |\n";
  }
  return s;
}

// A file name of the description as the README shows it ("{rok}" as YEAR).
std::string pokaz(std::string_view p) {
  std::string c(p);
  for (const auto& [z, na] : {std::pair{"{rok}", "YEAR"}, {"{nazwa}", "NAME"}})
    if (const auto i = c.find(z); i != std::string::npos) c.replace(i, std::string_view(z).size(), na);
  return c;
}

std::string csv(std::string_view dbf) {
  std::string c = pokaz(dbf);
  if (c.ends_with(".csv")) return c;
  return c.substr(0, c.rfind('.')) + ".csv";
}

std::string tabela(const TOpisTabeli& t, const std::string& naglowek) {
  std::string s = "#### " + naglowek + "\n\n" + std::string(t.opis);
  if (const TOpisKolumny* k = t.Klucz())
    s += "; one row per object of `" + std::string(k->mapa) + "`, keyed by `" + std::string(k->nazwa) +
         "` (rows in any order)";
  if (t.opcjonalna) s += " (optional)";
  return s + ".\n\n" + kolumny(t) + "\n";
}

}  // namespace

std::string UkladyCsv() {
  std::string s = "### Reference tables\n\n";
  for (const TOpisTabeli& t : OpisyTabel())
    s += tabela(t, "`" + csv(t.dbf) + "` → `" + pokaz(t.dbf) + "`" +
                       (TabelaRoczna(t) ? " (one per year of `coefficients.years`)" : ""));
  s += "### Maps and their tables\n\nEach map's geometry is a layer of `mapy.gpkg` (or any file `maps[].geometry` "
       "names) whose field `ID` is the object number; its table holds one row per object.\n\n";
  for (const TOpisMapy& m : OpisyMap())
    s += tabela(*m.tabela, "`" + csv(m.tabela->dbf) + "` → `" + std::string(m.mdl) + ".MDL` (" +
                               (m.typ == 1   ? "points"
                                : m.typ == 3 ? "lines"
                                             : "polygons") +
                               (m.opcjonalna ? ", optional" : "") + "): " + std::string(m.opis));
  s += "### Scenario emissions\n\nThe emission table `SCE/PL/NAME.dbf` of a scenario is written from two CSV files; "
       "`ile_gmin` (the number of municipality records) is made by the import.\n\n";
  for (const TOpisTabeli* t : {&CzescGminna(), &CzescSiatkowa(), &CzescEuropejska()})
    s += tabela(*t, "`" + pokaz(t->dbf) + "`");
  return s;
}

}  // namespace tervo::zestaw
