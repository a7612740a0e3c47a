#include "scenarios/baza_robocza.h"

#include <array>
#include <cmath>
#include <system_error>

#include "model/reference_data.h"
#include "model/stan_okna.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "shell/jezyki.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

constexpr double MnoznikMgNaKt = 0.0025;   // mg/m2 over a 2,500 km2 cell -> kt
constexpr double MnoznikMolNa106 = 0.25;   // mol/ha over a 2,500 km2 cell -> 10^6 mol

// A value rounded to one decimal as it is written with one decimal.
double jednoMiejsce(double v) { return parseDouble(FormatFloat("0.0", v)).value_or(v); }

const std::vector<std::string> PolaEmitorow = {"ID", "REGION", "SO2", "NOX", "NH3"};
const std::vector<int> SzerokosciEmitorow = {35, 120, 80, 80, 80};
const std::vector<int> SzerokosciKomorek = {40, 60, 60, 80, 80, 80, 80};

struct TWarstwaBazy {
  const TMapsObj* mapa;
  int slot;
};

std::vector<TWarstwaBazy> warstwy(const TMapyOkna& mapy, std::span<const int> maps, std::span<const int> layers) {
  if (maps.empty() || maps.size() != layers.size() || maps.size() > 16)
    throw Blad(TekstLub(2400, "Tabela robocza: nieprawidłowa lista map (%1).", {std::to_string(maps.size())}));
  std::vector<TWarstwaBazy> w;
  for (size_t j = 0; j < maps.size(); ++j) {
    const int m = maps[j];
    if (m < 1 || m > 33) throw Blad(TekstLub(2401, "Tabela robocza: nie ma mapy numer %1.", {std::to_string(m)}));
    const TMapsObj& mapa = mapy[size_t(m)];
    if (mapa.Wartosci(layers[j]) == nullptr)
      throw Blad(TekstLub(2402, "Tabela robocza: mapa %1 nie ma wartości w warstwie %2.",
                          {std::to_string(m), std::to_string(layers[j])}));
    w.push_back({&mapa, layers[j]});
  }
  return w;
}

bool zaznaczony(const std::vector<TParaKolorow>& kolory, int i) {
  return size_t(i - 1) < kolory.size() && kolory[size_t(i - 1)].Brush < 0;
}

// The caption of LabelDBJednostka for a map outside the deposition group.
std::string tytulJednostki(const TMapyOkna& mapy, int m) {
  return m >= 1 && m <= 33 ? mapy[size_t(m)].Legenda.Tytul2 : std::string();
}

bool mapaDepozycji(int m) { return m >= 5 && m <= 8; }

}  // namespace

bool MaBazeRobocza(int m) { return (m >= 1 && m <= 3) || (m >= 5 && m <= 18) || (m >= 21 && m <= 23); }

TOpisBazy OpisBazyMapy(int m, const std::string& siatkaCL) {
  TOpisBazy o;
  auto komorki = [&](int pierwsza, int ile, const std::string& warstwa, FieldType typ,
                     std::vector<std::string> wartosci) {
    o.Tryb = TrybKomorek;
    for (int k = 0; k < ile; ++k) o.Mapy.push_back(pierwsza + k);
    o.Warstwa = warstwa;
    o.Typ = typ;
    o.Pola = {"ID", "EMEP_X", "EMEP_Y"};
    o.Pola.insert(o.Pola.end(), wartosci.begin(), wartosci.end());
    o.SzerokosciKolumn = SzerokosciKomorek;
  };
  if (m >= 1 && m <= 4) {
    o.Tryb = TrybEmitorowPL;
    o.Mapy = {1, 2, 3};
    o.Warstwa = "DATA\\EMEP_50";
    o.Pola = PolaEmitorow;
    o.SzerokosciKolumn = SzerokosciEmitorow;
  } else if (m >= 21 && m <= 24) {
    o.Tryb = TrybEmitorowEU;
    o.Mapy = {21, 22, 23};
    o.Warstwa = "DATA\\EUROPE";
    o.Pola = PolaEmitorow;
    o.SzerokosciKolumn = SzerokosciEmitorow;
  } else if (m >= 5 && m <= 8) {
    komorki(5, 4, "DATA\\EMEP_50", FieldType::SmallInt, {"SO2", "NOX", "NH3", "N"});
  } else if (m >= 9 && m <= 12) {
    komorki(9, 4, siatkaCL, FieldType::SmallInt, {"CLmaxS", "CLminN", "CLmaxN", "CLnutN"});
  } else if (m >= 13 && m <= 16) {
    komorki(13, 4, siatkaCL, FieldType::Integer, {"EXAC", "EXS", "EXACN", "EXNUTN"});
  } else if (m == 17 || m == 18) {
    komorki(17, 2, siatkaCL, FieldType::Integer, {"PROC", "REGION"});
    o.SzerokosciKolumn = {40, 60, 60, 80, 150};
  }
  return o;
}

