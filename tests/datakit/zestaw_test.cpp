// The data kit on the delivered data set: out and in again unchanged, the
// checks of the delivered set, damaged kits refused with the file and line,
// and what a real kit brings (other units, rows in another order,
// municipalities keyed by their codes) taken in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "datakit/zamiana.h"
#include "maps/mdl.h"
#include "platform/dbf_table.h"
#include "zestaw_testowy.h"

namespace {

using namespace tervo;
using namespace tervo::testzestaw;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// ------------------------------------------------------------ CSV edits

std::vector<std::string> linie(const fs::path& p) {
  std::vector<std::string> v;
  std::stringstream s(Czytaj(p));
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

std::vector<std::string> pola(const std::string& l) {
  std::vector<std::string> v;
  std::stringstream s(l);
  for (std::string p; std::getline(s, p, ',');) v.push_back(p);
  if (!l.empty() && l.back() == ',') v.emplace_back();
  return v;
}

std::string wiersz(const std::vector<std::string>& p) {
  std::string t;
  for (std::size_t i = 0; i < p.size(); ++i) t += (i ? "," : "") + p[i];
  return t;
}

void zapiszLinie(const fs::path& p, const std::vector<std::string>& v) {
  std::string t;
  for (const auto& l : v) t += l + "\n";
  Zapisz(p, t);
}

std::size_t kolumna(const std::vector<std::string>& l, const std::string& nazwa) {
  const auto h = pola(l[0]);
  return std::size_t(std::find(h.begin(), h.end(), nazwa) - h.begin());
}

// Field `nazwa` of line `nr` (from 1, the header is line 1) becomes `v`.
void zmienPole(const fs::path& p, int nr, const std::string& nazwa, const std::string& v) {
  auto l = linie(p);
  auto f = pola(l[std::size_t(nr - 1)]);
  f[kolumna(l, nazwa)] = v;
  l[std::size_t(nr - 1)] = wiersz(f);
  zapiszLinie(p, l);
}

// The first data line whose field `nazwa` holds data (not -1001001).
int liniaZDanymi(const fs::path& p, const std::string& nazwa) {
  const auto l = linie(p);
  const std::size_t k = kolumna(l, nazwa);
  for (std::size_t i = 1; i < l.size(); ++i)
    if (pola(l[i])[k] != "-1001001") return int(i + 1);
  return -1;
}

void usunKolumne(const fs::path& p, const std::string& nazwa) {
  auto l = linie(p);
  const std::size_t k = kolumna(l, nazwa);
  for (auto& x : l) {
    auto f = pola(x);
    f.erase(f.begin() + std::ptrdiff_t(k));
    x = wiersz(f);
  }
  zapiszLinie(p, l);
}

void zmienOpis(const fs::path& kit, const std::function<void(Json&)>& f) {
  Json j = Json::parse(Czytaj(kit / "dataset.json"));
  f(j);
  Zapisz(kit / "dataset.json", j.dump(2));
}

Json& kolumnaOpisu(Json& j, const std::string& tabela, const std::string& nazwa) {
  for (Json& t : j["tables"])
    if (t["table"] == tabela)
      for (Json& k : t["columns"])
        if (k["name"] == nazwa) return k;
  throw std::runtime_error(tabela + " " + nazwa);
}

// ------------------------------------------------------------ comparisons

// Every field of every record as the program reads it.
void porownajTabele(const fs::path& a, const fs::path& b) {
  SCOPED_TRACE(b.string());
  DbfTable x = DbfTable::open(a), y = DbfTable::open(b);
  ASSERT_EQ(x.fieldCount(), y.fieldCount());
  for (int f = 0; f < x.fieldCount(); ++f) {
    const FieldDef &p = x.fields()[std::size_t(f)], &q = y.fields()[std::size_t(f)];
    EXPECT_EQ(p.name, q.name);
    EXPECT_EQ(p.type, q.type) << p.name;
    EXPECT_EQ(p.width, q.width) << p.name;
    EXPECT_EQ(p.decimals, q.decimals) << p.name;
  }
  ASSERT_EQ(x.recordCount(), y.recordCount());
  int rozne = 0;
  for (int r = 1; r <= x.recordCount(); ++r)
    for (int f = 0; f < x.fieldCount(); ++f)
      if (x.readString(r, f) != y.readString(r, f) && rozne++ < 5)
        ADD_FAILURE() << "record " << r << ", field " << x.fields()[std::size_t(f)].name << ": " << x.readString(r, f)
                      << " != " << y.readString(r, f);
  EXPECT_EQ(rozne, 0);
}

void porownajMapy(const fs::path& a, const fs::path& b) {
  SCOPED_TRACE(b.string());
  TMapa x, y;
  CzytajPlikMDL(x, a);
  CzytajPlikMDL(y, b);
  EXPECT_EQ(x.Typ, y.Typ);
  EXPECT_EQ(x.liczbaObiektow(), y.liczbaObiektow());
  EXPECT_TRUE(x.poczatek == y.poczatek);
  EXPECT_TRUE(x.punkty == y.punkty);
  EXPECT_EQ(x.XMin, y.XMin);
  EXPECT_EQ(x.YMax, y.YMax);
}

std::string wielkie(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The import into a copy of the delivered program directory, which must
// stay as it was when the kit is refused.
struct TImport {
  TKatalogTestu k;
  fs::path kit = k.p / "kit", home = k.p / "home";
  zestaw::TWynik w;
  explicit TImport(const fs::path& zestaw, const std::function<void(const fs::path&)>& zmien = {}) {
    KopiaLinkami(zestaw, kit);
    if (zmien) zmien(kit);
    DomZbioruDostarczonego(home);
  }
  void importuj() { zestaw::Importuj(kit, home, w); }
};

class Zestaw : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!JestZbiorDostarczony()) return;
    katalog_ = new TKatalogTestu;
    EksportujDostarczony(kit());
  }
  static void TearDownTestSuite() { delete katalog_; }
  void SetUp() override {
    if (!katalog_) GTEST_SKIP() << "no delivered data set in " << Bin;
  }
  static fs::path kit() { return katalog_->p / "dostarczony"; }
  static TKatalogTestu* katalog_;
};
TKatalogTestu* Zestaw::katalog_ = nullptr;

