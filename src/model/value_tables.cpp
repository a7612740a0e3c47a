#include "model/value_tables.h"
#include "platform/data_path.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/deposition.h"
#include "platform/busy.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

constexpr const char* EMEP50 = "DATA\\EMEP_50";
constexpr const char* EUROPE = "DATA\\EUROPE";
constexpr int MaksObiektowWartosci = 5000000;

std::string rekord(const DbfTable& t, int r) {
  return TekstLub(2191, "tabela %1, rekord %2", {t.file().string(), std::to_string(r)});
}

void wymagajRekordow(const DbfTable& t, int n) {
  if (t.recordCount() < n)
    throw Blad(TekstLub(2192, "Tabela %1 ma %2 rekordów, a potrzeba co najmniej %3.",
                        {t.file().string(), std::to_string(t.recordCount()), std::to_string(n)}));
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return u;
}

bool zawiera(std::string_view s, std::string_view t) { return upper(s).find(upper(t)) != std::string::npos; }

// Shares a rest emission over the objects that qualify. The divisor is the
// documented one (Polish cells minus 10, objects of EUROPE minus 10, as a
// 16-bit integer); where that is zero or negative the rest goes evenly to the
// qualifying objects themselves, so no emission is lost or made infinite.
double udzialReszty(double reszta, int dzielnik, int kwalifikujace) {
  const int16_t d = static_cast<int16_t>(dzielnik);
  if (d > 0) return reszta / d;
  return kwalifikujace > 0 ? reszta / kwalifikujace : 0.0;
}

}  // namespace

int PrzygotujWarstwe(TMapsObj& mapa, std::string_view nazwa, bool zRekordami) {
  const int s = mapa.ZnajdzWarstwe(nazwa);
  if (s <= 0) return 0;
  if (mapa.IleObiektow(s) > MaksObiektowWartosci)
    throw Blad(TekstLub(2193, "Warstwa %1 ma więcej niż 5000000 obiektów.", {nazwa}));
  mapa.ZwolnijWartosci(s);
  mapa.PrzydzielWartosci(s, zRekordami);
  return s;
}

