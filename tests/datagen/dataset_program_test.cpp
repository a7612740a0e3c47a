// The demonstration scenarios opened in the program's own map-window document,
// as a user opens them: every scenario opens without error, and with every
// municipality marked the deposition, the concentrations and the share of
// 1 km cells over the critical load of acidity are those the generator's
// self-check promised.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "maps/katalog.h"
#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "model/stan_okna.h"
#include "model_dataset.h"
#include "platform/data_path.h"
#include "verify_dataset.h"

namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::datagen;

namespace {

class ScenariuszWProgramieTest : public ::testing::TestWithParam<const char*> {
protected:
  static void SetUpTestSuite() {
    const fs::path bin = TERVO_BIN_DIR;
    robocze_ = new fs::path(fs::temp_directory_path() / ("tervo_program_" + std::to_string(::getpid())));
    fs::remove_all(*robocze_);
    fs::create_directories(*robocze_);
    if (fs::exists(bin / "DATA" / "CL_INPUT.DBF") && fs::exists(bin / "SCE" / "PL" / "GMINY_2000.SCE")) {
      katalog_ = new fs::path(bin);
      raport_ = new RaportZbioru(sprawdzZbiorDanych(bin));
    } else {
      katalog_ = new fs::path(*robocze_ / "zbior");
      raport_ = new RaportZbioru(generujZbiorDanych(TERVO_DATA_SRC, *katalog_));
    }
    setRootDir(*katalog_);
    Ref() = DaneReferencyjne{};
    bledy_ = new std::vector<std::string>(OdczytDanychReferencyjnych());
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*robocze_, ec);
    delete robocze_;
    delete katalog_;
    delete raport_;
    delete bledy_;
  }
  void SetUp() override { setRootDir(*katalog_); }

  const OcenaScenariusza& ocena(const std::string& nazwa) {
    for (const auto& o : raport_->scenariusze)
      if (o.nazwa == nazwa) return o;
    throw std::runtime_error("brak oceny " + nazwa);
  }

  static fs::path* katalog_;
  static fs::path* robocze_;
  static RaportZbioru* raport_;
  static std::vector<std::string>* bledy_;
};
fs::path* ScenariuszWProgramieTest::katalog_ = nullptr;
fs::path* ScenariuszWProgramieTest::robocze_ = nullptr;
RaportZbioru* ScenariuszWProgramieTest::raport_ = nullptr;
std::vector<std::string>* ScenariuszWProgramieTest::bledy_ = nullptr;

TEST_P(ScenariuszWProgramieTest, OtwieraSieIDajeObiecaneWartosci) {
  ASSERT_TRUE(bledy_->empty()) << bledy_->front();
  const std::string nazwa = GetParam();
  const OcenaScenariusza& o = ocena(nazwa);
  TKatalogMap katalog;
  auto doc = OtworzScenariusz(nazwa, 1, *robocze_ / ("~1_EMIS_" + nazwa + ".DBF"), false, &katalog);
  ASSERT_TRUE(doc);
  const bool gminny = doc->ScenariuszOkna.RodzajSce >= 2;
  if (gminny) doc->ZaznaczWszystkieGminy();

  auto wartosci = [&](int k) -> const std::vector<double>& {
    const int s = doc->Mapy[size_t(k)].ZnajdzWarstwe("DATA\\EMEP_50");
    if (s <= 0 || !doc->Mapy[size_t(k)].Wartosci(s)) throw std::runtime_error("brak warstwy EMEP_50");
    return *doc->Mapy[size_t(k)].Wartosci(s);
  };
  const auto& s = wartosci(5);
  const auto& n6 = wartosci(6);
  const auto& n7 = wartosci(7);
  std::array<std::vector<double>, 3> stezenia;  // SO2, NO2, NH3 of the Polish cells
  double sumaS = 0, sumaN = 0;
  int n = 0;
  ASSERT_EQ(s.size(), 270u);  // object j at position j - 1
  for (int j = 1; j <= 270; ++j) {
    const size_t i = size_t(j - 1);
    if (Ref().TabOfEmitor[size_t(j)].ID_EMIS == NoDataInt) {
      EXPECT_EQ(s[i], NoDataValue) << j;
      continue;
    }
    ASSERT_NE(s[i], NoDataValue) << j;
    ++n;
    sumaS += s[i];
    sumaN += n6[i] + n7[i];
    for (int k = 0; k < 3; ++k) stezenia[size_t(k)].push_back(wartosci(26 + k)[i]);
  }
  EXPECT_NEAR(sumaS / n, o.sredniaS, 1e-6 * o.sredniaS);
  EXPECT_NEAR(sumaN / n, o.sredniaN, 1e-6 * o.sredniaN);
  // The concentrations, Polish sources included, as the generator evaluates them.
  for (int k = 0; k < 3; ++k) {
    auto& c = stezenia[size_t(k)];
    std::sort(c.begin(), c.end());
    EXPECT_NEAR(c[c.size() / 2], o.steMediana[k], 1e-9 * o.steMediana[k]) << k;
  }

  // Critical loads and exceedances on the 1 km grid.
  doc->ComboBox2Change(doc->IndeksSiatki("EMEP 1x1"));
  ASSERT_TRUE(doc->JestWynikEX);
  const auto& ex = doc->WynikEX;
  EXPECT_EQ(ex.ChronioneZakwaszenie + ex.ZagrozoneZakwaszenie, LiczbaKomorek1x1);
  EXPECT_NEAR(double(ex.ZagrozoneZakwaszenie) / LiczbaKomorek1x1, o.udzialPrzekroczenAC, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Demonstracyjne, ScenariuszWProgramieTest,
                         ::testing::Values("GMINY_2000", "GMINY_2010", "GMINY_2010_REDUKCJA", "GMINY_2000_BELCHATOW",
                                           "EMEP_2000", "SIATKA_2010"));

}  // namespace
