// The run of the VSD window without the window: parameters from the boxes,
// the scaled deposition history, the results, and the place of a click.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../mapwindow/dane_okna.h"
#include "mapwindow/quadro_doc.h"
#include "model/value_tables.h"
#include "platform/error.h"
#include "vsd/miejsce_vsd.h"
#include "vsd/przebieg_vsd.h"

using namespace tervo;

namespace {

// The boxes of the window with their design texts and a soil record.
std::map<std::string, std::string, std::less<>> pola() {
  return {{"Bulkdens", "1.3"},   {"Theta", "0.3"},     {"expAl", "3"},       {"CEC", "50"},       {"f_de", "0.1"},
          {"percol", "0.3"},     {"Ca_we", "0.03"},    {"Mg_we", "0.012"},   {"K_we", "0.008"},   {"Na_we", "0"},
          {"N_gupt", "0.03"},    {"Ca_upt", "0.012"},  {"Mg_upt", "0.003"},  {"K_upt", "0.003"},  {"Na_dep", "0.01"},
          {"Cl_dep", "0.01"},    {"Nim_acc", "0.02"},  {"Cpool", "5000"},    {"CNrat_0", "25"},   {"bsat_0", "-1"},
          {"lgKalBC", "0"},      {"lgKHBC", "2"},      {"lgKAlox", "8"},     {"pCO2fac", "30"},   {"S02_dep", "0.1"},
          {"NOx_dep", "0.05"},   {"NH3_dep", "0.07"},  {"PeriodStart", "1800"}, {"PeriodEnd", "2300"},
          {"DepYear", "1980"}};
}

TTekstPola tekst(const std::map<std::string, std::string, std::less<>>& p) {
  return [&p](std::string_view n) {
    auto it = p.find(n);
    return it == p.end() ? std::string() : it->second;
  };
}

// A history in which each series has its own factor, so a swap shows.
THistoriaDep historia() {
  THistoriaDep h;
  for (int y = 1800; y <= 2300; ++y) h.lata[size_t(y)] = {1.0 + (y - 1800) * 0.01, 2.0, 3.0, 0.5, true};
  h.lata[1980] = {2.0, 4.0, 1.0, 1.0, true};
  return h;
}

// A routine that records what it is given and returns fixed results.
std::vector<std::array<float, 3>> wywolania;
void vsdTestowy(int32_t* status, float, float, float, float, float, float, float, int32_t, float, float, float, float,
                float, float, float, float, float, float, float, float, float s, float n, float bc, float, float, float,
                float, float, float, float*, float* n_imm, float* n_le, float* h, float* so4, float* no3, float* bcs,
                float* na, float* cl, float* al, float*, float* ebc, float* eal, float* eh) {
  wywolania.push_back({s, n, bc});
  *status = 0;
  *n_imm = 1.5f;
  *n_le = 0.25f;
  *h = 0.1f;
  *so4 = 0.5f;
  *no3 = 0.2f;
  *bcs = 0.3f;
  *na = 0.05f;
  *cl = 0.04f;
  *al = 0.45f;
  *ebc = 0.4f;
  *eal = 0.5f;
  *eh = 0.1f;
}

}  // namespace

TEST(ParametryVSD, EveryBoxTakesEffect) {
  auto p = pola();
  const TUstawieniaVSD gapon = UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04);
  EXPECT_FLOAT_EQ(gapon.argumenty.KAlox, 300.0f);
  EXPECT_NEAR(gapon.argumenty.KAlBC, std::sqrt(20.0) / std::cbrt(3.0), 1e-6);
  EXPECT_NEAR(gapon.argumenty.KHBC, std::sqrt(0.002) * 100, 1e-5);
  EXPECT_NEAR(gapon.argumenty.pCO2, 0.0003162 * 30, 1e-6);
  EXPECT_FLOAT_EQ(gapon.argumenty.EBc, -1.0f);
  EXPECT_FLOAT_EQ(gapon.argumenty.Cpool, 5000.0f);
  EXPECT_DOUBLE_EQ(gapon.DepNH3Baza, 0.07);

  p["lgKAlox"] = "9";
  p["lgKHBC"] = "5";
  p["bsat_0"] = "35";
  const TUstawieniaVSD gt = UstawWartosciDlaVSD(tekst(p), 0.1, 1, false, 0.04);
  EXPECT_FLOAT_EQ(gt.argumenty.KAlox, 3000.0f);
  EXPECT_NEAR(gt.argumenty.KHBC, 0.002 * 1e5, 1e-3);
  EXPECT_NEAR(gt.argumenty.KAlBC, 8e9 / 9e6, 1e-3);
  EXPECT_FLOAT_EQ(gt.argumenty.EBc, 0.35f);  // percent in the box, a fraction for the model
  EXPECT_FLOAT_EQ(gt.argumenty.Thick, 0.1f);
  EXPECT_EQ(gt.argumenty.Excmod, 1);
  EXPECT_EQ(gt.argumenty.Nim_acc, 0.0f);  // "No N immobilisation"
  EXPECT_EQ(gt.argumenty.Cpool, 0.0f);
}

TEST(ParametryVSD, ABoxWithoutANumberStopsTheRun) {
  for (const auto& [pole, wartosc] : std::vector<std::pair<std::string, std::string>>{
           {"Theta", "abc"}, {"CEC", ""}, {"Cpool", "-999"}, {"percol", "0,3"}, {"PeriodEnd", "2300.5"}}) {
    SCOPED_TRACE(pole + "=" + wartosc);
    auto p = pola();
    p[pole] = wartosc;
    try {
      UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04);
      ADD_FAILURE() << "accepted";
    } catch (const TBladParametruVSD& b) {
      EXPECT_EQ(b.komunikat, "You must specify numeric values for " + pole + ". Please try again.");
    }
  }
}

