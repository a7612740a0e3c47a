#include "model/critical_loads.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>

#include <sys/stat.h>

#include "platform/busy.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr const char* NazwaEmep01 = "DATA\\EMEP_01.DBF";
constexpr int TekstJednostkiSumy = 141;
constexpr const char* FormatSumy = "### ### ### ### ##0";


std::string tekstRekordu(const std::filesystem::path& plik, int rekord) {
  return TekstLub(2140, "%1, rekord %2", {plik.string(), std::to_string(rekord)});
}

std::string opisBledu(TBladCL b) {
  switch (b) {
    case TBladCL::UjemnyPrzeplyw:
      return TekstLub(2141, "przepływ wody PS_HA_M3 jest ujemny (logarytm nieokreślony)");
    case TBladCL::ALleNiedodatnie:
      return TekstLub(2142, "wymywanie glinu ALle / KGIBB nie jest dodatnie (%1)",
                      {TekstLub(2143, "logarytm nieokreślony") + "; " +
                       TekstLub(2144, "BCW_T + BCDEP_89 równe pobraniu BC albo PS_HA_M3 = 0")});
    case TBladCL::BcAlZero:
      return TekstLub(2145, "Bc/Al równe 0 (dzielenie przez zero)");
    case TBladCL::FdeJeden:
      return TekstLub(2146, "FDE równe 1 (dzielenie przez zero)");
    case TBladCL::Brak:
      break;
  }
  return {};
}

// Rounded to the nearest integer, halves to even (nearbyint in the default
// rounding mode, which the program never changes); false when the value is
// not finite or does not fit a 32-bit integer.
bool zaokraglij(double x, int32_t& wynik) {
  // Below 2^52 adding 2^52 rounds to a whole number as nearbyint does
  // (halves to even); written out, since the library call costs more than
  // the whole formula of a cell.
  constexpr double Granica = 4503599627370496.0;  // 2^52
  const double a = std::fabs(x);
  const double r = a < Granica ? std::copysign((a + Granica) - Granica, x) : x;
  if (!std::isfinite(r) || r < double(INT32_MIN) || r > double(INT32_MAX)) return false;
  wynik = int32_t(r);
  return true;
}

// The SiatkaCL layer of kind k with its values, or Blad.
int warstwaCL(const TMapyOkna& mapy, int k, const std::string& siatkaCL) {
  const int L = mapy[k].ZnajdzWarstwe(siatkaCL);
  const auto* v = mapy[k].Wartosci(L);
  if (L == 0 || v == nullptr)
    throw Blad(TekstLub(2147, "Mapa %1: brak warstwy %2 z wartościami ładunków krytycznych.", {std::to_string(k), siatkaCL}));
  if (int(v->size()) != mapy[k].IleObiektow(L))
    throw Blad(TekstLub(2148, "Mapa %1: tablica wartości warstwy %2 nie odpowiada liczbie obiektów mapy.",
                        {std::to_string(k), siatkaCL}));
  return L;
}

void sprawdzRozmiarWarstwy(const TMapyOkna& mapy, int k, int L, bool siatka50, const TTabOfCL& tabOfCL,
                           const std::string& siatkaCL) {
  const int n = mapy[k].IleObiektow(L);
  if (siatka50 && n > LiczbaReceptorow)
    throw Blad(TekstLub(2149, "Mapa %1: warstwa %2 ma %3 obiektów, więcej niż %4 komórek 50 km.",
                        {std::to_string(k), siatkaCL, std::to_string(n), std::to_string(LiczbaReceptorow)}));
  if (!siatka50 && n > int(tabOfCL.size()) - 1)
    throw Blad(TekstLub(2150, "Mapa %1: warstwa %2 ma %3 obiektów, więcej niż tablica ładunków krytycznych (%4).",
                        {std::to_string(k), siatkaCL, std::to_string(n),
                         std::to_string(std::max<int>(0, int(tabOfCL.size()) - 1))}));
}

