// The run of the VSD window without the window: parameters from the boxes,
// the scaled deposition history, the results, and the place of a click.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../mapwindow/dane_okna.h"
#include "mapwindow/quadro_doc.h"
#include "model/value_tables.h"
#include "platform/error.h"
#include "teksty_testowe.h"
#include "vsd/biblioteka_vsd.h"
#include "vsd/miejsce_vsd.h"
#include "vsd/przebieg_vsd.h"

using namespace tervo;

namespace {

using TPola = std::map<std::string, std::string, std::less<>>;

// The boxes of the window with their design texts and a soil record.
TPola pola() {
  return {{"Bulkdens", "1.3"},   {"Theta", "0.3"},     {"expAl", "3"},       {"CEC", "50"},       {"f_de", "0.1"},
          {"percol", "0.3"},     {"Ca_we", "0.03"},    {"Mg_we", "0.012"},   {"K_we", "0.008"},   {"Na_we", "0"},
          {"N_gupt", "0.03"},    {"Ca_upt", "0.012"},  {"Mg_upt", "0.003"},  {"K_upt", "0.003"},  {"Na_dep", "0.01"},
          {"Cl_dep", "0.01"},    {"Nim_acc", "0.02"},  {"Cpool", "5000"},    {"CNrat_0", "25"},   {"bsat_0", "-1"},
          {"lgKalBC", "0"},      {"lgKHBC", "2"},      {"lgKAlox", "8"},     {"pCO2fac", "30"},   {"temp", "8"},
          {"S02_dep", "0.1"},    {"NOx_dep", "0.05"},  {"NH3_dep", "0.07"},  {"PeriodStart", "1800"},
          {"PeriodEnd", "2300"}, {"DepYear", "1980"}};
}

TTekstPola tekst(const TPola& p) {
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
  h.lata[1989] = {2.0, 4.0, 1.0, 0.8, true};
  h.lata[2000] = {0.5, 1.0, 2.0, 0.4, true};
  return h;
}

// A routine that records what it is given and returns fixed results, or
// the status `statusTestowy` from year `rokBledu` (counted from 0) on.
std::vector<std::array<float, 4>> wywolania;  // S, N, Bc deposition and pCO2
int32_t statusTestowy = 0;
std::size_t rokBledu = 0;
void vsdTestowy(int32_t* status, float, float, float, float pco2, float, float, float, int32_t, float, float, float,
                float, float, float, float, float, float, float, float, float, float s, float n, float bc, float, float,
                float, float, float, float, float*, float* n_imm, float* n_le, float* h, float* so4, float* no3,
                float* bcs, float* na, float* cl, float* al, float*, float* ebc, float* eal, float* eh) {
  wywolania.push_back({s, n, bc, pco2});
  if (statusTestowy != 0 && wywolania.size() > rokBledu) {
    *status = statusTestowy;
    return;
  }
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

class PrzebiegVSD : public ::testing::Test {
protected:
  void SetUp() override {
    test::WczytajTekstyProgramu();
    wywolania.clear();
    statusTestowy = 0;
  }
  void TearDown() override { ZwolnijJezyk(); }

  std::vector<TRokVSD> uruchom(const TPola& p, const THistoriaDep& h = historia()) {
    std::vector<TRokVSD> w;
    UruchomPrzebiegVSD(UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04), h, vsdTestowy, w);
    return w;
  }
};

}  // namespace

TEST_F(PrzebiegVSD, EveryBoxTakesEffect) {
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
  p["Theta"] = "0,25";  // typed with the Polish comma
  const TUstawieniaVSD gt = UstawWartosciDlaVSD(tekst(p), 0.1, 1, false, 0.04);
  EXPECT_FLOAT_EQ(gt.argumenty.KAlox, 3000.0f);
  EXPECT_NEAR(gt.argumenty.KHBC, 0.002 * 1e5, 1e-3);
  EXPECT_NEAR(gt.argumenty.KAlBC, 8e9 / 9e6, 1e-3);
  EXPECT_FLOAT_EQ(gt.argumenty.EBc, 0.35f);  // percent in the box, a fraction for the model
  EXPECT_FLOAT_EQ(gt.argumenty.Theta, 0.25f);
  EXPECT_FLOAT_EQ(gt.argumenty.Thick, 0.1f);
  EXPECT_EQ(gt.argumenty.Excmod, 1);
  EXPECT_EQ(gt.argumenty.Nim_acc, 0.0f);  // "Bez immobilizacji N"
  EXPECT_EQ(gt.argumenty.Cpool, 0.0f);
}

