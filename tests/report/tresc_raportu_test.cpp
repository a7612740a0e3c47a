#include "report/tresc_raportu.h"

#include <gtest/gtest.h>

#include "../mapwindow/dane_okna.h"
#include "mapwindow/porownanie.h"
#include "model/opis_zbioru.h"
#include "platform/data_path.h"
#include "shell/jezyki.h"
#include "shell/wybor_jezyka.h"
#include "report/teksty_raportu.h"

namespace tervo {
namespace {

using namespace testdane;

TEST(TrescRaportu, NumbersAsTheReportPrintsThem) {
  const struct {
    double x;
    int d;
    const char* tekst;
  } przypadki[] = {{1234.5, 1, "1 234,5"}, {0.25, 1, "0,2"}, {-0.04, 1, "0,0"}, {2000000, 0, "2 000 000"},
                   {NoDataValue, 2, "—"},  {1.0 / 0.0, 1, "—"}};
  for (const auto& p : przypadki) EXPECT_EQ(LiczbaRaportu(p.x, p.d), p.tekst) << p.x;
}

// The decimal separator follows the language loaded (the delivered files).
TEST(TrescRaportu, InEnglishTheNumbersTakeAPoint) {
  const std::filesystem::path bylo = rootDir();
  setRootDir(TERVO_BIN_DIR);
  if (!dataExists(PlikJezyka(Jezyk::Angielski))) {
    setRootDir(bylo);
    GTEST_SKIP() << "no DATA/language_en.lng in " << TERVO_BIN_DIR;
  }
  WczytajJezykWybrany(Jezyk::Angielski);
  EXPECT_EQ(LiczbaRaportu(1234.5, 1), "1 234.5");
  WczytajJezykWybrany(Jezyk::Polski);
  EXPECT_EQ(LiczbaRaportu(1234.5, 1), "1 234,5");
  ZwolnijJezyk();
  setRootDir(bylo);
}

std::vector<std::string> tytuly(const TTrescRaportu& t) {
  std::vector<std::string> w;
  for (const auto& r : t.Rozdzialy) w.push_back(r.Tytul);
  return w;
}

TEST(TrescRaportu, ChaptersFollowWhatTheDocumentHolds) {
  OtwartyDokument a("GMINNY");
  a->ZaznaczWszystkieGminy();
  using T = TTekstRaportu;
  // Without critical loads: no chapters of critical loads and exceedances.
  EXPECT_EQ(tytuly(TrescRaportu(*a)),
            (std::vector<std::string>{TekstRaportu(T::Emisje), TekstRaportu(T::MapyDepozycji), TekstRaportu(T::MapyStezen),
                                      TekstRaportu(T::DepozycjaWgEmitorow), TekstRaportu(T::Wojewodztwa)}));
  a->ComboBox2Change(a->IndeksSiatki("EMEP 1x1"));
  OtwartyDokument b("GMINNY");
  b->ComboBox2Change(b->IndeksSiatki("EMEP 1x1"));
  const TPorownanie p(*a, *b);
  TOpcjeRaportu o;
  o.Porownanie = &p;
  o.DataRaportu = "2026-12-21";
  const TTrescRaportu t = TrescRaportu(*a, o);
  const std::vector<std::string> oczekiwane = {
      TekstRaportu(T::Emisje),          TekstRaportu(T::MapyDepozycji),       TekstRaportu(T::MapyStezen),
      TekstRaportu(T::LadunkiKrytyczne), TekstRaportu(T::Przekroczenia),      TekstRaportu(T::DepozycjaWgEmitorow),
      TekstRaportu(T::Wojewodztwa),     TekstRaportu(T::MapyRoznic),          TekstRaportu(T::Porownanie, {"GMINNY"})};
  EXPECT_EQ(tytuly(t), oczekiwane);
  // Deposition 5..8; the concentrations on the grid and on the municipalities.
  EXPECT_EQ(t.Rozdzialy[1].Mapy.size(), 4u);
  EXPECT_EQ(t.Rozdzialy[2].Mapy.size(), 6u);
  EXPECT_EQ(t.Rozdzialy[7].Mapy.size(), t.Rozdzialy[1].Mapy.size() + t.Rozdzialy[2].Mapy.size() +
                                           t.Rozdzialy[3].Mapy.size() + t.Rozdzialy[4].Mapy.size());
  // Emission totals: 11 emitters and the sum, of Poland and of Europe.
  ASSERT_EQ(t.Rozdzialy[0].Tabele.size(), 2u);
  EXPECT_EQ(t.Rozdzialy[0].Tabele[0].Wiersze.size(), 12u);
  // Poland and the two voivodeships of the small data set.
  const TTabelaRaportu& woj = t.Rozdzialy[6].Tabele.front();
  EXPECT_EQ(woj.Wiersze.size(), 3u);
  EXPECT_EQ(woj.Naglowki.size(), 10u);  // the unit and nine indicators once critical loads exist
  EXPECT_EQ(t.Rozdzialy[5].Wykresy.size(), 1u);
  bool data = false, zbior = false;
  for (const auto& [etykieta, wartosc] : t.Metryka) {
    data = data || wartosc == "2026-12-21";
    zbior = zbior || wartosc.starts_with(NazwaZbioruDoCzytania(OpisZbioruDanych()) + ": ");
  }
  EXPECT_TRUE(data);
  EXPECT_TRUE(zbior) << "the data set is named";
}

}  // namespace
}  // namespace tervo