// Fills layer L of kind k (checked beforehand); the scratch vector holds the
// values of one 50 km cell while they are ordered.
TSumaCL wypelnijWarstwe(TMapyOkna& mapy, int k, int L, const TTabOfCL& tabOfCL, const TGrupy50& grupy,
                        bool siatka50, int percentyl, std::vector<int32_t>& robocze) {
  const int c = KolumnaCL(k);
  std::vector<double>& V = *mapy[k].Wartosci(L);
  const int n = int(V.size());
  double suma = 0;
  if (siatka50) {
    std::fill(V.begin(), V.end(), NoDataValue);
    for (int g = 1; g <= n; ++g) {
      robocze.clear();
      for (int32_t j = grupy.Poczatek[g]; j < grupy.Poczatek[g + 1]; ++j) {
        const int32_t x = tabOfCL[size_t(grupy.Komorki[size_t(j)])].v[size_t(c)];
        // Rows that CL_INPUT does not name have no data and take no part.
        if (x != NoDataInt) robocze.push_back(x);
      }
      const int m = int(robocze.size());
      if (m == 0) continue;
      const int poz = PozycjaPercentyla(m, percentyl);
      std::nth_element(robocze.begin(), robocze.begin() + (poz - 1), robocze.end());
      V[size_t(g - 1)] = double(robocze[size_t(poz - 1)]);
      suma += V[size_t(g - 1)];
    }
  } else {
    // Whole numbers: every partial sum is exact as a double (below 2^53), so
    // adding them as integers gives the same sum without a chain of
    // floating-point additions.
    int64_t calkowita = 0;
    for (int i = 1; i <= n; ++i) {
      const int32_t x = tabOfCL[size_t(i)].v[size_t(c)];
      const bool jest = x != NoDataInt;  // rows without data stay NoDataValue, add nothing
      V[size_t(i - 1)] = jest ? double(x) : NoDataValue;
      calkowita += jest ? x : 0;
    }
    suma = double(calkowita);
  }
  mapy[k].UstawTryb(L, 1);
  TSumaCL wynik;
  wynik.Suma = suma;
  if (k != 25) wynik.Tekst = FormatFloat(FormatSumy, suma / 10000) + " " + Tekst(TekstJednostkiSumy);
  return wynik;
}

// The columns of CL_INPUT as read, kept for the file's identity (path,
// inode, size, times): the table is reference data, and every change
// of the percentile or the grid recalculates from it, so it is parsed once
// and again only when the file changes. Columns are read when first needed,
// so a field the calculation does not use is neither required nor parsed.
enum class KolumnaCL_INPUT { ID, BCW_T, BCDEP_89, PS_HA_M3, NI, FDE, BC_AL, BCU, NU, GAT, NLE, Ile };
constexpr std::array<const char*, size_t(KolumnaCL_INPUT::Ile)> NazwyKolumnCL{
    "ID", "BCW_T", "BCDEP_89", "PS_HA_M3", "NI", "FDE", "BC_AL", "BCU", "NU", "GAT", "NLE"};

// Identity of a file: a table rewritten through a temporary file and a
// rename gets a new inode; an edit in place changes size or times.
struct TTozsamoscPliku {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t rozmiar = 0;
  long long mtime = 0, ctime = 0;
  friend bool operator==(const TTozsamoscPliku&, const TTozsamoscPliku&) = default;
};

bool tozsamosc(const std::filesystem::path& plik, TTozsamoscPliku& t) {
  struct stat st {};
  if (::stat(plik.c_str(), &st) != 0) return false;
  t.dev = st.st_dev;
  t.ino = st.st_ino;
  t.rozmiar = st.st_size;
  t.mtime = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  t.ctime = (long long)st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
  return true;
}

struct TKolumnyClInput {
  std::filesystem::path plik;
  TTozsamoscPliku plikId;
  int ileRekordow = 0;
  std::array<bool, size_t(KolumnaCL_INPUT::Ile)> wczytana{};
  std::array<std::vector<double>, size_t(KolumnaCL_INPUT::Ile)> kolumny{};
  std::vector<double> wspQ;  // WspolczynnikQ of PS_HA_M3, record by record
};

// One column to read: its field, whether it is read as an integer, and
// where record r goes (cel[r - 1]).
struct TDoOdczytu {
  double* cel;
  int pole;
  bool calkowita;
};

void czytajRekordy(const DbfTable& t, const std::vector<TDoOdczytu>& kolumny, int od, int doRek) {
  // Record by record, each in the order of its fields, so a record's bytes
  // come from memory once and a fault names the first bad field of it.
  for (int r = od; r <= doRek; ++r)
    for (const TDoOdczytu& k : kolumny)
      k.cel[r - 1] = k.calkowita ? double(t.readInt(r, k.pole)) : t.readDouble(r, k.pole);
}