void InitTabOfValEMIS(TMapyOkna& mapy, std::span<const int32_t> idEmis, const fs::path& tabelaEmisji, int rodzajSce,
                      TTabOfEmisGmin& emisjaGmin) {
  const int g = mapy[1].ZnajdzWarstwe(EMEP50);
  if (g <= 0) throw Blad(TekstLub(2194, "Brak mapy %1 dla map emisji.", {nazwaPliku("DATA\\EMEP_50.MDL")}));
  const int n = mapy[1].IleObiektow(g);
  if (int(idEmis.size()) < n + 1)
    throw Blad(TekstLub(2195, "Tabela %1 ma mniej rekordów (%2) niż mapa %3 komórek (%4).",
                        {nazwaPliku("DATA\\TAB_EMIS.DBF"), std::to_string(idEmis.size()),
                         nazwaPliku("DATA\\EMEP_50.MDL"), std::to_string(n)}));

  // Scratch: values of kinds 1..3 and emitter numbers.
  std::vector<double> v[3];
  for (auto& x : v) x.assign(size_t(n), 0.0);
  std::vector<int32_t> id(size_t(n), 0);
  int c = 0;
  for (int i = 1; i <= n; ++i) {
    const int32_t e = idEmis[size_t(i)];
    id[size_t(i - 1)] = e;
    if (e == NoDataInt) {
      for (auto& x : v) x[size_t(i - 1)] = NoDataValue;
    } else {
      ++c;
    }
  }
  TTabOfEmisGmin gminy;
  const bool siatkowy = rodzajSce == 0 || rodzajSce == 1;
  const bool gminny = rodzajSce == 2 || rodzajSce == 3;
  if (siatkowy || gminny) {
    Obliczenia busy;
    DbfTable t = DbfTable::open(tabelaEmisji);
    if (siatkowy) {
      wymagajRekordow(t, 11);
      const int fId = t.requireField("ID_PL"), fReg = t.requireField("ID_REG_PL");
      const int fp[3] = {t.requireField("P1"), t.requireField("P2"), t.requireField("P3")};
      for (int r = 1; r <= 10; ++r) {
        const long long d = t.readInt(r, fId);
        if (d < 1 || d > n)
          throw Blad(TekstLub(2196, "%1: %2 = %3 jest spoza mapy %4 (1..%5).",
                              {rekord(t, r), "ID_PL", std::to_string(d), nazwaPliku("DATA\\EMEP_50.MDL"),
                               std::to_string(n)}));
        const long long reg = t.readInt(r, fReg);
        if (reg < INT32_MIN || reg > INT32_MAX)
          throw Blad(TekstLub(2197, "%1: %2 jest spoza zakresu.", {rekord(t, r), "ID_REG_PL"}));
        id[size_t(d - 1)] = int32_t(reg);
        for (int k = 0; k < 3; ++k) v[k][size_t(d - 1)] = t.readDouble(r, fp[k]);
      }
      int kwal = 0;
      for (int i = 0; i < n; ++i)
        if (v[0][size_t(i)] != NoDataValue && id[size_t(i)] == 0) ++kwal;
      double reszta[3];
      for (int k = 0; k < 3; ++k) reszta[k] = udzialReszty(t.readDouble(11, fp[k]), c - 10, kwal);
      for (int i = 0; i < n; ++i) {
        if (v[0][size_t(i)] == NoDataValue || id[size_t(i)] != 0) continue;
        for (int k = 0; k < 3; ++k) v[k][size_t(i)] = reszta[k];
        KrokObliczen();
      }
    } else {
      wymagajRekordow(t, 1);
      const long long ile = t.readInt(1, t.requireField("ile_gmin"));
      if (ile < 0 || ile > t.recordCount())
        throw Blad(TekstLub(2198, "%1: ile_gmin = %2 jest spoza 0..%3 (liczby rekordów tabeli).",
                            {rekord(t, 1), std::to_string(ile), std::to_string(t.recordCount())}));
      const int fG = t.requireField("ID_GMINY"), fS = t.requireField("SO2"), fN = t.requireField("NOX"),
                fA = t.requireField("NH3");
      // The marks for calculation are optional: a table without OBLICZ
      // (written before the marks were saved) opens with none marked.
      const int fO = t.fieldIndex(PoleOblicz);
      gminy.resize(size_t(ile));
      for (int i = 0; i < int(ile); ++i) {
        auto& e = gminy[size_t(i)];
        const long long id = t.readInt(i + 1, fG);
        if (id < INT32_MIN || id > INT32_MAX)
          throw Blad(TekstLub(2199, "%1: pole %2 jest spoza zakresu liczb całkowitych.", {rekord(t, i + 1), "ID_GMINY"}));
        e.ID_GMINY = int32_t(id);
        // Negative emissions are refused when the scenario opens (SprawdzEmisje).
        e.SO2 = t.readDouble(i + 1, fS);
        e.NOX = t.readDouble(i + 1, fN);
        e.NH3 = t.readDouble(i + 1, fA);
        e.Oblicz = fO >= 0 && logicalTrue(t.readString(i + 1, fO));
        KrokObliczen();
      }
    }
  }

  // Commit.
  int s[3];
  s[0] = PrzygotujWarstwe(mapy[1], EMEP50, true);
  s[1] = PrzygotujWarstwe(mapy[2], EMEP50, false);
  s[2] = PrzygotujWarstwe(mapy[3], EMEP50, false);
  for (int k = 0; k < 3; ++k) {
    auto* w = mapy[size_t(k + 1)].Wartosci(s[k]);
    if (w) *w = std::move(v[k]);
  }
  auto& r = *mapy[1].Rekordy(s[0]);
  for (int i = 0; i < n; ++i) r[size_t(i)] = TRekordObiektu{id[size_t(i)], 0.0, 0.0};
  if (gminny) emisjaGmin = std::move(gminy);
}