TEST_F(Zestaw, DeliveredSetComesBackTableByTableMapByMapAndTheBatchWritesTheSameFiles) {
  TKatalogTestu k;
  const fs::path home = k.p / "home";
  zestaw::TWynik w;
  zestaw::Importuj(kit(), home, w);
  ASSERT_TRUE(w.Udany()) << w.raport.Tekst();
  int tabel = 0, map = 0;
  for (const fs::path& d : {fs::path("DATA"), fs::path("SCE/PL")})
    for (const auto& e : fs::recursive_directory_iterator(Bin / d)) {
      if (!e.is_regular_file() || e.path().filename().string().starts_with(".")) continue;
      const fs::path b = home / e.path().lexically_relative(Bin);
      const std::string roz = wielkie(e.path().extension().string());
      ASSERT_TRUE(fs::exists(b)) << b;
      if (roz == ".DBF")
        porownajTabele(e.path(), b), ++tabel;
      else if (roz == ".MDL")
        porownajMapy(e.path(), b), ++map;
      else
        EXPECT_EQ(Czytaj(e.path()), Czytaj(b)) << b;  // lists, picture, headers, program files
    }
  EXPECT_EQ(tabel, 30 + 6);
  EXPECT_EQ(map, 11);
  for (const char* s :
       {"GMINY_2000", "GMINY_2000_BELCHATOW", "GMINY_2010", "GMINY_2010_REDUKCJA", "EMEP_2000", "SIATKA_2010"}) {
    const auto a = WynikiBatcha(Bin, s, k.p / (std::string("a_") + s));
    const auto b = WynikiBatcha(home, s, k.p / (std::string("b_") + s));
    EXPECT_GT(a.size(), 30u) << s;
    EXPECT_TRUE(a == b) << s;
  }
}

TEST_F(Zestaw, DeliveredSetPassesEveryCheck) {
  zestaw::TWynik w;
  zestaw::Sprawdz(Bin, w);
  EXPECT_EQ(w.raport.Bledow(), 0) << w.raport.Tekst();
  // The one warning: the cells of the fallback branch, 1.9 % of them.
  EXPECT_THAT(w.raport.Tekst(), HasSubstr("(1.9 %) ma BCW_T + BCDEP_89 < BCU"));
}