const TKolumnyClInput& KolumnyClInput(const std::filesystem::path& plik, const std::vector<KolumnaCL_INPUT>& potrzebne) {
  static TKolumnyClInput pamiec;
  TTozsamoscPliku id;
  const bool jest = tozsamosc(plik, id);
  const bool teSame = jest && pamiec.plik == plik && pamiec.plikId == id;
  bool brakuje = !teSame;
  for (KolumnaCL_INPUT c : potrzebne) brakuje = brakuje || !pamiec.wczytana[size_t(c)];
  if (!brakuje) return pamiec;

  // Read into a copy, so a fault leaves the kept columns as they were.
  TKolumnyClInput nowa;
  if (teSame) nowa = pamiec;
  DbfTable t = DbfTable::open(plik);
  nowa.plik = plik;
  nowa.plikId = id;
  nowa.ileRekordow = t.recordCount();
  std::array<int, size_t(KolumnaCL_INPUT::Ile)> pole{};
  for (KolumnaCL_INPUT c : potrzebne) pole[size_t(c)] = t.requireField(NazwyKolumnCL[size_t(c)]);
  const int n = nowa.ileRekordow;
  // The columns still to read, each with its field and its kind of number.
  std::vector<TDoOdczytu> doOdczytu;
  for (KolumnaCL_INPUT c : potrzebne) {
    const size_t i = size_t(c);
    if (nowa.wczytana[i]) continue;
    nowa.wczytana[i] = true;
    std::vector<double>& v = nowa.kolumny[i];
    v.resize(size_t(n));
    doOdczytu.push_back({v.data(), pole[i], c == KolumnaCL_INPUT::ID || c == KolumnaCL_INPUT::GAT});
  }
  // Column by column in one tight pass each; a fault is then looked for
  // record by record, so the message names the first bad field of the first
  // bad record (czytajRekordy throws it).
  std::vector<DbfTable::NumberColumn> kolumny;
  for (const TDoOdczytu& k : doOdczytu) kolumny.push_back({k.pole, k.cel, k.calkowita});
  try {
    t.readNumberColumns(kolumny);
  } catch (const Blad&) {
    czytajRekordy(t, doOdczytu, 1, n);
    throw;
  }
  if (nowa.wspQ.empty() && nowa.wczytana[size_t(KolumnaCL_INPUT::PS_HA_M3)]) {
    const std::vector<double>& Q = nowa.kolumny[size_t(KolumnaCL_INPUT::PS_HA_M3)];
    nowa.wspQ.resize(Q.size());
    for (size_t r = 0; r < Q.size(); ++r) nowa.wspQ[r] = WspolczynnikQ(Q[r]);
  }
  pamiec = std::move(nowa);
  return pamiec;
}

void sprawdzPercentyl(const TWejscieCL& we) {
  if (SiatkaCL50(we.SiatkaCL) && (we.Percentyl < 1 || we.Percentyl > 100))
    throw Blad(TekstLub(2151, "Percentyl %1 poza zakresem 1..100.", {std::to_string(we.Percentyl)}));
}

}  // namespace

bool SiatkaCL50(std::string_view siatkaCL) {
  static constexpr std::string_view wzor = "EMEP_50";
  if (siatkaCL.size() < wzor.size()) return false;
  for (size_t i = 0; i + wzor.size() <= siatkaCL.size(); ++i) {
    bool rowne = true;
    for (size_t j = 0; j < wzor.size() && rowne; ++j) {
      char ch = siatkaCL[i + j];
      if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
      rowne = ch == wzor[j];
    }
    if (rowne) return true;
  }
  return false;
}

int KolumnaCL(int k) {
  switch (k) {
    case 9: return 0;
    case 10: return 1;
    case 11: return 2;
    case 12: return 3;
    case 25: return 4;
    default: return -1;
  }
}

int PozycjaPercentyla(int m, int percentyl) {
  const long long iloczyn = (long long)m * percentyl;  // x = m·P, P = percentyl / 100
  long long k = iloczyn / 100;
  if (k == 0) k = 1;
  if (iloczyn % 100 != 0) k += 1;
  if (k > m) k = m;
  if (k < 1) k = 1;
  return int(k);
}