// The routine's CO2 constant is that of 8 °C: another soil temperature
// scales pCO2 by K1KH(T)/K1KH(8 °C) of Plummer & Busenberg.
TEST_F(PrzebiegVSD, SoilTemperatureSetsTheCO2Constant) {
  EXPECT_NEAR(LgK1KH(8), VSD_LG_K1KH_8C, 1e-5);
  EXPECT_NEAR(LgK1KH(22), -1.80, 0.005);
  EXPECT_NEAR(LgK1KH(25), -1.82, 0.005);
  auto p = pola();
  const float przy8 = UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04).argumenty.pCO2;
  p["temp"] = "22";
  const float przy22 = UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04).argumenty.pCO2;
  EXPECT_NEAR(przy8, 0.0003162 * 30, 1e-6);
  EXPECT_NEAR(przy22 / przy8, std::pow(10.0, LgK1KH(22) - LgK1KH(8)), 1e-6);
  EXPECT_LT(przy22, przy8);
}

// A box that cannot be taken names its label and what it may hold.
TEST_F(PrzebiegVSD, ABoxThatCannotBeTakenIsNamed) {
  struct Przypadek {
    const char* pole;
    const char* wartosc;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"Theta", "abc", "Pole „Wilgotność [m3/m3]” nie zawiera liczby (wpisano „abc”)."},
      {"CEC", "", "Pole „CEC [meq/kg]” nie zawiera liczby (wpisano „”)."},
      {"Cpool", "-999", "Pole „Pula węgla [g/m2]” nie zawiera liczby (wpisano „-999”)."},
      {"percol", "0", "Wartość pola „Odpływ wody [m/rok]” musi być większa od zera."},
      {"Ca_upt", "-0,01", "Wartość pola „Pobieranie Ca” nie może być ujemna."},
      {"f_de", "1", "Wartość pola „Ułamek denitryfikacji” musi leżeć w przedziale od 0 do mniej niż 1."},
      {"bsat_0", "100,5", "Wartość pola „Wysycenie zasadami [%]” może wynosić najwyżej 100 %"},
      {"temp", "45", "Wartość pola „Temperatura gleby [°C]” musi leżeć w przedziale od 0 do 40 °C."},
      {"PeriodEnd", "2300.5", "Wartość pola „Do roku” musi być rokiem od 0 do 4999."},
      {"PeriodEnd", "1700", "Koniec okresu obliczeń (1700) jest wcześniejszy niż jego początek (1800)."},
      {"Na_dep", "1e39", "Wartość pola „Depozycja Na” albo stała z niej wyliczona przekracza zakres"},
      {"lgKAlox", "60", "Wartość pola „lg KAlox” albo stała z niej wyliczona przekracza zakres"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.pole) + "=" + c.wartosc);
    auto p = pola();
    p[c.pole] = c.wartosc;
    try {
      UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04);
      ADD_FAILURE() << "accepted";
    } catch (const TBladParametruVSD& b) {
      EXPECT_EQ(b.komunikat.rfind(c.komunikat, 0), 0u) << b.komunikat;
      EXPECT_EQ(b.pole, c.pole);
    }
  }
  auto p = pola();
  p["bsat_0"] = "100";  // at most 100 %: taken
  EXPECT_FLOAT_EQ(UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04).argumenty.EBc, 1.0f);
}

