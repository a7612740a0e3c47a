// An import killed at any step of its swap, then the batch started: the
// batch completes the swap the import's journal names and runs on data that
// are wholly old or wholly new, with the exchange of folders and with the
// two renames that stand in for it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "datakit/zamiana.h"
#include "zestaw_testowy.h"

namespace {

using namespace tervo;
using namespace tervo::testzestaw;

// The new data: the deposition coefficients of Bełchatów three times as large.
void zmienWspolczynniki(const fs::path& kit) {
  const fs::path p = kit / "DATA" / "WSP_PRZE_2000.csv";
  std::stringstream s(Czytaj(p));
  std::string t, l;
  std::size_t k = 0;
  for (bool naglowek = true; std::getline(s, l); naglowek = false) {
    std::vector<std::string> f;
    std::stringstream w(l);
    for (std::string x; std::getline(w, x, ',');) f.push_back(x);
    if (naglowek)
      k = std::size_t(std::find(f.begin(), f.end(), "Belchs") - f.begin());
    else if (f[k] != "-1001001")
      f[k] = std::to_string(3 * std::stod(f[k]));
    for (std::size_t i = 0; i < f.size(); ++i) t += (i ? "," : "") + f[i];
    t += "\n";
  }
  Zapisz(p, t);
}

TEST(ZamianaDanych, KilledAtAnyStepOfAnImportTheBatchRunsOnWhollyOldOrWhollyNewData) {
  if (!JestZbiorDostarczony()) GTEST_SKIP() << "no delivered data set in " << Bin;
  TKatalogTestu k;
  const fs::path kit = k.p / "kit";
  EksportujDostarczony(kit);
  zmienWspolczynniki(kit);
  const auto stare = WynikiBatcha(Bin, "GMINY_2000", k.p / "stare");

  for (const bool wymiana : {true, false}) {
    SCOPED_TRACE(wymiana ? "RENAME_EXCHANGE" : "two renames");
    // An import to the end, counting its steps.
    const fs::path wzor = k.p / (wymiana ? "wzor_w" : "wzor_p");
    DomZbioruDostarczonego(wzor);
    int krokow = 0;
    zestaw::TWynik w;
    zestaw::Importuj(kit, wzor, w, {wymiana, [&] { ++krokow; }});
    ASSERT_TRUE(w.Udany()) << w.raport.Tekst();
    ASSERT_GE(krokow, 6);
    const auto nowe = WynikiBatcha(wzor, "GMINY_2000", wzor / "wyniki");
    ASSERT_FALSE(stare == nowe);

    // One child a step, killed right after it, all at once.
    std::vector<fs::path> domy;
    std::vector<pid_t> dzieci;
    for (int krok = 1; krok <= krokow; ++krok) {
      domy.push_back(k.p / ("dom_" + std::to_string(wymiana) + "_" + std::to_string(krok)));
      DomZbioruDostarczonego(domy.back());
      const pid_t d = ::fork();
      ASSERT_GE(d, 0);
      if (d == 0) {
        int n = 0;
        zestaw::TWynik wd;
        zestaw::Importuj(kit, domy.back(), wd, {wymiana, [&] {
                                                  if (++n == krok) ::kill(::getpid(), SIGKILL);
                                                }});
        std::fprintf(stderr, "step %d of %d: not killed after %d steps\n%s", krok, krokow, n,
                     wd.raport.Tekst().c_str());
        ::_exit(0);
      }
      dzieci.push_back(d);
    }
    for (std::size_t i = 0; i < dzieci.size(); ++i) {
      int status = 0;
      ASSERT_EQ(::waitpid(dzieci[i], &status, 0), dzieci[i]);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << i + 1;
    }
    for (std::size_t i = 0; i < domy.size(); ++i) {
      SCOPED_TRACE("killed after step " + std::to_string(i + 1));
      const auto wyniki = WynikiBatcha(domy[i], "GMINY_2000", domy[i] / "wyniki");
      const bool nowy = wyniki == nowe;
      EXPECT_TRUE(nowy || wyniki == stare) << "the batch ran on mixed data (" << wyniki.size() << " files)";
      // Once the journal was written, the batch's start completed the swap.
      EXPECT_FALSE(fs::exists(domy[i] / zestaw::PlikDziennikaZamiany));
      EXPECT_EQ(nowy, i + 1 >= 2);
      if (nowy) {
        EXPECT_TRUE(fs::exists(domy[i] / "DATA.poprzednie" / "WSP_PRZE_2000.DBF"));
        EXPECT_TRUE(fs::exists(domy[i] / "SCE" / "PL.poprzednie" / "GMINY_2000.dbf"));
      }
      EXPECT_TRUE(fs::exists(domy[i] / "DATA" / "VSD.so"));
    }
  }
}

}  // namespace