TGrupy50 GrupujKomorki(TabID50 tabOfID50) {
  TGrupy50 g;
  std::array<int32_t, LiczbaReceptorow + 2> ile{};
  for (int r = 1; r <= LiczbaKomorek1x1; ++r) {
    const int32_t v = size_t(r) < tabOfID50.size() ? tabOfID50[size_t(r)] : 0;
    if (v < 1 || v > LiczbaReceptorow)
      throw Blad(TekstLub(2152, "%1, rekord %2: pole ID_50 = %3 poza zakresem 1..%4",
                          {NazwaEmep01, std::to_string(r), std::to_string(v), std::to_string(LiczbaReceptorow)}) +
                 (v == 0 ? TekstLub(2153, " (tabela ma mniej niż %1 rekordów?)", {std::to_string(LiczbaKomorek1x1)}) : ""));
    if (++ile[size_t(v)] > MaksKomorekW50)
      throw Blad(TekstLub(2154, "%1, rekord %2: komórka 50 km %3 zawiera więcej niż %4 komórek 1 km.",
                          {NazwaEmep01, std::to_string(r), std::to_string(v), std::to_string(MaksKomorekW50)}));
  }
  g.Poczatek[1] = 0;
  for (int k = 1; k <= LiczbaReceptorow; ++k) g.Poczatek[size_t(k + 1)] = g.Poczatek[size_t(k)] + ile[size_t(k)];
  g.Komorki.resize(size_t(LiczbaKomorek1x1));
  std::array<int32_t, LiczbaReceptorow + 2> poz = g.Poczatek;
  for (int r = 1; r <= LiczbaKomorek1x1; ++r) g.Komorki[size_t(poz[size_t(tabOfID50[size_t(r)])]++)] = r;
  return g;
}

const TGrupy50& GrupyKomorek(TabID50 tabOfID50) {
  struct Pamiec {
    std::vector<int32_t> tabela;
    std::shared_ptr<const TGrupy50> grupy;
  };
  static std::mutex m;
  static Pamiec p;
  thread_local std::shared_ptr<const TGrupy50> uzywane;  // keeps the grouping a caller holds alive
  const size_t n = std::min(tabOfID50.size(), size_t(LiczbaKomorek1x1) + 1);
  const std::lock_guard<std::mutex> l(m);
  if (!p.grupy || p.tabela.size() != n || !std::equal(p.tabela.begin(), p.tabela.end(), tabOfID50.begin())) {
    auto g = std::make_shared<const TGrupy50>(GrupujKomorki(tabOfID50));
    p.tabela.assign(tabOfID50.begin(), tabOfID50.begin() + std::ptrdiff_t(n));
    p.grupy = std::move(g);
  }
  uzywane = p.grupy;
  return *uzywane;
}

double WspolczynnikQ(double Q) {
  if (Q == 0) Q = 1e-7;
  if (Q < 0) return -1;
  return std::exp(std::log(Q) * 2.0 / 3.0);
}

TBladCL ObliczLadunekKomorki(const TDaneGlebyCL& d, TLadunkiKomorki& w) {
  double ALle;
  if (d.BCw + d.BCdep >= d.BCu) {
    if (d.BcAl == 0) return TBladCL::BcAlZero;
    ALle = 1.5 * (d.BCw + d.BCdep - d.BCu) / d.BcAl;
  } else {
    ALle = d.Q * 0.015;  // Q as read, before the zero guard below
  }
  if (d.Q < 0) return TBladCL::UjemnyPrzeplyw;
  const double iloraz = ALle / d.KGIBB;
  if (!(iloraz > 0) || !std::isfinite(iloraz)) return TBladCL::ALleNiedodatnie;
  const double wspQ = d.WspQ >= 0 ? d.WspQ : WspolczynnikQ(d.Q);
  const double ANCle = -(ALle + wspQ * std::exp(std::log(iloraz) * 1.0 / 3.0));
  const double A = d.BCw - ANCle;
  w.CLmaxS = (d.BCw + d.BCdep - d.BCu >= 0) ? A + d.BCdep - d.BCu : A;
  if (1 - d.fde == 0) return TBladCL::FdeJeden;
  w.CLminN = d.Nu + d.Ni;
  w.CLmaxN = w.CLminN + w.CLmaxS / (1 - d.fde);
  w.CLnutN = d.Nu + d.Ni + 25 / (1 - d.fde);
  return TBladCL::Brak;
}

