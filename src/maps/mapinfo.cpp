#include "maps/mapinfo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/mdl.h"
#include "maps/pliki_obok.h"
#include "platform/cp1250.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "platform/atomic_file.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string nazwa(const fs::path& p) { return TekstLub(1330, "„%1”", {p.string()}); }

std::string typKolumny(const FieldDef& f) {
  switch (f.type) {
    case FieldType::Character: return "Char(" + std::to_string(std::max(1, f.width)) + ")";
    case FieldType::SmallInt: return "SmallInt";
    // MapInfo's Integer holds 32 bits; wider whole numbers are decimals.
    case FieldType::Integer: return f.width > 11 ? "Decimal(" + std::to_string(f.width) + ",0)" : "Integer";
    case FieldType::Float: return "Float";
    case FieldType::Logical: return "Logical";
  }
  return "Char(10)";
}

std::string tekstMid(std::string_view utf8) {
  std::string t = utf8ToCp1250(utf8);
  std::string r = "\"";
  for (char c : t) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

void dopiszPunkt(std::string& out, const TPunkt& p) {
  out += LiczbaNaTekst(p.X, 10);
  out += ' ';
  out += LiczbaNaTekst(p.Y, 10);
  out += '\n';
}

}  // namespace

void EksportujMapInfo(const fs::path& mdl, const fs::path& mif) {
  TMapa m;
  CzytajPlikMDL(m, mdl);
  const int typ = m.typ();
  if (typ != 1 && typ != 3 && typ != 5)
    throw Blad(TekstLub(1240, "Plik mapy %1: %2",
                        {nazwa(mdl), TekstLub(1255, "typ mapy %1 nie jest mapą punktów, linii ani wieloboków.",
                                              {std::to_string(typ)})}));
  const int n = m.liczbaObiektow();

  // The map's own table, when it describes every object.
  std::optional<DbfTable> tabela;
  if (const fs::path t = IstniejacyPlikObok(mdl, "dbf"); !t.empty()) {
    DbfTable d = DbfTable::open(t);
    if (d.recordCount() == n && d.fieldCount() > 0) tabela.emplace(std::move(d));
  }

  std::string naglowek = "Version 300\nCharset \"WindowsLatin2\"\nDelimiter \",\"\nCoordSys Earth Projection 1, 104\n";
  std::string mid;
  if (tabela) {
    naglowek += "Columns " + std::to_string(tabela->fieldCount()) + "\n";
    for (const FieldDef& f : tabela->fields()) naglowek += "  " + f.name + " " + typKolumny(f) + "\n";
    for (int r = 1; r <= n; ++r) {
      for (int f = 0; f < tabela->fieldCount(); ++f) {
        if (f > 0) mid += ',';
        const std::string v = tabela->readString(r, f);
        mid += tabela->fields()[std::size_t(f)].type == FieldType::Character ? tekstMid(v) : v;
      }
      mid += '\n';
    }
  } else {
    naglowek += "Columns 1\n  ID Integer\n";
    for (int r = 1; r <= n; ++r) mid += std::to_string(r) + '\n';
  }
  naglowek += "Data\n\n";

  std::string out = std::move(naglowek);
  out.reserve(out.size() + m.punkty.size() * 32 + std::size_t(n) * 48);
  std::vector<std::pair<std::size_t, std::size_t>> czesci;
  for (int i = 1; i <= n; ++i) {
    const auto pk = m.Punkty(i);
    if (typ == 1) {
      out += "Point ";
      out += LiczbaNaTekst(pk[0].X, 10);
      out += ' ';
      out += LiczbaNaTekst(pk[0].Y, 10);
      out += "\n    Symbol (35,0,12)\n";
      continue;
    }
    // The parts: runs between separators, empty runs dropped.
    czesci.clear();
    for (std::size_t a = 0; a < pk.size();) {
      std::size_t b = a;
      while (b < pk.size() && !(pk[b] == SeparatorCzesci)) ++b;
      if (b > a) czesci.emplace_back(a, b);
      a = b + 1;
    }
    if (czesci.empty()) {
      out += "none\n";
      continue;
    }
    if (typ == 5)
      out += "Region " + std::to_string(czesci.size()) + "\n";
    else if (czesci.size() == 1)
      out += "Pline";
    else
      out += "Pline Multiple " + std::to_string(czesci.size()) + "\n";
    for (const auto& [a, b] : czesci) {
      out += (typ == 3 && czesci.size() == 1) ? " " : "  ";
      out += std::to_string(b - a);
      out += '\n';
      for (std::size_t k = a; k < b; ++k) dopiszPunkt(out, pk[k]);
    }
    out += "    Pen (1,2,0)\n";
    if (typ == 5) out += "    Brush (1,4259584,16777215)\n";
  }
  // The pair is committed together, so it always comes from one export.
  TZapisAtomowy zapisMid(PlikObok(mif, "mid"), TekstLub(1354, "pliku danych MapInfo"));
  zapisMid.Pisz(mid);
  TZapisAtomowy zapisMif(mif, TekstLub(1355, "pliku MapInfo"));
  zapisMif.Pisz(out);
  ZatwierdzRazem({&zapisMid, &zapisMif});
}

}  // namespace tervo