void InitTabOfValEU(TMapyOkna& mapy, const fs::path& tabelaEmisji) {
  const int u = mapy[21].ZnajdzWarstwe(EUROPE);
  if (u <= 0) throw Blad(TekstLub(2200, "Brak mapy %1 dla map emisji europejskich.", {nazwaPliku("DATA\\EUROPE.MDL")}));
  const int n = mapy[21].IleObiektow(u);
  std::vector<double> v[3];
  for (auto& x : v) x.assign(size_t(n), 0.0);
  std::vector<int32_t> id(size_t(n), 0);

  DbfTable t = DbfTable::open(tabelaEmisji);
  wymagajRekordow(t, 11);
  const int fId = t.requireField("ID_EU"), fReg = t.requireField("ID_REG_EU");
  const int fe[3] = {t.requireField("EU_SO2"), t.requireField("EU_NOX"), t.requireField("EU_NH3")};
  for (int r = 1; r <= 10; ++r) {
    const long long d = t.readInt(r, fId);
    if (d < 1 || d > n || d > INT16_MAX)
      throw Blad(TekstLub(2196, "%1: %2 = %3 jest spoza mapy %4 (1..%5).",
                          {rekord(t, r), "ID_EU", std::to_string(d), nazwaPliku("DATA\\EUROPE.MDL"), std::to_string(n)}));
    const long long reg = t.readInt(r, fReg);
    if (reg < INT32_MIN || reg > INT32_MAX)
      throw Blad(TekstLub(2197, "%1: %2 jest spoza zakresu.", {rekord(t, r), "ID_REG_EU"}));
    id[size_t(d - 1)] = int32_t(reg);
    for (int k = 0; k < 3; ++k) v[k][size_t(d - 1)] = t.readDouble(r, fe[k]);
  }
  // Poland (object 40) must be the European emitter "Polska", which never
  // contributes: under any other emitter the Polish total, which object 40
  // receives from the Polish cells, would be counted a second time.
  if (n >= ObiektPolskiEU && id[size_t(ObiektPolskiEU - 1)] != EmitorPolskaEU)
    throw Blad(TekstLub(2201, "Tabela %1 (pola ID_EU, ID_REG_EU rekordów 1..10): %2",
                        {t.file().string(), BladEmitoraPolski(id[size_t(ObiektPolskiEU - 1)])}));
  int kwal = 0;
  for (int i = 0; i < n; ++i)
    if (id[size_t(i)] == 0) ++kwal;
  double reszta[3];
  for (int k = 0; k < 3; ++k) reszta[k] = udzialReszty(t.readDouble(11, fe[k]), n - 10, kwal);
  for (int i = 0; i < n; ++i)
    if (id[size_t(i)] == 0)
      for (int k = 0; k < 3; ++k) v[k][size_t(i)] = reszta[k];

  for (int k = 0; k < 3; ++k) {
    const int s = PrzygotujWarstwe(mapy[size_t(21 + k)], EUROPE, k == 0);
    mapy[size_t(21 + k)].UstawTryb(s, 1);
    *mapy[size_t(21 + k)].Wartosci(s) = std::move(v[k]);
    if (k == 0) {
      auto& r = *mapy[21].Rekordy(s);
      for (int i = 0; i < n; ++i) r[size_t(i)] = TRekordObiektu{id[size_t(i)], 0.0, 0.0};
    }
  }
}

namespace {

// Rekordy of a grid layer from its table: ID from the field (or the record
// number when idPole is null), X/Y from EMEP_X/EMEP_Y.
std::vector<TRekordObiektu> rekordySiatki(const fs::path& plik, int n, const char* idPole) {
  DbfTable t = DbfTable::open(plik);
  wymagajRekordow(t, n);
  const int fx = t.requireField("EMEP_X"), fy = t.requireField("EMEP_Y");
  const int fid = idPole ? t.requireField(idPole) : -1;
  std::vector<TRekordObiektu> r(static_cast<size_t>(n));
  for (int e = 1; e <= n; ++e) {
    long long id = e;
    if (fid >= 0) {
      id = t.readInt(e, fid);
      if (id < INT32_MIN || id > INT32_MAX) throw Blad(TekstLub(2202, "%1: pole ID jest spoza zakresu.", {rekord(t, e)}));
    }
    r[size_t(e - 1)] = TRekordObiektu{int32_t(id), double(t.readInt(e, fx)), double(t.readInt(e, fy))};
  }
  return r;
}

}  // namespace