TEST_F(Zestaw, DamagedKitsAreRefusedNamingFileAndLineAndNothingIsInstalled) {
  struct Przypadek {
    const char* opis;
    std::function<void(const fs::path&)> zepsuj;
    std::vector<std::string> fragmenty;
  };
  const std::vector<Przypadek> przypadki = {
      {"a missing column",
       [](const fs::path& k) { usunKolumne(k / "DATA/CL_INPUT.csv", "FDE"); },
       {"CL_INPUT.csv”, wiersz 1", "brak kolumny „FDE”"}},
      {"a duplicated identifier",
       [](const fs::path& k) { zmienPole(k / "DATA/CL_INPUT.csv", 4, "ID", "2"); },
       {"CL_INPUT.csv”, wiersz 4, kolumna ID", "obiekt 2 ma już wiersz 3"}},
      {"a receptor not on the grid",
       [](const fs::path& k) { zmienPole(k / "DATA/WSP_PRZE_2000.csv", 2, "ID_EMEP50", "271"); },
       {"WSP_PRZE_2000.csv”, wiersz 2, kolumna ID_EMEP50", "obiektu 271 nie ma", "270 obiektów"}},
      {"a negative coefficient",
       [](const fs::path& k) {
         const fs::path p = k / "DATA/WSP_PRZE_2010.csv";
         zmienPole(p, liniaZDanymi(p, "Belchs"), "Belchs", "-0.5");
       },
       {"WSP_PRZE_2010.csv”, wiersz", "kolumna Belchs", "wartość -0.5 poza zakresem ≥ 0"}},
      {"NaN",
       [](const fs::path& k) { zmienPole(k / "DATA/CL_INPUT.csv", 10, "BCW_T", "NaN"); },
       {"CL_INPUT.csv”, wiersz 10, kolumna BCW_T", "„NaN” nie jest liczbą skończoną"}},
      {"a negative emission",
       [](const fs::path& k) { zmienPole(k / "SCE/PL/GMINY_2000.polska.csv", 7, "SO2", "-3"); },
       {"GMINY_2000.polska.csv”, wiersz 7, kolumna SO2", "poza zakresem ≥ 0"}},
      {"a unit that does not convert",
       [](const fs::path& k) {
         zmienOpis(k, [](Json& j) { kolumnaOpisu(j, "DATA/CL_INPUT.DBF", "BCW_T")["unit"] = "mg/kg"; });
       },
       {"dataset.json”", "kolumna BCW_T", "jednostki „mg/kg” nie można przeliczyć na eq/ha/rok"}},
      {"no unit declared",
       [](const fs::path& k) {
         zmienOpis(k, [](Json& j) { kolumnaOpisu(j, "DATA/CL_INPUT.DBF", "NU").erase("unit"); });
       },
       {"dataset.json”", "kolumna NU", "brak jednostki"}},
      {"a mark neither T nor F",
       [](const fs::path& k) { zmienPole(k / "SCE/PL/GMINY_2000.polska.csv", 9, "OBLICZ", "x"); },
       {"GMINY_2000.polska.csv”, wiersz 9, kolumna OBLICZ", "wartość musi być „T” albo „F”"}},
      {"a municipality code missing from the map",
       [](const fs::path& k) { zmienPole(k / "SCE/PL/GMINY_2010.polska.csv", 5, "TERYT", "9999999"); },
       {"GMINY_2010.polska.csv”, wiersz 5, kolumna TERYT", "gminy o kodzie TERYT „9999999” nie ma na mapie gmin"}},
      {"object 40 not emitter 4",
       [](const fs::path& k) { zmienPole(k / "DATA/EUROPE.csv", 41, "EMITOR_EU", "3"); },
       {"EUROPE.csv”, wiersz 41, kolumna EMITOR_EU", "obiekt 40 mapy EUROPE to Polska"}},
      {"a truncated CSV",
       [](const fs::path& k) {
         const std::string t = Czytaj(k / "DATA/CL_INPUT.csv");
         Zapisz(k / "DATA/CL_INPUT.csv", t.substr(0, t.size() * 3 / 5));
       },
       {"CL_INPUT.csv”, wiersz", "pól, a nagłówek 11 kolumn", "brak wierszy"}},
      {"a table shorter than its map",
       [](const fs::path& k) {
         auto l = linie(k / "DATA/GMINY.csv");
         l.resize(2001);
         zapiszLinie(k / "DATA/GMINY.csv", l);
       },
       {"GMINY.csv”, kolumna ID", "tabela ma 2000 wierszy, a mapa DATA/PL/GMINY 2477 obiektów"}},
      {"a semicolon CSV",
       [](const fs::path& k) {
         std::string t = Czytaj(k / "DATA/Dep_hist.csv");
         std::replace(t.begin(), t.end(), ',', ';');
         Zapisz(k / "DATA/Dep_hist.csv", t);
       },
       {"Dep_hist.csv”, wiersz 1", "pola rozdziela średnik"}},
      {"a program file in the kit",
       [](const fs::path& k) {
         zmienOpis(k, [](Json& j) { j["files"].push_back({{"file", "DATA/VSD.so"}, {"text", false}}); });
       },
       {"dataset.json”", "„DATA/VSD.so” to plik programu"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    TImport i(kit(), p.zepsuj);
    const auto przed = Stan(i.home);
    i.importuj();
    const std::string raport = i.w.raport.Tekst();
    EXPECT_FALSE(i.w.Udany());
    for (const std::string& f : p.fragmenty) EXPECT_THAT(raport, HasSubstr(f));
    EXPECT_TRUE(Stan(i.home) == przed) << "the program directory changed";
  }
}

TEST_F(Zestaw, KitOfOtherUnitsRowOrdersAndMunicipalityCodesComesInAsTheDeliveredSet) {
  std::vector<std::string> usuniete;
  TImport i(kit(), [&](const fs::path& k) {
    // A BOM and CR LF line ends, as spreadsheet programs write them, rows in reverse order.
    auto cl = linie(k / "DATA/CL_INPUT.csv");
    std::reverse(cl.begin() + 1, cl.end());
    std::string t = "\xEF\xBB\xBF";
    for (const auto& l : cl) t += l + "\r\n";
    Zapisz(k / "DATA/CL_INPUT.csv", t);
    // Emissions in t/rok, municipalities by their codes alone, in another
    // order, three of them left out.
    const fs::path gm = k / "SCE/PL/GMINY_2000.polska.csv";
    usunKolumne(gm, "ID_GMINY");
    usunKolumne(gm, "OBLICZ");  // without the marks every municipality counts
    auto l = linie(gm);
    for (std::size_t r = 1; r < l.size(); ++r) {
      auto f = pola(l[r]);
      for (std::size_t c = 1; c < 4; ++c) f[c] = std::to_string(std::stoll(f[c]) * 1000);
      l[r] = wiersz(f);
    }
    for (std::size_t r : {100u, 50u, 7u}) {
      usuniete.push_back(pola(l[r])[0]);
      l.erase(l.begin() + std::ptrdiff_t(r));
    }
    std::reverse(l.begin() + 1, l.end());
    zapiszLinie(gm, l);
    zmienOpis(k, [](Json& j) {
      for (Json& s : j["scenarios"])
        if (s["name"] == "GMINY_2000")
          for (Json& c : s["polish"]["columns"]) {
            if (c["name"] != "TERYT" && c["name"] != "OBLICZ") c["unit"] = "t/rok";
          }
      for (Json& s : j["scenarios"])
        if (s["name"] == "GMINY_2000") {
          auto& c = s["polish"]["columns"];
          c.erase(std::remove_if(c.begin(), c.end(),
                                 [](const Json& x) { return x["name"] == "ID_GMINY" || x["name"] == "OBLICZ"; }),
                  c.end());
        }
    });
  });
  i.importuj();
  ASSERT_TRUE(i.w.Udany()) << i.w.raport.Tekst();
  // The three municipalities without a row are named, with no emission.
  const std::string raport = i.w.raport.Tekst();
  EXPECT_THAT(raport, HasSubstr("3 gmin mapy nie ma w tabeli emisji"));
  for (const auto& kod : usuniete) EXPECT_THAT(raport, HasSubstr(kod));
  porownajTabele(Bin / "DATA/CL_INPUT.DBF", i.home / "DATA/CL_INPUT.DBF");
  DbfTable a = DbfTable::open(Bin / "SCE/PL/GMINY_2000.dbf"), b = DbfTable::open(i.home / "SCE/PL/GMINY_2000.dbf");
  ASSERT_EQ(a.recordCount(), b.recordCount());
  int zer = 0;
  for (int r = 1; r <= a.recordCount(); ++r) {
    EXPECT_EQ(a.readString(r, "TERYT"), b.readString(r, "TERYT")) << r;
    EXPECT_EQ(a.readInt(r, "ID_GMINY"), b.readInt(r, "ID_GMINY")) << r;
    const bool brak = std::find(usuniete.begin(), usuniete.end(), a.readString(r, "TERYT")) != usuniete.end();
    zer += brak;
    for (const char* p : {"SO2", "NOX", "NH3"}) EXPECT_EQ(b.readInt(r, p), brak ? 0 : a.readInt(r, p)) << r << p;
    if (r <= a.readInt(1, "ile_gmin")) EXPECT_EQ(b.readString(r, "OBLICZ"), brak ? "F" : "T") << r;
  }
  EXPECT_EQ(zer, 3);
}

TEST_F(Zestaw, KitWithoutScenariosKeepsTheInstalledOnesAfterCheckingThem) {
  TImport i(kit(), [](const fs::path& k) { zmienOpis(k, [](Json& j) { j.erase("scenarios"); }); });
  const auto przed = Stan(i.home / "SCE" / "PL");
  i.importuj();
  ASSERT_TRUE(i.w.Udany()) << i.w.raport.Tekst();
  EXPECT_TRUE(Stan(i.home / "SCE" / "PL") == przed);
  EXPECT_FALSE(fs::exists(i.home / "SCE" / "PL.poprzednie"));
  EXPECT_TRUE(fs::exists(i.home / "DATA.poprzednie" / "CL_INPUT.DBF"));
}

}  // namespace
