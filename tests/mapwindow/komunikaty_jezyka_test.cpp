// Typical messages of the computing core, provoked with no language file, the
// Polish one and the English one: the Polish file gives the design text byte
// for byte, the English file an English text that names the same file, field
// or scenario.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../shell/slowa_polskie.h"
#include "dokumenty_porownania.h"
#include "mapwindow/porownanie.h"
#include "platform/atomic_file.h"
#include "platform/dbf_filter.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"
#include "scenarios/zapis_sce.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

std::string zrodloJezyka(const char* plik) {
  const auto p = (fs::path(TERVO_TEST_FIXTURES) / "../../../data-src/language" / plik).lexically_normal();
  std::ifstream we(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
}

// The message of `f`: what it throws, or what it returns.
std::string komunikat(const std::function<std::string()>& f) {
  try {
    return f();
  } catch (const Blad& e) {
    return e.what();
  }
}

class KomunikatyJezyka : public ::testing::Test {
protected:
  void SetUp() override {
    std::string wzor = (fs::temp_directory_path() / "tervo_jezyk_XXXXXX").string();
    ASSERT_NE(mkdtemp(wzor.data()), nullptr);
    dir = wzor;
  }
  void TearDown() override {
    ZwolnijJezyk();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void wczytaj(const char* plik) {
    const std::string zrodlo = zrodloJezyka(plik);
    ASSERT_FALSE(zrodlo.empty()) << plik;
    ASSERT_TRUE(WczytajJezykZTekstu(KodujPlikJezyka(zrodlo), plik).empty()) << plik;
  }
  fs::path plik(const char* nazwa, std::string_view tresc) const {
    std::ofstream(dir / nazwa, std::ios::binary) << tresc;
    return dir / nazwa;
  }
  fs::path tabela(const char* nazwa) const {
    DbfTable t = DbfTable::create(dir / nazwa, {FieldDef::integer("ID"), FieldDef::character("NAZWA", 20)});
    for (int r = 1; r <= 3; ++r) t.writeInt(t.append(), "ID", r);
    t.commit();
    return dir / nazwa;
  }
  fs::path dir;
};

TEST_F(KomunikatyJezyka, EnglishMessagesNameWhatThePolishOnesName) {
  struct Przypadek {
    const char* co;
    std::function<std::string()> wywolaj;
    std::string nazwane;  // the file, field or scenario both languages name
  };
  const fs::path zaKrotka = plik("ZAKROTKA.DBF", "\x03\x7e\x01\x01");
  const fs::path uciete = tabela("UCIETE.DBF");
  fs::resize_file(uciete, fs::file_size(uciete) - 30);
  const fs::path dobra = tabela("DOBRA.DBF");
  const fs::path niepelny = plik("NIEPELNY.SCE", "0123456789");
  const Przypadek przypadki[] = {
      {"a damaged dBase table", [&] { return (DbfTable::open(zaKrotka), std::string()); }, zaKrotka.string()},
      {"a truncated dBase table", [&] { return (DbfTable::open(uciete), std::string()); }, uciete.string()},
      {"a missing dBase table", [&] { return (DbfTable::open(dir / "NIEMA.DBF"), std::string()); }, "NIEMA.DBF"},
      {"a missing field", [&] { return std::to_string(DbfTable::open(dobra).requireField("EMISJA")); }, "EMISJA"},
      {"a filter naming no field",
       [&] { return (DbfFilter::parse("WARTOSC > 3", DbfTable::open(dobra)), std::string()); }, "WARTOSC"},
      {"a missing scenario file",
       [&] { return (CzytajNaglowekDoOtwarcia(dir / "NIEMA.SCE", "NIEMA"), std::string()); }, "NIEMA.SCE"},
      {"an incomplete scenario file",
       [&] { return (CzytajNaglowekDoOtwarcia(niepelny, "NIEPELNY"), std::string()); }, "NIEPELNY.SCE"},
      {"a scenario name refused", [] { return SprawdzNazweScenariusza("zły/wybór"); }, "zły/wybór"},
      {"a write onto a folder", [&] { return (TZapisAtomowy(dir), std::string()); }, dir.string()},
      {"a comparison mismatch",
       [] {
         testdane::OtwartyDokument a("GMINNY"), b("SIATKA");
         return (TPorownanie(*a, *b), std::string());
       },
       "SIATKA"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.co);
    ZwolnijJezyk();
    const std::string domyslny = komunikat(p.wywolaj);
    wczytaj("language_pl.txt");
    const std::string polski = komunikat(p.wywolaj);
    wczytaj("language_en.txt");
    const std::string angielski = komunikat(p.wywolaj);
    ASSERT_FALSE(domyslny.empty());
    EXPECT_EQ(polski, domyslny);
    EXPECT_NE(domyslny.find(p.nazwane), std::string::npos) << domyslny;
    EXPECT_NE(angielski.find(p.nazwane), std::string::npos) << angielski;
    std::string bezNazwy = angielski;
    bezNazwy.erase(bezNazwy.find(p.nazwane), p.nazwane.size());
    EXPECT_FALSE(test::MaPolskieSlowa(bezNazwy)) << angielski;
  }
}

}  // namespace
}  // namespace tervo
