#include "model/warianty_emisji.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "model/exceedances.h"
#include "model/pasma.h"
#include "model/stat_dep.h"
#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

using pasma::Szerokosc;

constexpr double UdzialMasy[3] = {UdzialS, UdzialNOx, UdzialNH3};
constexpr int KomorkaResztyPolski = 5;  // the 50 km object the rest of Poland goes to
constexpr size_t Receptory = 272;       // 270 receptors padded to whole lanes
constexpr size_t Sloty = 24;            // 11 European and 11 Polish emitters padded to whole lanes

std::string wiersz(const std::string& plik, int w) {
  return TekstLub(2260, "%1, wiersz %2: ", {plik, std::to_string(w)});
}

}  // namespace

TCeleWariantow::TCeleWariantow(bool gminny, const TTabOfEmisGmin& gminy, const TTabOfEmitor& tabOfEmitor,
                               std::span<const int32_t> emitorKomorki, std::vector<int32_t> wojewodztwa)
    : gminny_(gminny), wojewodztwa_(std::move(wojewodztwa)) {
  if (gminy.size() > tabOfEmitor.size())
    throw Blad(TekstLub(2261, "Tabela %1 ma mniej rekordów niż scenariusz gmin.", {PlikTabEmis}));
  // The Polish emitter of each municipality: that of its cell; the rest of
  // Poland lies in object 5, whatever its own cell.
  const auto emitor = [&](int k) {
    return k >= 1 && size_t(k) <= emitorKomorki.size() ? emitorKomorki[size_t(k - 1)] : -1;
  };
  // The municipalities each target names, so a row visits only its own.
  ileGmin_ = gminy.size();
  for (size_t m = 0; m < gminy.size(); ++m) {
    const int32_t i = int32_t(m);
    if (m > 0) {
      gminyWoj_[tabOfEmitor[m].ID_WOJEW].push_back(i);
      gminyId_[gminy[m].ID_GMINY].push_back(i);
    }
    const int e = emitor(m == 0 ? KomorkaResztyPolski : tabOfEmitor[m].ID_EMEP50);
    if (e >= 0 && e <= 10) gminyEmitora_[size_t(e)].push_back(i);
  }
}

