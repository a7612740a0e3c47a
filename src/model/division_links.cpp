#include "model/division_links.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "maps/katalog.h"
#include "model/raster.h"
#include "platform/busy.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/csv.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr const char* EMEP50 = "DATA\\EMEP_50";

std::string rekordTabeli(std::string_view tabela, int r) {
  return TekstLub(2171, "Tabela %1, rekord %2", {nazwaPliku(tabela), std::to_string(r)});
}

}  // namespace

std::string NazwaPlikuPodzialu(std::string_view plik) {
  const size_t p = plik.find_last_of("\\/");
  return std::string(p == std::string_view::npos ? plik : plik.substr(p + 1));
}

std::string PlikAdm2Grid(std::string_view plikPodzialu) { return std::string(plikPodzialu) + "2GRID.DBF"; }

TTabOfAdm2Grid CzytajAdm2Grid(std::string_view plikPodzialu, int ileKomorek50) {
  const std::string nazwa = PlikAdm2Grid(plikPodzialu);
  DbfTable t = DbfTable::open(dataPath(nazwa));
  const int fId = t.requireField("ID"), fK = t.requireField("ID_EMEP50"), fPole = t.fieldIndex("AREA_KM2");
  TTabOfAdm2Grid wynik(size_t(t.recordCount()));
  for (int r = 1; r <= t.recordCount(); ++r) {
    const long long id = t.readInt(r, fId), k = t.readInt(r, fK);
    const double pole = fPole >= 0 ? t.readDouble(r, fPole) : -1;
    if (fPole >= 0 && !(pole >= 0 && std::isfinite(pole)))
      throw Blad(TekstLub(2185, "%1, pole AREA_KM2: powierzchnia %2 km2 nie jest liczbą nieujemną.",
                          {rekordTabeli(nazwa, r), LiczbaKrotka(pole)}));
    if (id < 1 || id > MaksJednostkaPowiazan)
      throw Blad(TekstLub(2186, "%1, pole ID: jednostka %2 jest spoza zakresu 1..%3.",
                          {rekordTabeli(nazwa, r), std::to_string(id), std::to_string(MaksJednostkaPowiazan)}));
    if (k < 1 || k > ileKomorek50)
      throw Blad(TekstLub(2183, "%1, pole ID_EMEP50: komórka %2 jest spoza mapy %3 (1..%4).",
                          {rekordTabeli(nazwa, r), std::to_string(k), nazwaPliku(std::string(EMEP50) + ".MDL"),
                           std::to_string(ileKomorek50)}));
    wynik[size_t(r - 1)] = TAdm2Grid{int32_t(id), int32_t(k), pole};
    KrokObliczen();
  }
  return wynik;
}

void UzupelnijPolaWspolne(TTabOfAdm2Grid& pary, const TKatalogMap& katalog, std::string_view plikPodzialu) {
  const int m = katalog.ZnajdzMape(plikPodzialu);
  const int ileJednostek = m > 0 ? katalog[m].liczbaObiektow() : 0;
  // Pairs of one unit usually follow each other: its raster is drawn once.
  std::unique_ptr<TUdzialJednostki> udzial;
  int32_t jednostka = 0;
  for (TAdm2Grid& p : pary) {
    if (p.PoleKm2 >= 0) continue;
    if (p.ID > ileJednostek) {
      p.PoleKm2 = 0;
      continue;
    }
    if (!udzial || p.ID != jednostka) {
      udzial = std::make_unique<TUdzialJednostki>(PunktyObiektu(katalog, plikPodzialu, p.ID));
      jednostka = p.ID;
    }
    p.PoleKm2 = (*udzial)(PunktyObiektu(katalog, EMEP50, p.ID_EMEP50)) * 2500.0;
  }
}

std::vector<std::string> CzytajNazwyJednostek(std::string_view plikPodzialu, int ileJednostek) {
  const std::string nazwa = "DATA\\" + NazwaPlikuPodzialu(plikPodzialu) + ".DBF";
  DbfTable t = DbfTable::open(dataPath(nazwa));
  const int fId = t.requireField("ID"), fNazwa = t.requireField("NAME");
  std::vector<std::string> w(size_t(std::max(ileJednostek, 0)) + 1);
  for (int r = 1; r <= t.recordCount(); ++r) {
    const long long id = t.readInt(r, fId);
    if (id >= 1 && id <= ileJednostek) w[size_t(id)] = t.readString(r, fNazwa);
  }
  return w;
}

TTabOfAdm2Cl01 CzytajAdm2Cl01(std::string_view plikPodzialu, int ileJednostek) {
  DbfTable t = DbfTable::open(dataPath(PlikAdm2Cl));
  const std::string pole = "ID_" + NazwaPlikuPodzialu(plikPodzialu);
  const int f = t.requireField(pole);
  TTabOfAdm2Cl01 wynik(size_t(t.recordCount()));
  for (int r = 1; r <= t.recordCount(); ++r) {
    const long long u = t.readInt(r, f);
    if (u < 1 || u > ileJednostek)
      throw Blad(TekstLub(2187, "%1, pole %2: jednostka %3 jest spoza mapy %4 (1..%5).",
                          {rekordTabeli(PlikAdm2Cl, r), pole, std::to_string(u), plikPodzialu,
                           std::to_string(ileJednostek)}));
    wynik[size_t(r - 1)] = TAdm2Cl01{int32_t(r), int32_t(u)};
  }
  return wynik;
}

}  // namespace tervo