void UtworzBazePLEU(const TMapyOkna& mapy, const fs::path& plik, std::span<const int> maps,
                    std::span<const int> layers, std::span<const std::string> pola, bool polska, bool zZaznaczeniem,
                    const std::string& nazwa) {
  if (maps.size() != 3 || pola.size() != 5)
    throw Blad(TekstLub(2403, "Tabela robocza %1: zestawienie emitorów wymaga trzech map i pięciu pól.", {plik.string()}));
  const std::vector<TWarstwaBazy> w = warstwy(mapy, maps, layers);
  const std::vector<TRekordObiektu>* rek = w[0].mapa->Rekordy(w[0].slot);
  if (rek == nullptr)
    throw Blad(TekstLub(2404, "Tabela robocza: mapa %1 nie ma rekordów obiektów.", {std::to_string(maps[0])}));
  const std::vector<TParaKolorow>& kolory = w[0].mapa->Kolory(w[0].slot);
  const int n = w[0].mapa->IleObiektow(w[0].slot);

  // Sums per emitter and its representative: the highest-numbered object.
  // The number is kept whole (it may lie above 255); the "ID" text of width 5
  // holds every object number a map can have.
  std::array<std::array<double, 3>, 11> sumy{};
  std::array<int, 11> reprezentant{};
  int ostatni = 0;  // the highest-numbered object with an emitter
  for (int i = 1; i <= n && size_t(i) <= rek->size(); ++i) {
    const int e = (*rek)[size_t(i - 1)].ID;
    if (e == NoDataInt) continue;
    if (e < 0 || e > 10)
      throw Blad(TekstLub(2405, "Mapa %1: obiekt %2 ma numer emitora %3 spoza zakresu 0..10.",
                          {std::to_string(maps[0]), std::to_string(i), std::to_string(e)}));
    for (int k = 0; k < 3; ++k) {
      const std::vector<double>& v = *w[size_t(k)].mapa->Wartosci(w[size_t(k)].slot);
      if (size_t(i - 1) < v.size()) sumy[size_t(e)][size_t(k)] += v[size_t(i - 1)];
    }
    if (e != 0) reprezentant[size_t(e)] = i;
    ostatni = i;
  }

  DbfTable t = DbfTable::create(plik, {FieldDef::character(pola[0], 5), FieldDef::character(pola[1], 20),
                                       FieldDef::floating(pola[2]), FieldDef::floating(pola[3]),
                                       FieldDef::floating(pola[4])});
  t.setNameInMessages(nazwa);
  const bool selekcja = zZaznaczeniem && w[0].mapa->ZaznaczenieAktywne;
  const auto& nazwy = polska ? NazwyEmitorowPL() : NazwyEmitorowEU();
  for (int e = 0; e <= 10; ++e) {
    bool bierz = true;
    if (selekcja) bierz = e >= 1 ? reprezentant[size_t(e)] > 0 && zaznaczony(kolory, reprezentant[size_t(e)])
                                 : ostatni == 0 || zaznaczony(kolory, ostatni);
    if (bierz) {
      const int r = t.append();
      t.writeString(r, 0, std::to_string(reprezentant[size_t(e)]));
      t.writeString(r, 1, nazwy[size_t(e)]);
      for (int k = 0; k < 3; ++k) t.writeDouble(r, 2 + k, jednoMiejsce(sumy[size_t(e)][size_t(k)]));
    }
    KrokObliczen();
  }
  t.commit();
}