TEST(PrzebiegVSD, ScalesEachSeriesOnItsOwnBaseAndWritesRowsAndLines) {
  const auto p = pola();
  TUstawieniaVSD u = UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04);
  std::vector<TWierszVSD> wyniki;
  std::vector<std::string> linie{"stara linia"};
  wywolania.clear();
  UruchomPrzebiegVSD(u, historia(), vsdTestowy, wyniki, linie);
  ASSERT_EQ(wyniki.size(), 501u);
  ASSERT_EQ(linie.size(), 501u);
  // 1980 is the reference year: the bases themselves.
  const auto& r1980 = wywolania[180];
  EXPECT_FLOAT_EQ(r1980[0], 0.1f);
  EXPECT_FLOAT_EQ(r1980[1], 0.05f + 0.07f);
  EXPECT_FLOAT_EQ(r1980[2], 0.04f);
  // 1800: SO4 1.0/2.0, NO3 2/4 on the NOx base, NH4 3/1 on the NH3 base, CA_ 0.5/1.
  EXPECT_FLOAT_EQ(wywolania[0][0], 0.05f);
  EXPECT_FLOAT_EQ(wywolania[0][1], float(0.5 * 0.05 + 3.0 * 0.07));
  EXPECT_FLOAT_EQ(wywolania[0][2], 0.02f);
  // ANC = Bc + Na - SO4 - NO3 - Cl; the molar ratio 2/3 Al/Bc.
  EXPECT_FLOAT_EQ(wyniki[0][11], 0.3f + 0.05f - 0.5f - 0.2f - 0.04f);
  EXPECT_FLOAT_EQ(wyniki[0][12], 1.0f);
  EXPECT_EQ(linie[0].substr(0, 5), " 1800");
  EXPECT_EQ(linie[0].size(), 5u + 14u * 10u);
  EXPECT_EQ(linie[0].substr(5 + 11 * 10, 30), "  1.500000  0.250000  0.000000");
}

TEST(PrzebiegVSD, AHistoryThatCannotScaleStopsBeforeTheFirstYear) {
  const auto p = pola();
  struct Przypadek {
    const char* opis;
    std::function<void(THistoriaDep&, TUstawieniaVSD&)> zmien;
    const char* wKomunikacie;
  };
  const Przypadek przypadki[] = {
      {"year missing", [](THistoriaDep& h, TUstawieniaVSD&) { h.lata[2100].jest = false; }, "roku 2100"},
      {"reference missing", [](THistoriaDep&, TUstawieniaVSD& u) { u.RokOdniesienia = 1700; }, "1700"},
      {"reference zero", [](THistoriaDep& h, TUstawieniaVSD&) { h.lata[1980].NH4 = 0; }, "zerowy"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    THistoriaDep h = historia();
    TUstawieniaVSD u = UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04);
    c.zmien(h, u);
    std::vector<TWierszVSD> wyniki;
    std::vector<std::string> linie;
    wywolania.clear();
    try {
      UruchomPrzebiegVSD(u, h, vsdTestowy, wyniki, linie);
      ADD_FAILURE() << "ran";
    } catch (const Blad& b) {
      EXPECT_NE(std::string(b.what()).find(c.wKomunikacie), std::string::npos) << b.what();
    }
    EXPECT_TRUE(wywolania.empty());
    EXPECT_TRUE(wyniki.empty());
  }
}

TEST(MiejsceVSD, SaysWhatToDoAndTakesTheBasesInMgWhateverTheUnit) {
  testdane::OtwartyDokument d("SIATKA");
  auto blad = [&](int32_t k) {
    try {
      MiejsceVSD(*d, k);
    } catch (const Blad& b) {
      return std::string(b.what());
    }
    return std::string();
  };
  EXPECT_NE(blad(1).find("najpierw wybierz"), std::string::npos);
  d->ComboBox2Change(d->IndeksSiatki("EMEP 50x50"));
  EXPECT_NE(blad(1).find("siatkę EMEP 1x1"), std::string::npos);
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  const int32_t k = 100;
  const TMiejsceVSD mg = MiejsceVSD(*d, k);
  const int32_t c = Ref().TabOfID50[size_t(k)];
  EXPECT_NEAR(mg.DepSBaza, 6.25e-5 * d.v(5)[size_t(c - 1)], 1e-12);
  EXPECT_NEAR(mg.DepNH3Baza, 7.14e-5 * d.v(7)[size_t(c - 1)], 1e-12);
  EXPECT_DOUBLE_EQ(mg.BCdep, BCdepVSD()[size_t(k)] / 10000.0);
  EXPECT_GT(mg.DepSBaza, 0);
  EXPECT_EQ(mg.Tytul, "VSD [DBase 1x1 - 100]");
  d->UstawJednostke(1);
  const TMiejsceVSD mol = MiejsceVSD(*d, k);
  EXPECT_NEAR(mol.DepSBaza, mg.DepSBaza, 1e-9 * mg.DepSBaza);
  EXPECT_NEAR(mol.DepNOxBaza, mg.DepNOxBaza, 1e-5 * mg.DepNOxBaza);
  EXPECT_NE(blad(0).find("nie należy"), std::string::npos);
}
