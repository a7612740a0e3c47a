#include "mapwindow/quadro_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "dane_okna.h"
#include "mapwindow/baza_wariantow.h"
#include "mapwindow/legend.h"
#include "model/value_tables.h"
#include "platform/error.h"
#include "shell/jezyki.h"

namespace tervo {
namespace {

using namespace testdane;
namespace fs = std::filesystem;

double depozycjaWprost(const TQuadroDoc& d, int j, int s, bool eu) {
  const auto& m = Ref().MacierzDep;
  double v = 0;
  for (int e = 0; e <= 10; ++e) {
    if (eu && e != 4) v += d.EmisjaEU[size_t(e)][size_t(s)] * m(j, e + 1, s);
    v += d.EmisjaPL[size_t(e)][size_t(s)] * m(j, e + 12, s);
  }
  return v;
}

TEST(Dokument, GridScenarioOpensWithDepositionAndDefaultLegends) {
  OtwartyDokument d("SIATKA");
  EXPECT_EQ(d->ScenariuszOkna.RodzajSce, 0);
  EXPECT_EQ(d->ScenariuszOkna.AutorSce, "Test");
  EXPECT_TRUE(d->JestEmisja && d->JestDepozycja && d->JestStezenie && d->JestStezenieAdm);
  EXPECT_FALSE(d->JestLadunek);
  EXPECT_EQ(d->WybranaAgregacja, -1);
  EXPECT_TRUE(d->Mapy[5].JestMapa && d->Mapy[7].JestMapa);
  // The total nitrogen deposition holds the sum of both nitrogen maps and is shown.
  EXPECT_TRUE(d->Mapy[8].JestMapa);
  for (int j : {45, 100}) EXPECT_NEAR(d.v(8)[size_t(j - 1)], d.v(6)[size_t(j - 1)] + d.v(7)[size_t(j - 1)], 1e-9) << j;
  EXPECT_FALSE(d->Mapy[4].JestMapa);
  EXPECT_DOUBLE_EQ(d->EmisjaPL[1][1], 10 * 0.5);
  EXPECT_DOUBLE_EQ(d->EmisjaPL[10][3], 50 * 0.8235294117647058);
  EXPECT_DOUBLE_EQ(d->EmisjaEU[3][2], 150);
  for (int j : {45, 100, 150}) EXPECT_NEAR(d.v(5)[size_t(j - 1)], depozycjaWprost(*d, j, 1, true), 1e-9) << j;
  EXPECT_EQ(d.v(5)[0], NoDataValue);
  // Every map has its default legend and has been coloured through it.
  const TModKolorVar& l5 = d->Mapy[5].Legenda;
  EXPECT_EQ(l5.Ilosc, 10);
  int policzone = 0;
  for (int i = 1; i <= l5.Ilosc; ++i) policzone += l5.Zakresy[size_t(i)].Licznik;
  EXPECT_EQ(policzone, polskieKomorki());
  EXPECT_EQ(d->Mapy[5].Kolory(1)[0].Brush, KolorBialy);
  EXPECT_EQ(d->PozycjeSiatkiCL.front(), "[BRAK]");
}

// The small set's table has no OBLICZ field: none marked, as before marks were saved.
TEST(Dokument, MunicipalityScenarioOpensWithNoMunicipalityMarked) {
  OtwartyDokument d("GMINNY");
  EXPECT_EQ(d->WybranaAgregacja, 0);
  EXPECT_EQ(AgregacjaBiezaca().BiezacyPlik, "DATA\\PL\\GMINY");
  EXPECT_TRUE(d->PanelPrzeliczCLdlaAdmin);
  ASSERT_EQ(d->EmisjaGmin.size(), size_t(IleGmin + 1));
  for (const auto& g : d->EmisjaGmin) EXPECT_FALSE(g.Oblicz);
  for (int s = 1; s <= 3; ++s)
    for (int e = 0; e <= 10; ++e) EXPECT_EQ(d->EmisjaPL[size_t(e)][size_t(s)], 0.0);
  // Only the European sources contribute.
  for (int j = 1; j <= 270; ++j)
    for (int e = 0; e <= 10; ++e) ASSERT_EQ((*d->WkladyDep)(2, j, e, 1), 0.0);
  EXPECT_GT(d.v(5)[44], 0.0);
  const auto& gminy1 = d.v(1, "DATA\\PL\\GMINY");
  ASSERT_EQ(gminy1.size(), size_t(IleGmin));
  for (double x : gminy1) EXPECT_EQ(x, 0.0);

  d->ZaznaczWszystkieGminy();
  for (const auto& g : d->EmisjaGmin) EXPECT_TRUE(g.Oblicz);
  EXPECT_EQ(d.v(1)[size_t(komorkaGminy(3) - 1)], 3.0);
  EXPECT_EQ(d.v(2)[size_t(komorkaGminy(3) - 1)], 6.0);
  EXPECT_EQ(d.v(1)[4], 7.0);  // the rest of Poland goes to object 5
  EXPECT_EQ(d.v(1, "DATA\\PL\\GMINY")[11], 12.0);
  EXPECT_GT(d->EmisjaPL[0][1], 0.0);
  const double przed = d.v(5)[44];
  EXPECT_GT(przed, 0.0);
  EXPECT_GT((*d->WkladyDep)(2, 45, 0, 1) + (*d->WkladyDep)(2, 45, 6, 1), 0.0);
  // Division layers of deposition and concentration have unit values.
  EXPECT_NE(d.v(5, "DATA\\PL\\GMINY")[0], NoDataValue);
  EXPECT_NE(d.v(30, "DATA\\PL\\GMINY")[0], NoDataValue);

  // Another division: the same marks, summed per district.
  d->ComboBoxAgregacjaChange(d->IndeksAgregacji("Powiaty"));
  EXPECT_EQ(AgregacjaBiezaca().BiezacyPlik, "DATA\\PL\\POWIATY");
  EXPECT_EQ(d.v(1, "DATA\\PL\\POWIATY")[0], 1.0 + 2 + 3 + 4 + 5);
  EXPECT_EQ(d->Mapy[1].ZnajdzWarstwe("DATA\\PL\\GMINY"), 0);
}

TEST(Dokument, EachWindowKeepsItsOwnDivisionWhenAnotherWindowChangesIt) {
  OtwartyDokument a("GMINNY");
  OtwartyDokument b("GMINNY");
  b->ComboBoxAgregacjaChange(b->IndeksAgregacji("Powiaty"));
  EXPECT_EQ(AgregacjaBiezaca().BiezacyPlik, "DATA\\PL\\POWIATY");
  // The first window still recomputes its municipality layers.
  a->ZaznaczWszystkieGminy();
  EXPECT_EQ(a->AgregacjaOkna.BiezacyPlik, "DATA\\PL\\GMINY");
  EXPECT_EQ(a.v(1, "DATA\\PL\\GMINY")[11], 12.0);
  EXPECT_GT(a->WarstwaAgregacji(1), 0);
  EXPECT_EQ(b->AgregacjaOkna.BiezacyPlik, "DATA\\PL\\POWIATY");
}

// Two windows of different years side by side: each keeps the coefficients
// of its own scenario's year, whatever the other opened later.
TEST(Dokument, EachWindowKeepsTheTransferCoefficientsOfItsScenariosYear) {
  MiniDane& dane = DaneOkna();
  dane.tabelaSiatkowa(dane.root / "SCE" / "PL" / "SIATKA_2010.dbf", 288.0, 70.0);
  dane.plikSce("SIATKA_2010", 0);
  // Each window is recalculated once first: the small data set puts the
  // Polish object of the European map in the rest of Europe, so the first
  // recalculation adds the Polish total there.
  const auto przelicz = [](TQuadroDoc& d) {
    d.UstawZakresDepozycji(0);
    d.UstawZakresDepozycji(1);
  };
  OtwartyDokument r2000("SIATKA");
  przelicz(*r2000);
  const auto dep2000 = r2000.v(5);
  OtwartyDokument r2010("SIATKA_2010");
  przelicz(*r2010);
  // The 2010 coefficients of the small data set are half those of 2000.
  EXPECT_DOUBLE_EQ(r2010->MacierzDep(45, 12, 1), 0.5 * r2000->MacierzDep(45, 12, 1));
  // The 2000 window recalculates with its own coefficients.
  przelicz(*r2000);
  for (int j : {45, 100, 150}) {
    EXPECT_DOUBLE_EQ(r2000.v(5)[size_t(j - 1)], dep2000[size_t(j - 1)]) << j;
    EXPECT_NEAR(r2010.v(5)[size_t(j - 1)], 0.5 * dep2000[size_t(j - 1)], 1e-9) << j;
  }
  // A sweep of the 2000 window starts from its own coefficients too.
  r2000->ComboBox2Change(r2000->IndeksSiatki("EMEP 1x1"));
  const TBazaWariantow baza = BazaWariantow(*r2000);
  const auto blok = r2000->MacierzDep.blok();
  EXPECT_TRUE(std::equal(blok.begin(), blok.end(), baza.macierzDep.begin(), baza.macierzDep.end()));
}

TEST(Dokument, UnitSwitchConvertsGridAndUnitLayersAndBack) {
  OtwartyDokument d("GMINNY");
  d->ZaznaczWszystkieGminy();
  const auto s5 = d.v(5), n6 = d.v(6), a5 = d.v(5, "DATA\\PL\\GMINY");
  d->Zmienione.reset();
  d->UstawJednostke(0);
  EXPECT_TRUE(d->Zmienione.none());
  d->UstawJednostke(1);
  EXPECT_TRUE(d->Zmienione.test(5) && d->Zmienione.test(8));
  EXPECT_DOUBLE_EQ(d.v(5)[44], s5[44] * 0.625);
  EXPECT_DOUBLE_EQ(d.v(6)[44], n6[44] * 0.71428);
  EXPECT_DOUBLE_EQ(d.v(5, "DATA\\PL\\GMINY")[0], a5[0] * 0.625);
  EXPECT_EQ(d.v(5)[0], NoDataValue);
  EXPECT_EQ(d->Mapy[6].Jednostka, 1);
  d->UstawJednostke(0);
  for (int i : {44, 100}) EXPECT_NEAR(d.v(5)[size_t(i)], s5[size_t(i)], 1e-9);
  EXPECT_NEAR(d.v(5, "DATA\\PL\\GMINY")[0], a5[0], 1e-9);
  EXPECT_THROW(d->UstawJednostke(2), Blad);
}

// The deposition legends are always in the unit of their values; a legend
// file keeps mg bounds whatever unit the window showed when it was written.
TEST(Dokument, DepositionLegendsFollowTheUnitAndTheLegendFileKeepsMilligrams) {
  WczytajJezykZTekstu(std::string(25, '\n') + "[mg/m2/rok];\n\n[mol/ha/rok];\n", "teksty");
  MiniDane& dane = DaneOkna();
  dane.tabelaGminna(dane.root / "SCE" / "PL" / "MOLLEG.dbf");
  dane.plikSce("MOLLEG", 2);
  const fs::path plikLegend = dane.root / "SCE" / "PL" / "MOLLEG.LEG";
  fs::remove(plikLegend);
  OtwartyDokument d("MOLLEG");
  d->ZaznaczWszystkieGminy();
  const TModKolorVar mg6 = d->Mapy[6].Legenda;
  d->UstawJednostke(1);
  struct Przypadek {
    int m;
    double f, pierwsza;  // the factor, the first default bound in mg
  };
  const auto sprawdz = [&](const char* gdzie) {
    for (const Przypadek p : {Przypadek{5, 0.625, 400}, Przypadek{6, 0.71428, 280}, Przypadek{8, 0.71428, 750}}) {
      const TModKolorVar& l = d->Mapy[size_t(p.m)].Legenda;
      EXPECT_EQ(l.JednostkaLegendy, "[mol/ha/rok]") << gdzie << p.m;
      EXPECT_NEAR(l.Zakresy[1].Wartosc, p.pierwsza * p.f, 1e-9) << gdzie << p.m;
      EXPECT_EQ(l.Zakresy[size_t(l.Ilosc)].Wartosc, 999999999.0) << gdzie << p.m;
    }
  };
  sprawdz("po przełączeniu ");
  // The colours follow the legend for the values shown.
  const TModKolorVar& l5 = d->Mapy[5].Legenda;
  const double v = d.v(5)[44];
  int zakres = 1;
  while (zakres < l5.Ilosc && v > l5.Zakresy[size_t(zakres)].Wartosc) ++zakres;
  EXPECT_EQ(d->Mapy[5].Kolory(1)[44].Brush, l5.Zakresy[size_t(zakres)].Kolor);
  // Every reset to the default legend keeps the window's unit: the default
  // button and the recalculation of the units.
  d->LegendDefault(6);
  d->PrzeliczEmisje();
  sprawdz("po odtworzeniu ");
  // Saved in mol with an edited bound: the file holds mg bounds.
  d->Mapy[6].Legenda.Zakresy[2].Wartosc = 300;
  ZapiszLegende(d->Mapy, plikLegend);
  TModKolorVar zPliku;
  ASSERT_TRUE(OdczytajLegende(plikLegend, 5, zPliku));
  EXPECT_DOUBLE_EQ(zPliku.Zakresy[1].Wartosc, 400);
  ASSERT_TRUE(OdczytajLegende(plikLegend, 6, zPliku));
  EXPECT_NEAR(zPliku.Zakresy[2].Wartosc, 300 * 1.4000112, 1e-6);
  // Reopened and shown in mol: the same legend.
  OtwartyDokument znow("MOLLEG");
  ASSERT_TRUE(znow->LegendaZPliku);
  znow->UstawJednostke(1);
  for (int i = 1; i <= d->Mapy[6].Legenda.Ilosc; ++i)
    EXPECT_EQ(znow->Mapy[6].Legenda.Zakresy[size_t(i)].Wartosc, d->Mapy[6].Legenda.Zakresy[size_t(i)].Wartosc) << i;
  // Back in mg the bounds are those of the start.
  d->UstawJednostke(0);
  EXPECT_EQ(d->Mapy[6].Legenda.JednostkaLegendy, "[mg/m2/rok]");
  for (int i : {1, 3, 10}) EXPECT_EQ(d->Mapy[6].Legenda.Zakresy[size_t(i)].Wartosc, mg6.Zakresy[size_t(i)].Wartosc) << i;
  fs::remove(plikLegend);
  ZwolnijJezyk();
}

double stezenieWprost(const TQuadroDoc& d, int j, int s, bool eu) {
  const auto& m = Ref().MacierzSte;
  double v = 0;
  for (int e = 0; e <= 10; ++e) {
    if (eu && e != 4) v += d.EmisjaEU[size_t(e)][size_t(s)] * m(j, e + 1, s);
    v += d.EmisjaPL[size_t(e)][size_t(s)] * m(j, e + 12, s);
  }
  return v;
}

TEST(Dokument, NationalDepositionAndConcentrationsHavePolishSourcesOnly) {
  OtwartyDokument d("SIATKA");
  d->UstawZakresDepozycji(0);
  EXPECT_NEAR(d.v(6)[44], depozycjaWprost(*d, 45, 2, false), 1e-9);
  for (int k : {26, 27, 28, 30, 31, 32}) {
    const double c = stezenieWprost(*d, 45, k >= 30 ? k - 29 : k - 25, false);
    EXPECT_GT(c, 0.0) << k;
    EXPECT_NEAR(d.v(k)[44], c, 1e-9) << k;
  }
  EXPECT_EQ(d.v(26)[0], NoDataValue);
  d->UstawZakresDepozycji(1);
  EXPECT_NEAR(d.v(26)[44], stezenieWprost(*d, 45, 1, true), 1e-9);
  EXPECT_GT(d.v(26)[44], stezenieWprost(*d, 45, 1, false));
}

TEST(Dokument, CriticalLoadsOnTheOneKilometreGridAndThePercentiles) {
  OtwartyDokument d("SIATKA");
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  EXPECT_EQ(d->PozycjeSiatkiCL, (std::vector<std::string>{"EMEP 50x50", "EMEP 1x1"}));
  EXPECT_EQ(d->SiatkaCL, "DATA\\EMEP_01");
  EXPECT_FALSE(d->PercentylDostepny);
  EXPECT_TRUE(d->JestLadunek && d->JestPrzekroczenie && d->JestWynikEX);
  const auto& cl = d.v(9, "DATA\\EMEP_01");
  ASSERT_EQ(cl.size(), size_t(LiczbaKomorek1x1));
  for (int i : {1, 500, 88383}) EXPECT_EQ(cl[size_t(i - 1)], d->TabOfCL[size_t(i)].v[0]) << i;
  const TWynikEX& ex = d->WynikEX;
  EXPECT_EQ(ex.ChronioneZakwaszenie + ex.ZagrozoneZakwaszenie, LiczbaKomorek1x1);
  EXPECT_EQ(ex.ChronioneEutrofizacja + ex.ZagrozoneEutrofizacja, LiczbaKomorek1x1);
  EXPECT_FALSE(d->WynikCL.Sumy[0].Tekst.empty());
  EXPECT_TRUE(d->SBStat);
  EXPECT_FALSE(d->StatDep.wiersze.empty());
  EXPECT_EQ(d->Mapy[13].Rekordy(1)->at(4).ID, d->Mapy[9].Rekordy(1)->at(4).ID);

  d->ComboBox2Change(d->IndeksSiatki("EMEP 50x50"));
  EXPECT_TRUE(d->PercentylDostepny);
  const auto p5 = d.v(9);
  d->ComboBox1Change(4);  // 95
  const auto& p95 = d.v(9);
  for (int g = 1; g <= 270; ++g) {
    if (!wPolsce(g)) {
      EXPECT_EQ(p95[size_t(g - 1)], NoDataValue);
      continue;
    }
    EXPECT_GE(p95[size_t(g - 1)], p5[size_t(g - 1)]) << g;
  }
  // A deposition change reruns the exceedances.
  const double przed = d->WynikEX.SumaEXAC;
  d->UstawZakresDepozycji(0);
  EXPECT_LT(d->WynikEX.SumaEXAC, przed);
}

TEST(Dokument, UnitValuesOfCriticalLoadsOnTheFiftyKilometreGridAreThoseOfTheirCells) {
  // Each municipality of the small set overlaps one 50 km cell.
  OtwartyDokument d("GMINNY");
  d->ZaznaczWszystkieGminy();
  for (const TAdm2Grid& p : d->Agregacja.TabAdm2Grid) EXPECT_EQ(p.PoleKm2, poleGminy(p.ID)) << p.ID;
  d->ComboBox2Change(d->IndeksSiatki("EMEP 50x50"));
  const auto cl50 = d.v(9, "DATA\\PL\\GMINY");
  const auto ex50 = d.v(13, "DATA\\PL\\GMINY");
  const auto& komorki9 = d.v(9), &komorki13 = d.v(13);
  for (int u = 1; u <= IleGmin; ++u) {
    EXPECT_EQ(cl50[size_t(u - 1)], komorki9[size_t(komorkaGminy(u) - 1)]) << u;
    EXPECT_EQ(ex50[size_t(u - 1)], komorki13[size_t(komorkaGminy(u) - 1)]) << u;
  }
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  EXPECT_NE(d.v(9, "DATA\\PL\\GMINY"), cl50);  // the means of the 1 km cells, not a percentile
}

TEST(Dokument, EditsOfTheWorkingTableReachTheEmissionMapsOfTheSelectedPanel) {
  OtwartyDokument d("SIATKA");
  const fs::path plik = DaneOkna().root / "~rob_test.dbf";
  {
    auto t = DbfTable::create(plik, {FieldDef::integer("ID"), FieldDef::floating("SO2"), FieldDef::floating("NOX"),
                                     FieldDef::floating("NH3")});
    t.append();
    t.writeInt(1, 0, 3);
    t.writeDouble(1, 1, 4444);
    t.commit();
  }
  const auto t = DbfTable::open(plik);
  const auto przed = d.v(21, "DATA\\EUROPE");
  d->RecalcMap(5, t);  // a deposition map: nothing
  EXPECT_EQ(d.v(21, "DATA\\EUROPE"), przed);
  d->Zmienione.reset();
  d->RecalcMap(22, t);
  EXPECT_EQ(d.v(21, "DATA\\EUROPE")[2], 4444.0);
  EXPECT_EQ(d.v(22, "DATA\\EUROPE")[2], 0.0);
  EXPECT_EQ(d.v(21, "DATA\\EUROPE")[44], przed[44]);  // no rest row: the rest stays
  EXPECT_TRUE(d->Zmienione.test(21) && d->Zmienione.test(23));
  EXPECT_FALSE(d->MaNiezapisaneZmiany());  // RecalcMap alone is no confirmed edit
  EXPECT_TRUE(d->ZatwierdzZmianyBazy(22, t));
  EXPECT_TRUE(d->MaNiezapisaneZmiany());
  // A negative emission is refused naming the record and field; no map changes.
  {
    auto u = DbfTable::open(plik, DbfTable::Mode::ReadWrite);
    u.writeDouble(1, 2, -5);
    u.commit();
  }
  const auto ujemna = DbfTable::open(plik);
  const auto zanim = d.v(22, "DATA\\EUROPE");
  try {
    d->ZatwierdzZmianyBazy(22, ujemna);
    ADD_FAILURE() << "a negative emission was taken";
  } catch (const Blad& e) {
    EXPECT_NE(std::string(e.what()).find("rekord 1, pole NOX"), std::string::npos) << e.what();
  }
  EXPECT_EQ(d.v(22, "DATA\\EUROPE"), zanim);
  fs::remove(plik);
}

TEST(Dokument, MonitoringBlendsMeasuredDepositionAndRestoresTheModel) {
  OtwartyDokument d("SIATKA");
  const double model = d.v(5)[44];
  d->UstawTrybMonitoringu(true);
  EXPECT_FALSE(d->Mapy[21].JestMapa);
  EXPECT_FALSE(d->Mapy[28].JestMapa);
  EXPECT_TRUE(d->Mapy[29].JestMapa && d->Mapy[33].JestMapa);
  EXPECT_DOUBLE_EQ(d.v(5)[44], (3.0 * 100 + model) / 2);
  EXPECT_EQ(d->Mapy[5].Legenda.Zakresy[1].Wartosc, 1500);
  d->UstawTrybMonitoringu(false);
  EXPECT_DOUBLE_EQ(d.v(5)[44], model);
  EXPECT_TRUE(d->Mapy[21].JestMapa && d->Mapy[28].JestMapa);
  EXPECT_FALSE(d->Mapy[29].JestMapa);
}

TEST(Dokument, AFaultyRecordStopsTheChainAndKeepsThePreviousValues) {
  OtwartyDokument d("SIATKA");
  const auto s5 = d.v(5);
  const auto eu = d->EmisjaEU;
  (*d->Mapy[1].Rekordy(1))[44].ID = 12;
  EXPECT_THROW(d->ChangeDep(), Blad);
  EXPECT_EQ(d.v(5), s5);
  EXPECT_EQ(d->EmisjaEU, eu);
}

TEST(Dokument, AFaultyCriticalLoadTableLeavesNoHalfComputedMaps) {
  OtwartyDokument d("SIATKA");
  MiniDane& m = DaneOkna();
  const fs::path cl = m.data("CL_INPUT.DBF"), bak = m.data("CL_INPUT.bak");
  fs::rename(cl, bak);
  EXPECT_THROW(d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1")), Blad);
  EXPECT_EQ(d->SiatkaCL, "DATA\\EMEP_50");  // refused before anything changed
  EXPECT_EQ(d->PozycjeSiatkiCL.size(), 3u);
  {
    auto t = DbfTable::create(cl, {FieldDef::integer("ID"), FieldDef::floating("BCW_T")});
    t.append();
    t.writeInt(1, 0, 100001);
    t.commit();
  }
  EXPECT_THROW(d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1")), Blad);
  fs::remove(cl);
  fs::rename(bak, cl);
  EXPECT_FALSE(d->JestLadunek);
  EXPECT_FALSE(d->Mapy[9].JestMapa);
  d->ComboBox2Change(d->IndeksSiatki("EMEP 1x1"));
  EXPECT_TRUE(d->JestLadunek && d->Mapy[9].JestMapa);
}

TEST(Dokument, MissingOrTruncatedScenarioFilesAreRefusedNamingTheFile) {
  MiniDane& m = DaneOkna();
  setRootDir(m.root);
  try {
    OtworzScenariusz("NIEMA", 1, m.root / "~x.DBF");
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("NIEMA.SCE"), std::string::npos) << b.what();
  }
  {
    std::ofstream o(m.root / "SCE" / "PL" / "KROTKI.SCE", std::ios::binary);
    o << "SCE26-12-21abc";
  }
  m.tabelaSiatkowa(m.root / "SCE" / "PL" / "KROTKI.dbf", 1, 1);
  try {
    OtworzScenariusz("KROTKI", 1, m.root / "~x.DBF");
    FAIL();
  } catch (const Blad& b) {
    EXPECT_NE(std::string(b.what()).find("KROTKI.SCE"), std::string::npos) << b.what();
  }
  m.plikSce("BEZTABELI", 0);
  EXPECT_THROW(OtworzScenariusz("BEZTABELI", 1, m.root / "~x.DBF"), Blad);
}

// The division is optional: without it (its map missing, a division list
// that lists none) a municipality scenario opens on the grid, and the
// warning names the file by its full path; BladPodzialu keeps the reason.
TEST(Dokument, AMunicipalityScenarioWithoutItsDivisionOpensWithAWarning) {
  struct Przypadek {
    const char* opis;
    const char* plik;        // under DATA/PL
    const char* zawartosc;   // nullptr: the file is removed
  };
  const Przypadek przypadki[] = {
      {"no division map", "GMINY.MDL", nullptr},
      {"an empty division list", "agr_file.dat", ""},
      {"a list without its markers", "agr_file.dat", "Gminy\tPL\\GMINY\r\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    MiniDane m("bezgmin");
    m.podzialyIKomorki1km(true);
    m.tabelaGminna(m.root / "SCE" / "PL" / "GM.dbf");
    m.plikSce("GM", 2);
    const fs::path plik = m.root / "DATA" / "PL" / p.plik;
    if (p.zawartosc)
      std::ofstream(plik, std::ios::binary) << p.zawartosc;
    else
      fs::remove(plik);
    setRootDir(m.root);
    Ref() = DaneReferencyjne{};
    ASSERT_TRUE(OdczytDanychReferencyjnych().empty());
    TKatalogMap katalog;
    const auto d = OtworzScenariusz("GM", 1, m.root / "~1_EMIS.DBF", true, &katalog);
    EXPECT_EQ(d->WybranaAgregacja, -1);
    EXPECT_FALSE(d->PanelPrzeliczCLdlaAdmin);
    EXPECT_TRUE(d->JestDepozycja && d->Mapy[5].JestMapa);
    ASSERT_EQ(d->Ostrzezenia.size(), 1u);
    EXPECT_NE(d->Ostrzezenia[0].find(plik.string()), std::string::npos) << d->Ostrzezenia[0];
    EXPECT_NE(d->Ostrzezenia[0].find("bez podziału administracyjnego"), std::string::npos) << d->Ostrzezenia[0];
    EXPECT_NE(d->BladPodzialu.find(plik.string()), std::string::npos) << d->BladPodzialu;
  }
}

TEST(Dokument, TheScenarioLegendFileReplacesTheDefaultRanges) {
  MiniDane& m = DaneOkna();
  m.tabelaSiatkowa(m.root / "SCE" / "PL" / "ZLEGENDA.dbf", 288.0, 70.0);
  m.plikSce("ZLEGENDA", 0);
  {
    std::ofstream o(m.root / "SCE" / "PL" / "ZLEGENDA.LEG");
    o << "[MAP_05]\nILE_ZAKRESOW=2\nZAKRES_01_WARTOSC=1\nZAKRES_01_COLOR=255\nZAKRES_02_WARTOSC=1e9\n"
         "ZAKRES_02_COLOR=65280\n";
  }
  OtwartyDokument d("ZLEGENDA");
  EXPECT_TRUE(d->LegendaZPliku);
  EXPECT_EQ(d->Mapy[5].Legenda.Ilosc, 2);
  EXPECT_EQ(d->Mapy[5].Kolory(1)[44].Brush, 65280);
  EXPECT_EQ(d->Mapy[6].Legenda.Ilosc, 10);  // no section: the default
  EXPECT_TRUE(d->Ostrzezenia.empty());
}

// Values of the legend file that are not numbers do not stop the scenario
// from opening: the legend is read with the keys' defaults, one warning
// names the file, the section and the key; a count out of range gives the
// map its default legend with a message of its own.
TEST(Dokument, ALegendFileWithValuesThatAreNotNumbersStillOpens) {
  MiniDane& m = DaneOkna();
  m.tabelaSiatkowa(m.root / "SCE" / "PL" / "ZLALEG.dbf", 288.0, 70.0);
  m.plikSce("ZLALEG", 0);
  {
    std::ofstream o(m.root / "SCE" / "PL" / "ZLALEG.LEG");
    o << "[MAP_05]\nILE_ZAKRESOW=abc\n"
         "[MAP_06]\nILE_ZAKRESOW=2\nZAKRES_01_WARTOSC=x1\nZAKRES_01_COLOR=255\nZAKRES_02_WARTOSC=1e9\n"
         "[MAP_07]\nILE_ZAKRESOW=300\n"
         "[MAP_21]\nILE_ZAKRESOW=1\nZAKRES_01_WARTOSC=1e9\nZAKRES_01_COLOR=zielony\n";
  }
  OtwartyDokument d("ZLALEG");
  EXPECT_EQ(d->Mapy[5].Legenda.Ilosc, 10);  // the count abc: the default
  EXPECT_EQ(d->Mapy[5].Legenda.Zakresy[1].Wartosc, 400);
  EXPECT_EQ(d->Mapy[6].Legenda.Ilosc, 2);   // read, with the bound 0
  EXPECT_EQ(d->Mapy[6].Legenda.Zakresy[1].Wartosc, 0);
  EXPECT_EQ(d->Mapy[6].Legenda.Zakresy[1].Kolor, 255);
  EXPECT_EQ(d->Mapy[7].Legenda.Ilosc, 10);  // 300 ranges: the default
  EXPECT_EQ(d->Mapy[21].Legenda.Zakresy[1].Kolor, 0);
  ASSERT_EQ(d->Ostrzezenia.size(), 2u) << ::testing::PrintToString(d->Ostrzezenia);
  const std::string& nieLiczba = d->Ostrzezenia[0];
  EXPECT_NE(nieLiczba.find("ZLALEG.LEG"), std::string::npos) << nieLiczba;
  // The European maps are read first: their colour is the first fault, the
  // others of the file are not repeated.
  EXPECT_NE(nieLiczba.find("[MAP_21]"), std::string::npos) << nieLiczba;
  EXPECT_NE(nieLiczba.find("ZAKRES_01_COLOR"), std::string::npos) << nieLiczba;
  const std::string& ilosc = d->Ostrzezenia[1];
  EXPECT_NE(ilosc.find("ZLALEG.LEG"), std::string::npos) << ilosc;
  EXPECT_NE(ilosc.find("[MAP_07]"), std::string::npos) << ilosc;
  EXPECT_NE(ilosc.find("300"), std::string::npos) << ilosc;
  // Recolouring reads the file again, with no new warning.
  d->Ostrzezenia.clear();
  d->UstawJednostke(1);
  d->UstawZakresDepozycji(0);
  EXPECT_TRUE(d->Ostrzezenia.empty());
}

TEST(Dokument, UnitStatisticsOfAQuarterCellUnitGiveAQuarterOfTheCellsDeposition) {
  OtwartyDokument d("GMINNY");
  const TWynikStatAdm brak = d->PrzeliczStatAdm(NoDataInt, "");
  EXPECT_FALSE(brak.Policzono);
  const int c = komorkaGminy(3);
  const TWynikStatAdm w = d->PrzeliczStatAdm(3, "Gmina 3");
  ASSERT_TRUE(w.Policzono);
  EXPECT_EQ(w.Label1, "Gmina 3");
  // No municipality marked: the Polish total, Poland's European emission, is 0.
  for (const auto& r : w.Wiersze) EXPECT_FALSE(r.Krajowy);
  ASSERT_FALSE(w.Wiersze.empty());
  const auto& r0 = w.Wiersze.front();
  EXPECT_EQ(r0.NazwaEmitora, "Reszta Europy");
  const double oczek = d->EmisjaEU[0][1] * Ref().MacierzDep(c, 1, 1) / 1000 * (0.25 * 2500);
  EXPECT_NEAR(r0.Udzialy[1], oczek, oczek * 0.1);  // the share is measured on a 40 x 40 raster

  // Every municipality marked but the rest of Poland: the domestic row is there.
  for (auto& g : d->EmisjaGmin) g.Oblicz = true;
  d->EmisjaGmin[0].Oblicz = false;
  d->PrzeliczEmisje();
  EXPECT_GT(d->EmisjaEU[4][1], 0.0);
  const TWynikStatAdm z = d->PrzeliczStatAdm(3, "Gmina 3");
  ASSERT_EQ(std::count_if(z.Wiersze.begin(), z.Wiersze.end(), [](const TRecOfUdzialy& r) { return r.Krajowy; }), 1);
}

}  // namespace
}  // namespace tervo