void TCeleWariantow::Sprawdz(const TWariant& w, const std::string& plik) const {
  for (const TZmianaWariantu& z : w.zmiany) {
    const std::string p = wiersz(plik, z.wiersz);
    switch (z.cel) {
      case CelWariantu::EU:
        if (z.id < 0 || z.id > 10 || z.id == EmitorPolskaEU)
          throw Blad(p + TekstLub(2262,
                                  "nieznany emitor europejski EU:%1 (0..10 bez 4, Polski, która jako emitor europejski "
                                  "nie wnosi depozycji).",
                                  {std::to_string(z.id)}));
        break;
      case CelWariantu::PL:
        if (z.id < 0 || z.id > 10)
          throw Blad(p + TekstLub(2263, "nieznany emitor krajowy PL:%1 (0..10).", {std::to_string(z.id)}));
        break;
      case CelWariantu::Woj:
        if (!gminny_) throw Blad(p + TekstLub(2264, "%1 dotyczy tylko scenariuszy gminnych.", {"WOJ:" + std::to_string(z.id)}));
        if (std::find(wojewodztwa_.begin(), wojewodztwa_.end(), z.id) == wojewodztwa_.end())
          throw Blad(p + TekstLub(2265, "nie ma województwa o ID %1 w DATA\\WOJEW.DBF.", {std::to_string(z.id)}));
        break;
      case CelWariantu::Gmina: {
        if (!gminny_)
          throw Blad(p + TekstLub(2264, "%1 dotyczy tylko scenariuszy gminnych.", {"GMINA:" + std::to_string(z.id)}));
        if (!gminyId_.count(z.id))
          throw Blad(p + TekstLub(2266, "scenariusz nie ma gminy o ID_GMINY %1.", {std::to_string(z.id)}));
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
  f.assign(ileGmin_, {1, 1, 1});
  static const std::vector<int32_t> zadna;
  const auto lista = [&](const std::unordered_map<int32_t, std::vector<int32_t>>& m, int id) -> const std::vector<int32_t>& {
    const auto it = m.find(id);
    return it == m.end() ? zadna : it->second;
  };
  for (const TZmianaWariantu& z : w.zmiany) {
    const auto mnoz = [&](size_t m) {
      for (int s = 0; s < 3; ++s) f[m][size_t(s)] *= z.czynniki[size_t(s)];
    };
    switch (z.cel) {
      case CelWariantu::Wszystko:
        for (size_t m = 0; m < f.size(); ++m) mnoz(m);
        break;
      case CelWariantu::PL:
        if (z.id >= 0 && z.id <= 10)
          for (const int32_t m : gminyEmitora_[size_t(z.id)]) mnoz(size_t(m));
        break;
      case CelWariantu::Woj:
        for (const int32_t m : lista(gminyWoj_, z.id)) mnoz(size_t(m));
        break;
      case CelWariantu::Gmina:
        for (const int32_t m : lista(gminyId_, z.id)) mnoz(size_t(m));
        break;
      case CelWariantu::EU:
        break;
    }
  }
}

TObliczeniaWariantow::TObliczeniaWariantow(const TBazaWariantow& baza) : b_(baza) {
  if (b_.macierzDep.size() < size_t(RozmiarMacierzy))
    throw Blad(TekstLub(2117, "Nie wczytano współczynników transferu (270 receptorów x 22 emitory x 3 substancje)."));
  if (!b_.tabOfCL) throw Blad(TekstLub(2267, "Brak ładunków krytycznych: wybierz siatkę ładunków krytycznych."));
  for (int s = 1; s < 3; ++s)
    if (b_.emisjaKomorek[size_t(s)].size() != b_.emisjaKomorek[0].size() ||
        b_.emisjaEU[size_t(s)].size() != b_.emisjaEU[0].size())
      throw Blad(TekstLub(2268, "Mapy emisji SO2, NOx, NH3 mają różne liczby obiektów."));
  if (b_.emitorKomorki.size() < b_.emisjaKomorek[0].size() || b_.emitorEU.size() < b_.emisjaEU[0].size())
    throw Blad(TekstLub(2269, "Mapy emisji nie mają numerów emitorów wszystkich obiektów."));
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

  // The emitters taking part and their coefficients, column by column for
  // the deposition and lane by lane for the contributions.
  if (europa)
    for (int e = 0; e <= 10; ++e)
      if (e != EmitorPolskaEU) emitory_.push_back({1, e});
  for (int e = 0; e <= 10; ++e) emitory_.push_back({2, e});
  const size_t nE = emitory_.size();
  wspDep_.assign(3 * nE * Receptory, 0.0);
  const int ileStat = std::clamp(b_.receptoryStatystyki, 0, LiczbaReceptorow);
  wspWkladow_.assign(size_t(ileStat) * 3 * Sloty, 0.0);
  for (int s = 0; s < 3; ++s)
    for (size_t k = 0; k < nE; ++k) {
      const Emitor em = emitory_[k];
      const int kolumna = em.e + (em.czesc == 1 ? 1 : 12);
      const size_t slot = size_t(em.e + (em.czesc == 1 ? 0 : 11));
      for (int j = 1; j <= LiczbaReceptorow; ++j) {
        const double c = mac(j, kolumna, s + 1);
        wspDep_[(size_t(s) * nE + k) * Receptory + size_t(j - 1)] = c;
        if (j <= ileStat && !brak_[size_t(j - 1) * 3 + size_t(s)])
          wspWkladow_[(size_t(j - 1) * 3 + size_t(s)) * Sloty + slot] = c;
      }
    }

  // The cells with critical loads, in the order the exceedances visit them;
  // those under a sulphur deposition without data take no part.
  const TTabOfCL& cl = *b_.tabOfCL;
  auto dodaj = [&](int j, int g) {
    if (j < 1 || size_t(j) >= cl.size() || cl[size_t(j)].v[0] == NoDataInt) return;
    if (g < 1 || size_t(g) > b_.obiektyDepozycji)
      throw Blad(TekstLub(2270, "Komórka 1 km %1: komórka 50 km %2 poza mapą depozycji EMEP_50.",
                          {std::to_string(j), std::to_string(g)}));
    if (g <= LiczbaReceptorow && brak_[size_t(g - 1) * 3]) return;
    const auto& v = cl[size_t(j)].v;
    komorki_.S1.push_back(v[0]);
    komorki_.N0.push_back(v[1]);
    komorki_.N1.push_back(v[2]);
    komorki_.CLnut.push_back(v[3]);
    komorki_.g.push_back(g - 1);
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
void TObliczeniaWariantow::emisje(const TWariant& w, Bufor& b, Emisje& wynik) const {
  TEmisjaEmitorow& eu = wynik.eu;
  TEmisjaEmitorow& pl = wynik.pl;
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

bool TObliczeniaWariantow::depozycja(const Emisje& em, Bufor& b, int pas, TWynikWariantu& r) const {
  for (const TEmisjaEmitorow* t : {&em.eu, &em.pl})
    for (const auto& e : *t)
      for (int s = 1; s <= 3; ++s)
        if (!std::isfinite(e[size_t(s)])) return false;

  // Deposition per receptor, emitter after emitter.
  const size_t nE = emitory_.size();
  double e[Sloty];
  b.dep.resize(3 * Receptory);
  bool skonczone = true;
  for (int s = 0; s < 3; ++s) {
    for (size_t k = 0; k < nE; ++k) {
      const Emitor x = emitory_[k];
      e[k] = (x.czesc == 1 ? em.eu : em.pl)[size_t(x.e)][size_t(s + 1)];
    }
    double* d = b.dep.data() + size_t(s) * Receptory;
    pasma::SumaKolumn(d, e, wspDep_.data() + size_t(s) * nE * Receptory, nE, Receptory);
    for (size_t j = 0; j < size_t(LiczbaReceptorow); ++j) {
      if (brak_[j * 3 + size_t(s)])
        d[j] = NoDataValue;
      else
        skonczone = skonczone && std::isfinite(d[j]);
    }
  }

  // The totals of the deposition statistics from the positive contributions.
  double eWk[3 * Sloty] = {}, tot[2 * Sloty];
  for (const Emitor x : emitory_) {
    const size_t slot = size_t(x.e + (x.czesc == 1 ? 0 : 11));
    for (int s = 0; s < 3; ++s) eWk[size_t(s) * Sloty + slot] = (x.czesc == 1 ? em.eu : em.pl)[size_t(x.e)][size_t(s + 1)];
  }
  pasma::SumaWkladow(wspWkladow_.data(), wspWkladow_.size() / (3 * Sloty), eWk, Sloty, tot);
  double krajS = 0;
  r = {};
  for (size_t slot = 0; slot < 22; ++slot) {
    const double tS = tot[slot], tN = tot[Sloty + slot];
    if (tS > 0 || tN > 0) {
      r.depS += tS * MnoznikKtRok;
      r.depN += tN * MnoznikKtRok;
      if (slot >= 11) krajS += tS * MnoznikKtRok;
    }
  }
  r.udzialKrajowyS = r.depS > 0 ? krajS / r.depS : 0.0;
  skonczone = skonczone && std::isfinite(r.depS) && std::isfinite(r.depN) && std::isfinite(r.udzialKrajowyS);

  // The cells' deposition in mol/ha/rok, as the exceedances convert it.
  const double* dS = b.dep.data();
  const double* dN6 = dS + Receptory;
  const double* dN7 = dN6 + Receptory;
  for (size_t g = 0; g < b_.obiektyDepozycji; ++g) {
    const bool receptor = g < size_t(LiczbaReceptorow);
    const double S = receptor ? dS[g] : 0.0;
    const double N = receptor ? dN6[g] + dN7[g] : 0.0;
    b.Smol[g * Szerokosc + size_t(pas)] = S * DoMolS;
    b.Nmol[g * Szerokosc + size_t(pas)] = N * DoMolN;
  }
  return skonczone;
}

int TObliczeniaWariantow::blok(std::span<const TWariant> warianty, Bufor& b, TWynikWariantu* wyniki) const {
  const size_t nG = b_.obiektyDepozycji;
  b.Smol.resize(nG * Szerokosc);
  b.Nmol.resize(nG * Szerokosc);
  const int ile = int(std::min(warianty.size(), size_t(Szerokosc)));
  int zly = -1;
  for (int v = 0; v < ile; ++v) {
    Emisje e;
    emisje(warianty[size_t(v)], b, e);
    if (!depozycja(e, b, v, wyniki[v]) && zly < 0) zly = v;
  }
  // Lanes without a variant repeat the last one.
  for (size_t g = 0; g < nG; ++g)
    for (int v = ile; v < Szerokosc; ++v) {
      b.Smol[g * Szerokosc + size_t(v)] = b.Smol[g * Szerokosc + size_t(ile - 1)];
      b.Nmol[g * Szerokosc + size_t(v)] = b.Nmol[g * Szerokosc + size_t(ile - 1)];
    }
  double w[5 * Szerokosc];
  const Komorki& k = komorki_;
  pasma::PrzekroczeniaWariantow({k.S1.data(), k.N0.data(), k.N1.data(), k.CLnut.data(), k.g.data(), k.g.size()},
                                b.Smol.data(), b.Nmol.data(), w);
  for (int v = 0; v < ile; ++v) {
    TWynikWariantu& r = wyniki[v];
    r.przekroczoneZakwaszenie = int(w[v]);
    r.sumaEXAC = w[Szerokosc + v];
    r.przekroczonaEutrofizacja = int(w[2 * Szerokosc + v]);
    r.sumaEXnut = w[3 * Szerokosc + v];
    const bool skonczone = std::isfinite(w[4 * Szerokosc + v]) && std::isfinite(r.sumaEXAC) && std::isfinite(r.sumaEXnut);
    if (!skonczone && (zly < 0 || v < zly)) zly = v;
  }
  return zly;
}

namespace {

[[noreturn]] void nieskonczony(const TWariant& w, const std::string& plik) {
  const std::string gdzie = plik.empty() || w.zmiany.empty() ? std::string() : wiersz(plik, w.zmiany.front().wiersz);
  if (gdzie.empty())
    throw Blad(TekstLub(2271, "Wariant „%1” daje wyniki, które nie są liczbami skończonymi (czynniki zbyt duże dla obliczeń).",
                        {w.nazwa}));
  throw Blad(gdzie + TekstLub(2272, "wariant „%1” daje wyniki, które nie są liczbami skończonymi (czynniki zbyt duże dla obliczeń).",
                              {w.nazwa}));
}

}  // namespace

TWynikWariantu TObliczeniaWariantow::Licz(const TWariant& w, Bufor& b, const std::string& plik) const {
  TWynikWariantu r;
  if (blok(std::span<const TWariant>(&w, 1), b, &r) >= 0) nieskonczony(w, plik);
  return r;
}

std::vector<TWynikWariantu> TObliczeniaWariantow::LiczWszystkie(const std::vector<TWariant>& warianty, int watki,
                                                                const std::string& plik) const {
  std::vector<TWynikWariantu> wyniki(warianty.size());
  const size_t bloki = (warianty.size() + Szerokosc - 1) / Szerokosc;
  std::atomic<size_t> nastepny{0};
  std::atomic<size_t> pierwszyZly{SIZE_MAX};
  std::exception_ptr blad;
  std::mutex m;
  auto praca = [&] {
    Bufor b;
    try {
      for (size_t k = nastepny++; k < bloki; k = nastepny++) {
        const size_t od = k * Szerokosc;
        const size_t ile = std::min(warianty.size() - od, size_t(Szerokosc));
        const int zly = blok(std::span<const TWariant>(warianty.data() + od, ile), b, wyniki.data() + od);
        if (zly >= 0) {
          // Blocks already taken still finish, so the first bad variant in
          // input order is among those found.
          size_t byl = pierwszyZly.load();
          while (od + size_t(zly) < byl && !pierwszyZly.compare_exchange_weak(byl, od + size_t(zly))) {
          }
          nastepny = bloki;
        }
      }
    } catch (...) {
      const std::lock_guard<std::mutex> l(m);
      if (!blad) blad = std::current_exception();
      nastepny = bloki;
    }
  };
  const size_t n = std::min(size_t(std::max(watki, 1)), std::max<size_t>(bloki, 1));
  if (n == 1) {
    praca();
  } else {
    std::vector<std::jthread> w;
    w.reserve(n);
    for (size_t i = 0; i < n; ++i) w.emplace_back(praca);
  }
  if (blad) std::rethrow_exception(blad);
  if (pierwszyZly != SIZE_MAX) nieskonczony(warianty[pierwszyZly], plik);
  return wyniki;
}

}  // namespace tervo