TEST_F(PrzebiegVSD, ScalesEachSeriesOnItsOwnBaseAndGivesOneRowPerYear) {
  const auto w = uruchom(pola());
  ASSERT_EQ(w.size(), 501u);
  ASSERT_EQ(wywolania.size(), 501u);
  // 1980 is the reference year of S and N: the bases themselves.
  const auto& r1980 = wywolania[180];
  EXPECT_FLOAT_EQ(r1980[0], 0.1f);
  EXPECT_FLOAT_EQ(r1980[1], 0.05f + 0.07f);
  // 1800: SO4 1.0/2.0, NO3 2/4 on the NOx base, NH4 3/1 on the NH3 base.
  EXPECT_FLOAT_EQ(wywolania[0][0], 0.05f);
  EXPECT_FLOAT_EQ(wywolania[0][1], float(0.5 * 0.05 + 3.0 * 0.07));
  // ANC = Bc + Na - SO4 - NO3 - Cl; the molar ratio 2/3 Al/Bc.
  EXPECT_EQ(w[0].Rok, 1800);
  EXPECT_FLOAT_EQ(w[0].Wartosci[11], 0.3f + 0.05f - 0.5f - 0.2f - 0.04f);
  EXPECT_FLOAT_EQ(w[0].Wartosci[12], 1.0f);
  EXPECT_FLOAT_EQ(w[0].NImm, 1.5f);
  EXPECT_FLOAT_EQ(w[0].NLe, 0.25f);
}

// BCDEP_89 is the deposition of 1989: the run's 1989 value is that base,
// whatever year the S and N depositions refer to.
TEST_F(PrzebiegVSD, BaseCationDepositionOf1989IsTheBaseForAnyReferenceYear) {
  for (const char* odniesienie : {"1980", "1989", "2000", "2300"}) {
    SCOPED_TRACE(odniesienie);
    auto p = pola();
    p["DepYear"] = odniesienie;
    wywolania.clear();
    uruchom(p);
    EXPECT_FLOAT_EQ(wywolania[189][2], 0.04f);
    EXPECT_FLOAT_EQ(wywolania[0][2], float(0.5 / 0.8 * 0.04));  // 1800: CA_ 0.5 against 0.8 in 1989
  }
}

TEST_F(PrzebiegVSD, AHistoryThatCannotScaleStopsBeforeTheFirstYear) {
  struct Przypadek {
    const char* opis;
    std::function<void(THistoriaDep&, TPola&)> zmien;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"year missing", [](THistoriaDep& h, TPola&) { h.lata[2100].jest = false; },
       "Tabela DATA\\Dep_hist.DBF nie ma roku 2100 okresu obliczeń."},
      {"reference missing", [](THistoriaDep&, TPola& p) { p["DepYear"] = "1700"; },
       "Tabela DATA\\Dep_hist.DBF nie ma roku odniesienia 1700: wpisz w polu „Rok odniesienia depozycji” rok, który "
       "tabela zawiera."},
      {"reference zero", [](THistoriaDep& h, TPola&) { h.lata[1980].NH4 = 0; },
       "Tabela DATA\\Dep_hist.DBF: rok 1980 ma zerowy współczynnik depozycji NH4, którym nie można skalować innych "
       "lat."},
      {"1989 missing", [](THistoriaDep& h, TPola& p) { h.lata[1989].jest = false; p["PeriodEnd"] = "1900"; },
       "Tabela DATA\\Dep_hist.DBF nie ma roku 1989, do którego odnosi się depozycja kationów zasadowych "
       "(BCDEP_89)."},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    THistoriaDep h = historia();
    TPola p = pola();
    c.zmien(h, p);
    std::vector<TRokVSD> wyniki(3);
    wywolania.clear();
    try {
      UruchomPrzebiegVSD(UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04), h, vsdTestowy, wyniki);
      ADD_FAILURE() << "ran";
    } catch (const Blad& b) {
      EXPECT_EQ(std::string(b.what()), c.komunikat);
    }
    EXPECT_TRUE(wywolania.empty());
    EXPECT_EQ(wyniki.size(), 3u);  // the previous results stay
  }
}

