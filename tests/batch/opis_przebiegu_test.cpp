// run.json: every output folder of the batch says what made it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path Bin = TERVO_BIN_DIR;

nlohmann::json przebieg(const fs::path& out, const std::string& argumenty) {
  const std::string cmd = "'" + (Bin / "tervo-dal-batch").string() + "' --home '" + Bin.string() + "' --out '" +
                          out.string() + "' " + argumenty + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(out / "run.json");
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

TEST(OpisPrzebiegu, EveryOutputFolderNamesScenarioOptionsDataSetProgramAndDate) {
  if (!fs::exists(Bin / "DATA" / "dataset.json") || !fs::exists(Bin / "SCE" / "PL" / "GMINY_2010.SCE"))
    GTEST_SKIP() << "no delivered data set in " << Bin;
  char wzor[] = "/tmp/tervo_run_XXXXXX";
  ASSERT_NE(mkdtemp(wzor), nullptr);
  const fs::path dir = wzor;
  std::ofstream(dir / "warianty.csv") << "variant,target,so2,nox,nh3\nbase,ALL,1,1,1\n";
  struct P {
    const char* opis;
    std::string argumenty;
    const char* scenariusz;
  };
  for (const P& p :
       {P{"a run", "--scenario GMINY_2010 --all-municipalities --cl-grid EMEP_50 --percentile 5 --unit mol",
          "GMINY_2010"},
        {"a sweep", "--scenario EMEP_2000 --cl-grid EMEP_01 --sweep '" + (dir / "warianty.csv").string() + "'",
         "EMEP_2000"},
        {"a comparison", "--scenario SIATKA_2010 --compare-to EMEP_2000", "SIATKA_2010"}}) {
    SCOPED_TRACE(p.opis);
    const nlohmann::json j = przebieg(dir / p.opis, p.argumenty);
    EXPECT_EQ(j["scenario"], p.scenariusz);
    EXPECT_EQ(j["data_set"]["name"], "Syntetyczny zbiór demonstracyjny TERVO-DAL");
    EXPECT_EQ(j["data_set"]["version"], "1.0");
    EXPECT_EQ(j["program"]["name"], "tervo-dal-batch");
    EXPECT_FALSE(j["program"]["version"].get<std::string>().empty());
    EXPECT_TRUE(std::regex_match(j["date"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    EXPECT_EQ(j["arguments"].front(), "--home");
  }
  const nlohmann::json j =
      przebieg(dir / "opcje", "--scenario GMINY_2010 --all-municipalities --cl-grid EMEP_50 --percentile 5 --unit mol");
  EXPECT_EQ(j["options"]["cl_grid"], "EMEP_50");
  EXPECT_EQ(j["options"]["percentile"], 5);
  EXPECT_EQ(j["options"]["unit"], "mol");
  EXPECT_EQ(j["options"]["all_municipalities"], true);
  EXPECT_TRUE(j["options"]["compare_to"].is_null());
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
