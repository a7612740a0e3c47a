// The variants file of the sweeps, read directly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "batch/batch.h"
#include "platform/error.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;

class Warianty : public ::testing::Test {
protected:
  fs::path plik = fs::temp_directory_path() / ("tervo_warianty_" + std::to_string(::getpid()) + ".csv");
  void TearDown() override { fs::remove(plik); }
  void zapisz(const std::string& t) {
    std::ofstream f(plik, std::ios::binary);
    f << t;
  }
  // The text of the Blad reading the file gives, or "" when it reads.
  std::string blad(const std::string& wiersze) {
    zapisz("variant,target,so2,nox,nh3\n" + wiersze);
    try {
      batch::CzytajWarianty(plik);
    } catch (const Blad& b) {
      return b.what();
    }
    return "";
  }
};

// RFC 4180: a quote opens a quoted field only at the field's start.
TEST_F(Warianty, QuotesOnlyAtTheStartOfAFieldQuoteIt) {
  const struct {
    const char* pole;
    const char* nazwa;  // nullptr: refused with `blad`
    const char* blad;
  } przypadki[] = {
      {"a\"b", "a\"b", nullptr},
      {"x\"y\"z", "x\"y\"z", nullptr},
      {"\"a\"\"b\"", "a\"b", nullptr},
      {"\"a,b\"", "a,b", nullptr},
      {"  \"a\"  ", "a", nullptr},
      {"\"\"\"\"", "\"", nullptr},
      {"\"a\"b", nullptr, "wiersz 2: po cudzysłowie zamykającym pole 1 może stać tylko przecinek"},
      {"\"a", nullptr, "wiersz 2: niezamknięty cudzysłów"},
  };
  for (const auto& p : przypadki) {
    zapisz(std::string("variant,target,so2,nox,nh3\n") + p.pole + ",ALL,1,1,1\n");
    if (p.nazwa) {
      const auto w = batch::CzytajWarianty(plik);
      ASSERT_EQ(w.size(), 1u) << p.pole;
      EXPECT_EQ(w[0].nazwa, p.nazwa) << p.pole;
    } else {
      EXPECT_NE(blad(std::string(p.pole) + ",ALL,1,1,1\n").find(p.blad), std::string::npos) << p.pole;
    }
  }
}

TEST_F(Warianty, FactorsAreBoundedByAMillion) {
  const struct {
    const char* czynnik;
    const char* blad;  // "" when the factor is taken
  } przypadki[] = {
      {"1000000", ""},
      {"0", ""},
      {"1e6", ""},
      {"1000000.5", "czynnik nox \"1000000.5\" przekracza 1000000 (czynniki 0..1000000)"},
      {"1e300", "czynnik nox \"1e300\" przekracza 1000000"},
      {"1e308", "czynnik nox \"1e308\" przekracza 1000000"},
      {"inf", "czynnik nox \"inf\""},
  };
  for (const auto& p : przypadki) {
    const std::string b = blad(std::string("a,ALL,1,") + p.czynnik + ",1\n");
    if (*p.blad == '\0')
      EXPECT_EQ(b, "") << p.czynnik;
    else
      EXPECT_NE(b.find(std::string("wiersz 2: ") + p.blad), std::string::npos) << p.czynnik << " -> " << b;
  }
}

// Each name is looked up among the finished variants once (a hash set):
// 200,000 variants and the first one coming back at the end. Compared with
// every earlier name, this took minutes.
TEST_F(Warianty, ANameComingBackIsFoundAmongManyVariantsInLinearTime) {
  std::string t = "variant,target,so2,nox,nh3\n";
  const int n = 200000;
  for (int i = 0; i < n; ++i) t += "v" + std::to_string(i) + ",ALL,1,0.5,1\n";
  zapisz(t + "v0,ALL,1,1,1\n");
  const auto start = std::chrono::steady_clock::now();
  std::string b;
  try {
    batch::CzytajWarianty(plik);
  } catch (const Blad& e) {
    b = e.what();
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(b.find("wiersz " + std::to_string(n + 2) + ": wariant \"v0\" wraca po innym wariancie"),
            std::string::npos)
      << b;
  EXPECT_LT(s, 10.0);
  zapisz(t);
  EXPECT_EQ(batch::CzytajWarianty(plik).size(), size_t(n));
}

}  // namespace
}  // namespace tervo
