// The README's CSV layouts are generated from the table description the
// import checks against; this test fails when they differ, and with
// TERVO_NOWE_WZORCE=1 writes them anew.
#include "datakit/uklady_csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* Poczatek =
    "<!-- CSV layouts: made from the table description by test_datakit; "
    "TERVO_NOWE_WZORCE=1 writes them anew. -->\n";
constexpr const char* Koniec = "<!-- End of the CSV layouts. -->";

TEST(UkladyCsv, TheReadmeShowsTheLayoutsTheImportChecks) {
  const fs::path readme = fs::path(TERVO_TEST_FIXTURES).parent_path().parent_path().parent_path() / "README.md";
  std::ifstream in(readme, std::ios::binary);
  ASSERT_TRUE(in) << readme;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string t = ss.str();
  const auto a = t.find(Poczatek), b = t.find(Koniec);
  ASSERT_NE(a, std::string::npos) << "README.md has no line " << Poczatek;
  ASSERT_NE(b, std::string::npos) << "README.md has no line " << Koniec;
  const std::size_t od = a + std::string(Poczatek).size();
  const std::string oczekiwane = tervo::zestaw::UkladyCsv();
  if (const char* n = std::getenv("TERVO_NOWE_WZORCE"); n && std::string(n) == "1") {
    t.replace(od, b - od, oczekiwane);
    std::ofstream(readme, std::ios::binary) << t;
    return;
  }
  EXPECT_EQ(t.substr(od, b - od), oczekiwane) << "The CSV layouts of README.md differ from the table description: run\n"
                                                 "  TERVO_NOWE_WZORCE=1 ctest --test-dir build -R UkladyCsv";
}

}  // namespace