std::string UtworzBaze(const TMapyOkna& mapy, const fs::path& plik, std::span<const int> maps,
                       std::span<const int> layers, std::span<const std::string> pola, std::span<const FieldType> typy,
                       int tryb, const TUstawieniaBazy& u) {
  std::error_code ec;
  fs::remove(plik, ec);
  std::string jednostka;
  if (tryb == TrybEmitorowPL || tryb == TrybEmitorowEU) {
    UtworzBazePLEU(mapy, plik, maps, layers, pola, tryb == TrybEmitorowPL, u.ZZaznaczeniem, u.Nazwa);
  } else if (tryb == TrybKomorek) {
    if (pola.size() != maps.size() + 3 || typy.size() != pola.size())
      throw Blad(TekstLub(2406, "Tabela robocza %1: liczba pól nie zgadza się z liczbą map.", {plik.string()}));
    const std::vector<TWarstwaBazy> w = warstwy(mapy, maps, layers);
    const std::vector<TRekordObiektu>* rek = w[0].mapa->Rekordy(w[0].slot);
    if (rek == nullptr)
      throw Blad(TekstLub(2404, "Tabela robocza: mapa %1 nie ma rekordów obiektów.", {std::to_string(maps[0])}));
    const std::vector<TParaKolorow>& kolory = w[0].mapa->Kolory(w[0].slot);
    const std::vector<double>& v0 = *w[0].mapa->Wartosci(w[0].slot);
    const int n = w[0].mapa->IleObiektow(w[0].slot);
    const bool selekcja = u.ZZaznaczeniem && w[0].mapa->ZaznaczenieAktywne;
    double mnoznik = 1.0;
    bool pusteWartosci = false;
    if (mapaDepozycji(u.MapaWybrana)) {
      if (u.JednostkaDep == 0) {
        jednostka = Tekst(24);
        mnoznik = MnoznikMgNaKt;
      } else if (u.JednostkaDep == 1) {
        jednostka = Tekst(141);
        mnoznik = MnoznikMolNa106;
      } else {
        pusteWartosci = true;
      }
    }

    // The rows first, so that each small-integer field whose numbers do not
    // fit 16 bits (the object numbers of the 1 km grid) can be made wider.
    const size_t kolumn = pola.size();
    std::vector<int> obiekty;
    std::vector<double> liczby;  // kolumn per row
    obiekty.reserve(size_t(n));
    liczby.reserve(size_t(n) * kolumn);
    std::vector<double> najwieksze(kolumn, 0.0);
    for (int i = 1; i <= n; ++i) {
      KrokObliczen();
      if (selekcja && !zaznaczony(kolory, i)) continue;
      if (size_t(i - 1) >= v0.size() || v0[size_t(i - 1)] == NoDataValue) continue;
      if (size_t(i - 1) >= rek->size() || (*rek)[size_t(i - 1)].X == NoDataValue) continue;
      obiekty.push_back(i);
      const TRekordObiektu& r = (*rek)[size_t(i - 1)];
      const double wiersz[3] = {double(i), r.X, r.Y};
      for (size_t f = 0; f < kolumn; ++f) {
        double x = 0;
        if (f < 3) {
          x = wiersz[f];
        } else {
          const std::vector<double>& v = *w[f - 3].mapa->Wartosci(w[f - 3].slot);
          x = size_t(i - 1) < v.size() ? jednoMiejsce(v[size_t(i - 1)]) * mnoznik : 0.0;
        }
        liczby.push_back(x);
        najwieksze[f] = std::max(najwieksze[f], std::fabs(std::round(x)));
      }
    }
    std::vector<FieldDef> defs;
    for (size_t f = 0; f < kolumn; ++f) {
      FieldType typ = typy[f];
      if (typ == FieldType::SmallInt && najwieksze[f] > 32767) typ = FieldType::Integer;
      defs.push_back(typ == FieldType::SmallInt  ? FieldDef::smallInt(pola[f])
                     : typ == FieldType::Integer ? FieldDef::integer(pola[f])
                     : typ == FieldType::Float   ? FieldDef::floating(pola[f])
                                                 : FieldDef::character(pola[f], 20));
    }
    DbfTable t = DbfTable::create(plik, defs);
    t.setNameInMessages(u.Nazwa);
    for (size_t k = 0; k < obiekty.size(); ++k) {
      const int r = t.append();
      for (size_t f = 0; f < kolumn; ++f) {
        if (f >= 3 && pusteWartosci) continue;
        const double x = liczby[k * kolumn + f];
        if (defs[f].type == FieldType::Float)
          t.writeDouble(r, int(f), x);
        else
          t.writeInt(r, int(f), (long long)roundHalfEven(x));
      }
    }
    t.commit();
  } else {
    throw Blad(TekstLub(2407, "Tabela robocza %1: nieznany tryb %2.", {plik.string(), std::to_string(tryb)}));
  }
  if (!mapaDepozycji(u.MapaWybrana)) jednostka = tytulJednostki(mapy, u.MapaWybrana);
  return jednostka;
}