void PrzeliczClInput(TTabOfCL& tabOfCL, std::vector<double>& bcDepVSD, const TParametryCL& p,
                     const std::filesystem::path& plik) {
  Obliczenia busy;
  const bool zTabeli = p.ParametryCL;
  // The fields in the order of the record. BC_AL is read (a value that is
  // not a number ends the calculation) but not used.
  std::vector<KolumnaCL_INPUT> potrzebne{KolumnaCL_INPUT::ID,       KolumnaCL_INPUT::BCW_T, KolumnaCL_INPUT::BCDEP_89,
                                        KolumnaCL_INPUT::PS_HA_M3, KolumnaCL_INPUT::NI,    KolumnaCL_INPUT::FDE,
                                        KolumnaCL_INPUT::BC_AL};
  if (zTabeli) {
    potrzebne.push_back(KolumnaCL_INPUT::GAT);
  } else {
    potrzebne.push_back(KolumnaCL_INPUT::BCU);
    potrzebne.push_back(KolumnaCL_INPUT::NU);
  }
  potrzebne.push_back(KolumnaCL_INPUT::NLE);
  const TKolumnyClInput& k = KolumnyClInput(plik, potrzebne);
  const auto kol = [&](KolumnaCL_INPUT c) -> const std::vector<double>& { return k.kolumny[size_t(c)]; };
  const std::vector<double>&ID = kol(KolumnaCL_INPUT::ID), &BCW = kol(KolumnaCL_INPUT::BCW_T),
                     &BCDEP = kol(KolumnaCL_INPUT::BCDEP_89), &Q = kol(KolumnaCL_INPUT::PS_HA_M3),
                     &NI = kol(KolumnaCL_INPUT::NI), &FDE = kol(KolumnaCL_INPUT::FDE), &NLE = kol(KolumnaCL_INPUT::NLE),
                     &GAT = kol(KolumnaCL_INPUT::GAT), &BCU = kol(KolumnaCL_INPUT::BCU), &NU = kol(KolumnaCL_INPUT::NU);

  TParametryLiczbowe liczby;
  const int ileRek = k.ileRekordow;
  if (zTabeli) liczby = OdczytajParametry(p);

  TTabOfCL nowa(size_t(MaksKomorekCL) + 1);
  for (auto& w : nowa) w.v.fill(NoDataInt);
  std::vector<double> bc = bcDepVSD;
  if (bc.size() < size_t(RozmiarBCdepVSD)) bc.resize(size_t(RozmiarBCdepVSD), 0.0);

  for (int r = 1; r <= ileRek; ++r) {
    const size_t x = size_t(r - 1);
    const double id = ID[x];
    if (!(id >= 1 && id <= MaksKomorekCL))
      throw Blad(TekstLub(2155, "%1: pole ID = %2 poza zakresem 1..%3.",
                          {tekstRekordu(plik, r), LiczbaNaTekst(id, 0), std::to_string(MaksKomorekCL)}));
    TDaneGlebyCL d;
    d.BCw = BCW[x];
    d.BCdep = BCDEP[x];
    d.Q = Q[x];
    d.WspQ = k.wspQ[x];
    d.Ni = NI[x];
    d.fde = FDE[x];
    if (zTabeli) {
      const long long gat = (long long)GAT[x];
      const long long w = gat - (PierwszyKodGAT - 1);
      // Codes 99 and 106..255 lead to the heading row or an empty row.
      if (w < 1 || w >= WierszeParametrow)
        throw Blad(TekstLub(2156, "%1: pole GAT = %2 nie jest kodem drzewostanu tabeli parametrów (100..105).",
                            {tekstRekordu(plik, r), std::to_string(gat)}));
      const auto& gatunek = liczby.Wiersze[size_t(w)];
      if (!gatunek) {
        int zla = 1;
        while (zla < 4 && parseDouble(p.Komorki[size_t(w)][size_t(zla)])) ++zla;
        throw Blad(BladKomorkiParametrow(p, int(w), zla) + " (" + tekstRekordu(plik, r) + ", GAT " +
                   std::to_string(gat) + ")");
      }
      // KGIBB is read after the row's cells, so a bad row is reported first.
      if (!liczby.KGIBB) throw Blad(BladKGIBB(p) + " (" + tekstRekordu(plik, r) + ")");
      d.BCu = gatunek->Przyrost * gatunek->ZawartoscBC;
      d.Nu = gatunek->Przyrost * gatunek->ZawartoscN;
      d.BcAl = gatunek->BcAl;
      d.KGIBB = *liczby.KGIBB;
    } else {
      d.BCu = BCU[x];
      d.Nu = NU[x];
      d.BcAl = 1.0;
      d.KGIBB = 300.0;
    }

    TLadunkiKomorki cl;
    const TBladCL b = ObliczLadunekKomorki(d, cl);
    const int idc = int(id);
    if (b != TBladCL::Brak) throw Blad(tekstRekordu(plik, r) + " (ID " + std::to_string(idc) + "): " + opisBledu(b) + ".");
    TRecCL& wiersz = nowa[size_t(idc)];
    const std::array<double, 5> wartosci{cl.CLmaxS, cl.CLminN, cl.CLmaxN, cl.CLnutN, NLE[x]};
    static constexpr std::array<const char*, 5> nazwy{"CLmax(S)", "CLmin(N)", "CLmax(N)", "CLnut(N)", "NLE"};
    for (size_t c = 0; c < 5; ++c)
      if (!zaokraglij(wartosci[c], wiersz.v[c]))
        throw Blad(TekstLub(2157, "%1 (ID %2): wartość %3 poza zakresem liczb całkowitych.",
                            {tekstRekordu(plik, r), std::to_string(idc), nazwy[c]}));
    if (size_t(idc) >= bc.size()) bc.resize(size_t(idc) + 1, 0.0);
    bc[size_t(idc)] = d.BCdep;
    KrokObliczen();
  }
  tabOfCL.swap(nowa);
  bcDepVSD.swap(bc);
}