// A year the routine cannot compute stops the run with its year and cause
// and leaves the previous results.
TEST_F(PrzebiegVSD, AYearTheModelCannotComputeIsNamedWithItsCause) {
  struct Przypadek {
    int32_t status;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {2, "Model VSD nie przyjął danych roku 1810:"},
      {3, "Model VSD, rok 1810: wyniki przekraczają zakres liczb modelu – depozycja albo wietrzenie są zbyt duże "
          "wobec odpływu wody (pole „Odpływ wody [m/rok]”)."},
      {4, "Model VSD, rok 1810: żadne stężenie [H+] od 10^-12 do 10^4 eq/m3 nie spełnia bilansu ładunków"},
      {7, "Model VSD zwrócił w roku 1810 nieznany stan 7."},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.status);
    std::vector<TRokVSD> wyniki(3);
    wywolania.clear();
    statusTestowy = c.status;
    rokBledu = 10;
    try {
      UruchomPrzebiegVSD(UstawWartosciDlaVSD(tekst(pola()), 0.5, 2, true, 0.04), historia(), vsdTestowy, wyniki);
      ADD_FAILURE() << "ran";
    } catch (const Blad& b) {
      EXPECT_EQ(std::string(b.what()).rfind(c.komunikat, 0), 0u) << b.what();
    }
    EXPECT_EQ(wywolania.size(), 11u);
    EXPECT_EQ(wyniki.size(), 3u);
  }
}

// With the delivered library, a deposition far too large for the soil: the
// message names the year and the cause, or the box whose value the history
// scales beyond the model's numbers (it blamed thickness, density, water
// content, CEC and percolation before).
TEST_F(PrzebiegVSD, AnExtremeDepositionIsNamed) {
  setRootDir(TERVO_BIN_DIR);
  const TBibliotekaVSD biblioteka;
  struct Przypadek {
    const char* dep;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"1e37", "Model VSD, rok 1800: "},
      {"3e38", "Wartość pola „Depozycja S” albo stała z niej wyliczona przekracza zakres liczb modelu VSD."},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.dep);
    auto p = pola();
    p["S02_dep"] = c.dep;
    p["DepYear"] = "2000";  // 1800 scales S by 1.0 / 0.5, 2300 by 6.0 / 0.5
    std::vector<TRokVSD> w;
    try {
      UruchomPrzebiegVSD(UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04), historia(), biblioteka.Funkcja(), w);
      ADD_FAILURE() << "ran";
    } catch (const Blad& b) {
      EXPECT_EQ(std::string(b.what()).rfind(c.komunikat, 0), 0u) << b.what();
    }
  }
}

// With the delivered library: a year without base cations is marked and has
// no Al/Bc ratio, instead of one of 1e15.
TEST_F(PrzebiegVSD, AYearWithoutBaseCationsHasNoRatio) {
  setRootDir(TERVO_BIN_DIR);
  auto p = pola();
  p["Ca_upt"] = "1";  // the uptake takes all the input: an equilibrium start without base cations
  p["PeriodEnd"] = "1805";
  std::vector<TRokVSD> w;
  const TBibliotekaVSD biblioteka;
  UruchomPrzebiegVSD(UstawWartosciDlaVSD(tekst(p), 0.5, 2, true, 0.04), historia(), biblioteka.Funkcja(), w);
  ASSERT_EQ(w.size(), 6u);
  EXPECT_EQ(w[0].Status, VSD_BEZ_KATIONOW);
  EXPECT_TRUE(std::isnan(w[0].Wartosci[WynikStosunekAlBc]));
  EXPECT_GE(w[0].Wartosci[6], 0.0f);  // [Bc]
}

TEST_F(PrzebiegVSD, PlaceSaysWhatToDoAndTakesTheBasesInMgWhateverTheUnit) {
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
  EXPECT_EQ(mg.Tytul, "VSD [baza 1x1 – komórka 100]");
  EXPECT_EQ(mg.Scenariusz, "SIATKA");
  EXPECT_EQ(mg.RokScenariusza, 2000);
  d->UstawJednostke(1);
  const TMiejsceVSD mol = MiejsceVSD(*d, k);
  EXPECT_NEAR(mol.DepSBaza, mg.DepSBaza, 1e-9 * mg.DepSBaza);
  EXPECT_NEAR(mol.DepNOxBaza, mg.DepNOxBaza, 1e-5 * mg.DepNOxBaza);
  EXPECT_EQ(blad(0), "Komórka 1 km nr 0 nie należy do siatki DATA\\EMEP_01.");
  d->ScenariuszOkna.NazwaScenariusza = "SIATKA_2010";  // a name that opens the 2010 coefficients
  EXPECT_EQ(MiejsceVSD(*d, k).RokScenariusza, 2010);
}
