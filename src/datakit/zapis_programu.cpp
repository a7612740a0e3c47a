// Writing a data set as the program keeps it.
#include <cmath>
#include <set>

#include "datakit/dane_programu.h"
#include "datakit/rownolegle.h"
#include "model/opis_zbioru_json.h"
#include "platform/atomic_file.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "scenarios/zapis_sce.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;

std::vector<const TKolumnaDanych*> KolumnyDoZapisu(const TTabelaDanych& t) {
  std::vector<const TKolumnaDanych*> v;
  if (t.opis)
    for (const TOpisKolumny& o : t.opis->kolumny)
      if (!o.ma(TOpisKolumny::TylkoCsv))
        if (const TKolumnaDanych* k = t.Kolumna(o.nazwa)) v.push_back(k);
  for (const TKolumnaDanych& k : t.kolumny)
    if (!k.opis) v.push_back(&k);
  return v;
}

namespace {

FieldDef pole(const TKolumnaDanych& k) {
  switch (k.rodzaj) {
    case TRodzaj::Tekst:
      if (k.opis && k.opis->ma(TOpisKolumny::Logiczna)) return FieldDef::logical(k.nazwa);
      return FieldDef::character(k.nazwa, k.szerokosc);
    case TRodzaj::Calkowita:
      return FieldDef{k.nazwa, FieldType::Integer, k.szerokosc, 0};
    default:
      return FieldDef::floating(k.nazwa, k.szerokosc, k.dziesietne);
  }
}

// Column k into field `f` of the table being written, its `rekordy`
// values into the first records; in the records beyond a number is 0 (a
// scenario's European part ends at record 11 of a longer table).
void zapiszKolumne(DbfTable& d, int f, const TKolumnaDanych& k, int rekordy) {
  if (k.Liczbowa())
    for (int r = rekordy; r < d.recordCount(); ++r) d.writeInt(r + 1, f, 0);
  for (int r = 0; r < rekordy; ++r) {
    if (!k.Liczbowa())
      d.writeString(r + 1, f, k.teksty[std::size_t(r)]);
    else if (k.rodzaj == TRodzaj::Calkowita)
      d.writeInt(r + 1, f, std::llround(k.liczby[std::size_t(r)]));
    else
      d.writeDouble(r + 1, f, k.liczby[std::size_t(r)]);
  }
}

// A table of `kolumny` (the scenario's parts give theirs) with `rekordy`
// records; with `liczbaGmin` first the field ile_gmin, `liczbaGmin` in the
// first record and 0 in the others.
void zapiszTabele(const fs::path& plik, const std::vector<std::pair<const TKolumnaDanych*, int>>& kolumny, int rekordy,
                  int liczbaGmin = -1) {
  std::vector<FieldDef> pola;
  if (liczbaGmin >= 0) pola.push_back(FieldDef{std::string(PoleLiczbyGmin), FieldType::Integer, 11, 0});
  for (const auto& [k, n] : kolumny) pola.push_back(pole(*k));
  DbfTable d = DbfTable::create(plik, pola);
  for (int r = 0; r < rekordy; ++r) d.append();
  int f = 0;
  if (liczbaGmin >= 0)
    for (int r = 1; r <= rekordy; ++r) d.writeInt(r, f, r == 1 ? liczbaGmin : 0);
  f = liczbaGmin >= 0 ? 1 : 0;
  for (const auto& [k, n] : kolumny) zapiszKolumne(d, f++, *k, n);
  d.commit();
}

void zapiszScenariusz(const TScenariuszDanych& s, const fs::path& katalog) {
  const std::string& nazwa = s.naglowek.NazwaScenariusza;
  const int rekordy = std::max(s.polskie.rekordy, s.europejskie.rekordy);
  std::vector<std::pair<const TKolumnaDanych*, int>> kolumny;
  std::vector<const TKolumnaDanych*> inne;
  // The program's own order: the Polish emissions, the European ones, then
  // the marks (OBLICZ) and whatever else the table holds.
  for (const TKolumnaDanych* k : KolumnyDoZapisu(s.polskie))
    (k->opis && !k->opis->ma(TOpisKolumny::Logiczna) ? kolumny.emplace_back(k, s.polskie.rekordy), void()
                                                      : inne.push_back(k));
  for (const TKolumnaDanych* k : KolumnyDoZapisu(s.europejskie)) kolumny.emplace_back(k, s.europejskie.rekordy);
  for (const TKolumnaDanych* k : inne) kolumny.emplace_back(k, s.polskie.rekordy);
  zapiszTabele(katalog / (nazwa + ".dbf"), kolumny, rekordy, s.Gminny() ? s.polskie.rekordy : -1);
  if (s.legenda) ZapiszPlikAtomowo(katalog / (nazwa + ".LEG"), *s.legenda, TekstLub(1496, "pliku legend"));
  const TRecSce& n = s.naglowek;
  ZapiszPlikAtomowo(katalog / (nazwa + ".SCE"),
                    NaglowekSce(n.DataSce, n.AutorSce, n.RodzajSce, n.OpisSce, ZiarnoNaglowkaSce(nazwa)),
                    TekstLub(1497, "pliku scenariusza"));
}

}  // namespace

void ZapiszZainstalowany(const TZbior& z, const fs::path& data, const fs::path& scePl) {
  // Folders first, then the files on every core.
  auto cel = [&](const std::string& nazwa) { return data / fs::path(nazwa).lexically_relative("DATA"); };
  std::set<fs::path> katalogi = {data};
  std::vector<fs::path> celeTabel, celeMap, celePlikow;
  for (const auto& t : z.tabele) celeTabel.push_back(cel(t.nazwa));
  for (const auto& m : z.mapy) celeMap.push_back(cel(m.nazwa + ".MDL"));
  for (const auto& f : z.pliki) celePlikow.push_back(cel(f.nazwa));
  for (const auto* v : {&celeTabel, &celeMap, &celePlikow})
    for (const fs::path& p : *v) katalogi.insert(p.parent_path());
  if (z.zeScenariuszami) katalogi.insert(scePl);
  for (const fs::path& k : katalogi) fs::create_directories(k);

  const std::size_t n = z.tabele.size() + z.mapy.size() + z.pliki.size() + z.scenariusze.size();
  Rownolegle(n, [&](std::size_t i) {
    if (i < z.tabele.size()) {
      const TTabelaDanych& t = z.tabele[i];
      std::vector<std::pair<const TKolumnaDanych*, int>> kolumny;
      for (const TKolumnaDanych* k : KolumnyDoZapisu(t)) kolumny.emplace_back(k, t.rekordy);
      zapiszTabele(celeTabel[i], kolumny, t.rekordy);
    } else if ((i -= z.tabele.size()) < z.mapy.size()) {
      ZapiszPlikMDL(celeMap[i], z.mapy[i].mapa);
    } else if ((i -= z.mapy.size()) < z.pliki.size()) {
      ZapiszPlikAtomowo(celePlikow[i], z.pliki[i].bajty);
    } else if (z.zeScenariuszami) {
      zapiszScenariusz(z.scenariusze[i - z.pliki.size()], scePl);
    }
  });
  if (z.opis.jest) {
    nlohmann::ordered_json j;
    DopiszOpis(j, z.opis);
    ZapiszPlikAtomowo(data / "dataset.json", j.dump(2) + "\n", TekstLub(1498, "opisu zbioru danych"));
  }
  for (const fs::path& k : katalogi) SynchronizujKatalog(k);
}

}  // namespace tervo::zestaw
