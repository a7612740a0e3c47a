#include "model/warianty_emisji.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "model/exceedances.h"
#include "model/stat_dep.h"
#include "platform/error.h"

namespace tervo {

namespace {

constexpr double UdzialMasy[3] = {UdzialS, UdzialNOx, UdzialNH3};
constexpr int KomorkaResztyPolski = 5;  // the 50 km object the rest of Poland goes to

std::string wiersz(const std::string& plik, int w) { return plik + ", wiersz " + std::to_string(w) + ": "; }

}  // namespace

TCeleWariantow::TCeleWariantow(bool gminny, const TTabOfEmisGmin& gminy, const TTabOfEmitor& tabOfEmitor,
                               std::span<const int32_t> emitorKomorki, std::vector<int32_t> wojewodztwa)
    : gminny_(gminny), wojewodztwa_(std::move(wojewodztwa)) {
  if (gminy.size() > tabOfEmitor.size())
    throw Blad("Tabela " + std::string(PlikTabEmis) + " ma mniej rekordów niż scenariusz gmin.");
  // The Polish emitter of each municipality: that of its cell; the rest of
  // Poland lies in object 5, whatever its own cell.
  const auto emitor = [&](int k) {
    return k >= 1 && size_t(k) <= emitorKomorki.size() ? emitorKomorki[size_t(k - 1)] : -1;
  };
  for (size_t m = 0; m < gminy.size(); ++m) {
    idGminy_.push_back(gminy[m].ID_GMINY);
    idWojewodztwa_.push_back(tabOfEmitor[m].ID_WOJEW);
    emitorGminy_.push_back(emitor(m == 0 ? KomorkaResztyPolski : tabOfEmitor[m].ID_EMEP50));
  }
}

void TCeleWariantow::Sprawdz(const TWariant& w, const std::string& plik) const {
  for (const TZmianaWariantu& z : w.zmiany) {
    const std::string p = wiersz(plik, z.wiersz);
    switch (z.cel) {
      case CelWariantu::EU:
        if (z.id < 0 || z.id > 10 || z.id == EmitorPolskaEU)
          throw Blad(p + "nieznany emitor europejski EU:" + std::to_string(z.id) +
                     " (0..10 bez 4, Polski, która jako emitor europejski nie wnosi depozycji).");
        break;
      case CelWariantu::PL:
        if (z.id < 0 || z.id > 10) throw Blad(p + "nieznany emitor krajowy PL:" + std::to_string(z.id) + " (0..10).");
        break;
      case CelWariantu::Woj:
        if (!gminny_) throw Blad(p + "WOJ:" + std::to_string(z.id) + " dotyczy tylko scenariuszy gminnych.");
        if (std::find(wojewodztwa_.begin(), wojewodztwa_.end(), z.id) == wojewodztwa_.end())
          throw Blad(p + "nie ma województwa o ID " + std::to_string(z.id) + " w DATA\\WOJEW.DBF.");
        break;
      case CelWariantu::Gmina: {
        if (!gminny_) throw Blad(p + "GMINA:" + std::to_string(z.id) + " dotyczy tylko scenariuszy gminnych.");
        bool jest = false;
        for (size_t m = 1; m < idGminy_.size() && !jest; ++m) jest = idGminy_[m] == z.id;
        if (!jest) throw Blad(p + "scenariusz nie ma gminy o ID_GMINY " + std::to_string(z.id) + ".");
        break;
      }
      case CelWariantu::Wszystko:
        break;
    }
  }
}

void TCeleWariantow::CzynnikiEmitorow(const TWariant& w, Czynniki& fEU, Czynniki& fPL) const {
  for (auto& f : fEU) f = {1, 1, 1};
  for (auto& f : fPL) f = {1, 1, 1};
  for (const TZmianaWariantu& z : w.zmiany)
    for (int s = 0; s < 3; ++s) {
      if (z.cel == CelWariantu::EU || z.cel == CelWariantu::Wszystko)
        for (int e = 0; e <= 10; ++e)
          if (z.cel == CelWariantu::Wszystko || e == z.id) fEU[size_t(e)][size_t(s)] *= z.czynniki[size_t(s)];
      if (!gminny_ && (z.cel == CelWariantu::PL || z.cel == CelWariantu::Wszystko))
        for (int e = 0; e <= 10; ++e)
          if (z.cel == CelWariantu::Wszystko || e == z.id) fPL[size_t(e)][size_t(s)] *= z.czynniki[size_t(s)];
    }
}

void TCeleWariantow::CzynnikiGmin(const TWariant& w, std::vector<std::array<double, 3>>& f) const {
  f.assign(idGminy_.size(), {1, 1, 1});
  for (const TZmianaWariantu& z : w.zmiany)
    for (size_t m = 0; m < f.size(); ++m) {
      bool cel = false;
      switch (z.cel) {
        case CelWariantu::Wszystko: cel = true; break;
        case CelWariantu::PL: cel = emitorGminy_[m] == z.id; break;
        case CelWariantu::Woj: cel = m > 0 && idWojewodztwa_[m] == z.id; break;
        case CelWariantu::Gmina: cel = m > 0 && idGminy_[m] == z.id; break;
        case CelWariantu::EU: break;
      }
      if (cel)
        for (int s = 0; s < 3; ++s) f[m][size_t(s)] *= z.czynniki[size_t(s)];
    }
}

TObliczeniaWariantow::TObliczeniaWariantow(const TBazaWariantow& baza) : b_(baza) {
  if (b_.macierzDep.size() < size_t(RozmiarMacierzy))
    throw Blad("Nie wczytano współczynników transferu (270 receptorów x 22 emitory x 3 substancje).");
  if (!b_.tabOfCL) throw Blad("Brak ładunków krytycznych: wybierz siatkę ładunków krytycznych.");
  for (int s = 1; s < 3; ++s)
    if (b_.emisjaKomorek[size_t(s)].size() != b_.emisjaKomorek[0].size() ||
        b_.emisjaEU[size_t(s)].size() != b_.emisjaEU[0].size())
      throw Blad("Mapy emisji SO2, NOx, NH3 mają różne liczby obiektów.");
  if (b_.emitorKomorki.size() < b_.emisjaKomorek[0].size() || b_.emitorEU.size() < b_.emisjaEU[0].size())
    throw Blad("Mapy emisji nie mają numerów emitorów wszystkich obiektów.");
  b_.obiektyDepozycji = std::max(b_.obiektyDepozycji, size_t(LiczbaReceptorow));

  cele_ = TCeleWariantow(b_.gminny, b_.gminy, b_.tabOfEmitor, b_.emitorKomorki, b_.wojewodztwa);

  // Receptors without data: the same for every variant.
  const TMacierzWsp mac(b_.macierzDep);
  const bool europa = b_.zakresDepozycji == 1;
  brak_.assign(size_t(LiczbaReceptorow) * 3, 0);
  for (int j = 1; j <= LiczbaReceptorow; ++j)
    for (int s = 1; s <= 3; ++s) {
      bool brak = false;
      for (int e = 0; e <= 10 && !brak; ++e) {
        brak = mac(j, e + 12, s) == NoDataValue;
        if (europa && e != EmitorPolskaEU) brak = brak || mac(j, e + 1, s) == NoDataValue;
      }
      brak_[size_t(j - 1) * 3 + size_t(s - 1)] = brak;
    }

  // The cells with critical loads, in the order the exceedances visit them.
  const TTabOfCL& cl = *b_.tabOfCL;
  auto dodaj = [&](int j, int g) {
    if (j < 1 || size_t(j) >= cl.size() || cl[size_t(j)].v[0] == NoDataInt) return;
    if (g < 1 || size_t(g) > b_.obiektyDepozycji)
      throw Blad("Komórka 1 km " + std::to_string(j) + ": komórka 50 km " + std::to_string(g) +
                 " poza mapą depozycji EMEP_50.");
    const auto& v = cl[size_t(j)].v;
    komorkiEX_.push_back({g - 1, v[0], v[1], v[2], v[3]});
  };
  if (b_.siatka50) {
    const TGrupy50 grupy = GrupujKomorki(b_.tabOfID50);
    for (int g = 1; g <= std::min(b_.obiektyCL, LiczbaReceptorow); ++g)
      for (int32_t p = grupy.Poczatek[size_t(g)]; p < grupy.Poczatek[size_t(g) + 1]; ++p)
        dodaj(grupy.Komorki[size_t(p)], g);
  } else {
    for (int i = 1; i <= b_.obiektyCL && size_t(i) < b_.tabOfID50.size(); ++i) dodaj(i, b_.tabOfID50[size_t(i)]);
  }
}

// The emission totals per emitter of a variant, summed as the window sums
// them: a municipality scenario's cells from their marked municipalities
// (the rest of Poland replacing object 5), then the Polish cells in object
// order, the European objects in object order; every emission multiplied by
// its factors first.
void TObliczeniaWariantow::emisje(const TWariant& w, Bufor& b, TEmisjaEmitorow& eu, TEmisjaEmitorow& pl) const {
  TCeleWariantow::Czynniki fEU, fPL;
  cele_.CzynnikiEmitorow(w, fEU, fPL);

  const size_t nK = b_.emisjaKomorek[0].size();
  if (b_.gminny) {
    auto& f = b.czynnikiGmin;
    cele_.CzynnikiGmin(w, f);
    for (auto& v : b.komorki) v.assign(nK, NoDataValue);
    for (size_t m = 0; m < b_.gminy.size(); ++m) {
      const TEmisjaGminy& g = b_.gminy[m];
      const int k = b_.tabOfEmitor[m].ID_EMEP50;
      if (k <= 0 || !g.Oblicz || size_t(k) > nK) continue;
      const double x[3] = {double(g.SO2), double(g.NOX), double(g.NH3)};
      for (int s = 0; s < 3; ++s) {
        double& c = b.komorki[size_t(s)][size_t(k - 1)];
        const double v = x[s] * f[m][size_t(s)];
        c = c == NoDataValue ? v : c + v;
      }
    }
    if (!b_.gminy.empty() && b_.gminy[0].Oblicz && nK >= size_t(KomorkaResztyPolski)) {
      const TEmisjaGminy& g = b_.gminy[0];
      const double x[3] = {double(g.SO2), double(g.NOX), double(g.NH3)};
      for (int s = 0; s < 3; ++s) b.komorki[size_t(s)][KomorkaResztyPolski - 1] = x[s] * f[0][size_t(s)];
    }
  } else {
    for (int s = 0; s < 3; ++s) {
      b.komorki[size_t(s)].resize(nK);
      for (size_t i = 0; i < nK; ++i) {
        const double v = b_.emisjaKomorek[size_t(s)][i];
        const int32_t e = b_.emitorKomorki[i];
        b.komorki[size_t(s)][i] = v == NoDataValue || e < 0 || e > 10 ? v : v * fPL[size_t(e)][size_t(s)];
      }
    }
  }

  for (auto& e : pl) e.fill(0.0);
  for (auto& e : eu) e.fill(0.0);
  for (size_t i = 0; i < nK; ++i) {
    const int32_t em = b_.emitorKomorki[i];
    if (b.komorki[0][i] == NoDataValue || em < 0 || em > 10) continue;
    auto& e = pl[size_t(em)];
    for (int s = 0; s < 3; ++s) e[size_t(s + 1)] += b.komorki[size_t(s)][i] * UdzialMasy[s];
  }
  for (size_t i = 0; i < b_.emisjaEU[0].size(); ++i) {
    const int32_t em = b_.emitorEU[i];
    if (em < 0 || em > 10 || em == EmitorPolskaEU) continue;  // Poland never deposits as a European emitter
    auto& e = eu[size_t(em)];
    for (int s = 0; s < 3; ++s) e[size_t(s + 1)] += b_.emisjaEU[size_t(s)][i] * fEU[size_t(em)][size_t(s)];
  }
}

TWynikWariantu TObliczeniaWariantow::Licz(const TWariant& w, Bufor& b) const {
  TEmisjaEmitorow eu{}, pl{};
  emisje(w, b, eu, pl);

  // Deposition per receptor and the positive contributions of each emitter,
  // added in the order of the window's deposition statistics.
  const TMacierzWsp mac(b_.macierzDep);
  const bool europa = b_.zakresDepozycji == 1;
  for (auto& v : b.dep) v.assign(b_.obiektyDepozycji, 0.0);
  double tot[3][11][3] = {};
  for (int j = 1; j <= LiczbaReceptorow; ++j) {
    double wk[3][11][3] = {};
    for (int s = 1; s <= 3; ++s) {
      if (brak_[size_t(j - 1) * 3 + size_t(s - 1)]) {
        b.dep[size_t(s - 1)][size_t(j - 1)] = NoDataValue;
        continue;
      }
      const int el = s == 1 ? 1 : 2;
      double x = 0.0;
      for (int czesc = europa ? 1 : 2; czesc <= 2; ++czesc) {
        const TEmisjaEmitorow& emisja = czesc == 1 ? eu : pl;
        const int przes = czesc == 1 ? 1 : 12;
        for (int e = 0; e <= 10; ++e) {
          if (czesc == 1 && e == EmitorPolskaEU) continue;
          const double f = emisja[size_t(e)][size_t(s)] * mac(j, e + przes, s);
          x += f;
          if (f > 0) wk[czesc][e][el] += f;
        }
      }
      b.dep[size_t(s - 1)][size_t(j - 1)] = x;
    }
    if (j > b_.receptoryStatystyki) continue;
    for (int p = 1; p <= 2; ++p)
      for (int e = 0; e <= 10; ++e)
        for (int k = 1; k <= 2; ++k)
          if (wk[p][e][k] > 0) tot[p][e][k] += wk[p][e][k];
  }
  TWynikWariantu r;
  double krajS = 0;
  for (int p = 1; p <= 2; ++p)
    for (int e = 0; e <= 10; ++e)
      if (tot[p][e][1] > 0 || tot[p][e][2] > 0) {
        r.depS += tot[p][e][1] * MnoznikKtRok;
        r.depN += tot[p][e][2] * MnoznikKtRok;
        if (p == 2) krajS += tot[p][e][1] * MnoznikKtRok;
      }
  r.udzialKrajowyS = r.depS > 0 ? krajS / r.depS : 0.0;

  // Exceedances of the cells with critical loads, in mol/ha/rok.
  TLicznikiEX lk;
  const double* dS = b.dep[0].data();
  const double* dN6 = b.dep[1].data();
  const double* dN7 = b.dep[2].data();
  for (const KomorkaEX& c : komorkiEX_) {
    const double Szap = dS[c.g];
    if (Szap == NoDataValue) continue;
    const double N = (dN6[c.g] + dN7[c.g]) * DoMolN;
    const double S = Szap * DoMolS;
    const TPrzekroczenieAC ex = PrzekroczenieAC(S, N, c.S1, c.N0, c.N1);
    lk.dodaj(ex, N - c.CLnut);
  }
  r.przekroczoneZakwaszenie = lk.zagrZak;
  r.przekroczonaEutrofizacja = lk.zagrEut;
  r.sumaEXAC = lk.sumaAC;
  r.sumaEXnut = lk.sumaNut;
  return r;
}

std::vector<TWynikWariantu> TObliczeniaWariantow::LiczWszystkie(const std::vector<TWariant>& warianty,
                                                                int watki) const {
  std::vector<TWynikWariantu> wyniki(warianty.size());
  std::atomic<size_t> nastepny{0};
  std::exception_ptr blad;
  std::mutex m;
  auto praca = [&] {
    Bufor b;
    try {
      for (size_t i = nastepny++; i < warianty.size(); i = nastepny++) wyniki[i] = Licz(warianty[i], b);
    } catch (...) {
      const std::lock_guard<std::mutex> l(m);
      if (!blad) blad = std::current_exception();
      nastepny = warianty.size();
    }
  };
  const size_t n = std::min(size_t(std::max(watki, 1)), std::max<size_t>(warianty.size(), 1));
  if (n == 1) {
    praca();
  } else {
    std::vector<std::jthread> w;
    w.reserve(n);
    for (size_t i = 0; i < n; ++i) w.emplace_back(praca);
  }
  if (blad) std::rethrow_exception(blad);
  return wyniki;
}

}  // namespace tervo