TSumaCL PrzeliczCL(TMapyOkna& mapy, int k, const TTabOfCL& tabOfCL, TabID50 tabOfID50, const TWejscieCL& we) {
  if (KolumnaCL(k) < 0) throw Blad(TekstLub(2158, "Mapa %1 nie jest mapą ładunków krytycznych.", {std::to_string(k)}));
  sprawdzPercentyl(we);
  const bool siatka50 = SiatkaCL50(we.SiatkaCL);
  const int L = warstwaCL(mapy, k, we.SiatkaCL);
  sprawdzRozmiarWarstwy(mapy, k, L, siatka50, tabOfCL, we.SiatkaCL);
  const TGrupy50& grupy = GrupyKomorek(tabOfID50);
  if (siatka50 && tabOfCL.size() < size_t(LiczbaKomorek1x1) + 1)
    throw Blad(TekstLub(2159, "Tablica ładunków krytycznych ma mniej niż %1 komórek.", {std::to_string(LiczbaKomorek1x1)}));
  std::vector<int32_t> robocze;
  robocze.reserve(size_t(MaksKomorekW50));
  return wypelnijWarstwe(mapy, k, L, tabOfCL, grupy, siatka50, we.Percentyl, robocze);
}

TWynikCL PrzeliczLadunki(TMapyOkna& mapy, TTabOfCL& tabOfCL, std::vector<double>& bcDepVSD, const TParametryCL& p,
                         TabID50 tabOfID50, const TWejscieCL& we, const std::filesystem::path& clInput) {
  Obliczenia busy;
  TWynikCL wynik;
  sprawdzPercentyl(we);
  const bool siatka50 = SiatkaCL50(we.SiatkaCL);
  // Layers and cell links first, so nothing is read in vain and nothing
  // changes when one of them is wrong.
  for (size_t i = 0; i < wynik.Rodzaje.size(); ++i) wynik.Warstwy[i] = warstwaCL(mapy, wynik.Rodzaje[i], we.SiatkaCL);
  const TGrupy50& grupy = GrupyKomorek(tabOfID50);

  TTabOfCL nowa;
  std::vector<double> bc = bcDepVSD;  // elements the table does not name keep their values
  PrzeliczClInput(nowa, bc, p, clInput);
  for (size_t i = 0; i < wynik.Rodzaje.size(); ++i)
    sprawdzRozmiarWarstwy(mapy, wynik.Rodzaje[i], wynik.Warstwy[i], siatka50, nowa, we.SiatkaCL);

  tabOfCL.swap(nowa);
  bcDepVSD.swap(bc);
  std::vector<int32_t> robocze;
  robocze.reserve(size_t(MaksKomorekW50));
  for (size_t i = 0; i < wynik.Rodzaje.size(); ++i) {
    const TSumaCL s =
        wypelnijWarstwe(mapy, wynik.Rodzaje[i], wynik.Warstwy[i], tabOfCL, grupy, siatka50, we.Percentyl, robocze);
    if (i < wynik.Sumy.size()) wynik.Sumy[i] = s;
  }
  return wynik;
}

}  // namespace tervo