TBazaRobocza ZmianaNazwyBazy(const TMapyOkna& mapy, const fs::path& plik, const std::string& siatkaCL,
                             const TUstawieniaBazy& u) {
  Obliczenia busy;
  TBazaRobocza b;
  b.Plik = plik;
  const int m = u.MapaWybrana;
  b.Edytowalna = (m >= 1 && m <= 4) || (m >= 21 && m <= 23);
  const TOpisBazy o = OpisBazyMapy(m, siatkaCL);
  if (o.Tryb < 0) return b;
  std::vector<int> layers;
  for (int k : o.Mapy) {
    const int s = mapy[size_t(k)].ZnajdzWarstwe(o.Warstwa);
    if (s <= 0) throw Blad(TekstLub(2408, "Tabela robocza: mapa %1 nie ma warstwy %2.", {std::to_string(k), o.Warstwa}));
    layers.push_back(s);
  }
  const std::vector<FieldType> typy(o.Pola.size(), o.Typ);
  // The table is the map's to the user, whatever file holds it.
  const std::string& tytul = mapy[size_t(m)].TytulMapy;
  b.Nazwa = tytul.empty() ? TekstLub(2409, "mapy nr %1", {std::to_string(m)}) : TekstLub(2410, "mapy „%1”", {tytul});
  TUstawieniaBazy un = u;
  un.Nazwa = b.Nazwa;
  b.Jednostka = UtworzBaze(mapy, plik, o.Mapy, layers, o.Pola, typy, o.Tryb, un);
  b.SzerokosciKolumn = o.SzerokosciKolumn;
  b.Zbudowana = true;
  return b;
}

TKolumnyBazy TytulyKolumn(int m, const std::vector<std::string>& polaTabeli) {
  TKolumnyBazy k;
  k.Tytuly = polaTabeli;
  k.Ukryte.assign(polaTabeli.size(), false);
  auto tytuly = [&](std::initializer_list<std::pair<size_t, std::string>> t) {
    for (const auto& [n, s] : t)
      if (n < k.Tytuly.size()) k.Tytuly[n] = s;
  };
  if (m >= 5 && m <= 8)
    tytuly({{0, "ID"}, {1, "EMEP X"}, {2, "EMEP Y"}, {3, "S·SO2"}, {4, "N·NOx"}, {5, "N·NH3"}, {6, "N"}});
  else if (m >= 9 && m <= 12)
    tytuly({{3, "CLmax(S)"}, {4, "CLmin(N)"}, {5, "CLmax(N)"}, {6, "CLnut(N)"}});
  else if (m >= 13 && m <= 16)
    tytuly({{3, "EX(AC)"}, {4, "EX(S)"}, {5, "EXac(N)"}, {6, "EXnut(N)"}});
  else if (m == 17 || m == 18)
    tytuly({{3, Tekst(2).empty() ? std::string("PROC") : Tekst(2)}, {4, "REGION"}});
  const bool ukryjId = (m >= 1 && m <= 18) || (m >= 21 && m <= 23);
  if (ukryjId && !k.Ukryte.empty()) k.Ukryte[0] = true;
  return k;
}

}  // namespace tervo