int SiatkaDep(const TMapsObj& mapa5) {
  if (mapa5.ZnajdzWarstwe("EMEP_10") > 0) return 10;
  if (mapa5.ZnajdzWarstwe("EMEP_50") > 0) return 50;
  if (mapa5.ZnajdzWarstwe("EMEP_150") > 0) return 150;
  return 0;
}

int InitTabOfValSiatka(TMapyOkna& mapy, int pierwszy, const fs::path& tabelaSiatki) {
  const std::string nazwa = "DATA\\EMEP_" + std::to_string(SiatkaDep(mapy[5]));
  const int s0 = mapy[size_t(pierwszy)].ZnajdzWarstwe(nazwa);
  if (s0 <= 0) return 0;
  std::vector<TRekordObiektu> r = rekordySiatki(tabelaSiatki, mapy[size_t(pierwszy)].IleObiektow(s0), nullptr);
  const int s = PrzygotujWarstwe(mapy[size_t(pierwszy)], nazwa, true);
  *mapy[size_t(pierwszy)].Rekordy(s) = std::move(r);
  for (int k = pierwszy + 1; k <= pierwszy + 3; ++k) PrzygotujWarstwe(mapy[size_t(k)], nazwa, false);
  return s;
}

int InitTabOfValCL(TMapyOkna& mapy, const std::string& siatkaCL, const fs::path& tabelaSiatki) {
  const int s0 = mapy[9].ZnajdzWarstwe(siatkaCL);
  if (s0 <= 0) throw Blad(TekstLub(2203, "Brak warstwy %1 na mapach ładunków krytycznych.", {siatkaCL}));
  std::vector<TRekordObiektu> r;
  if (zawiera(siatkaCL, "EMEP_01") || zawiera(siatkaCL, "EMEP_50")) {
    DbfTable t = DbfTable::open(tabelaSiatki);
    const int n = std::min(t.recordCount(), mapy[9].IleObiektow(s0));
    t.close();
    r = rekordySiatki(tabelaSiatki, n, "ID");
  }
  const int s = PrzygotujWarstwe(mapy[9], siatkaCL, true);
  auto& rr = *mapy[9].Rekordy(s);
  for (size_t i = 0; i < r.size() && i < rr.size(); ++i) rr[i] = r[i];
  for (int k : {10, 11, 12, 25}) PrzygotujWarstwe(mapy[size_t(k)], siatkaCL, false);
  return s;
}

void InitTabOfValEX(TMapyOkna& mapy, const std::string& siatkaCL) {
  const int s9 = mapy[9].ZnajdzWarstwe(siatkaCL);
  const std::vector<TRekordObiektu>* r9 = s9 > 0 ? mapy[9].Rekordy(s9) : nullptr;
  for (int k = 13; k <= 18; ++k) {
    const bool zRek = k == 13 || k == 17;
    const int s = PrzygotujWarstwe(mapy[size_t(k)], siatkaCL, zRek);
    if (zRek && s > 0 && r9) {
      auto& r = *mapy[size_t(k)].Rekordy(s);
      for (size_t i = 0; i < r.size() && i < r9->size(); ++i) r[i] = (*r9)[i];
    }
  }
}

std::array<bool, 4> PrzeliczJednostke(TMapyOkna& mapy, int jednostka, const std::string& mapaDep) {
  std::array<bool, 4> zm{};
  for (int k = 5; k <= 8; ++k) {
    TMapsObj& m = mapy[size_t(k)];
    if (m.Jednostka == jednostka) continue;
    const int s = m.ZnajdzWarstwe(mapaDep);
    std::vector<double>* v = s > 0 ? m.Wartosci(s) : nullptr;
    const double f = MnoznikJednostki(k, jednostka);
    if (v)
      for (double& x : *v)
        if (x != NoDataValue) x *= f;
    m.Jednostka = uint8_t(jednostka);
    zm[size_t(k - 5)] = true;
  }
  return zm;
}

}  // namespace tervo
