#include "geo_podzial.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "platform/error.h"

namespace tervo::datagen {

namespace {
double d2(PunktSiatki a, PunktSiatki b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
}  // namespace

int NajblizszeZiarno(const std::vector<PunktSiatki>& ziarna, PunktSiatki p) {
  int best = 0;
  double bd = std::numeric_limits<double>::max();
  for (size_t s = 0; s < ziarna.size(); ++s) {
    const double d = d2(ziarna[s], p);
    if (d < bd) {
      bd = d;
      best = static_cast<int>(s);
    }
  }
  return best;
}

Podzial PodzielPunkty(const std::vector<PunktSiatki>& pkt, int k, const std::vector<uint8_t>& preferowane) {
  const int n = static_cast<int>(pkt.size());
  if (k < 1 || k > n) throw Blad("Podział obszaru: nie można podzielić " + std::to_string(n) + " komórek na " +
                                 std::to_string(k) + " części");
  // Farthest-point sampling from the point nearest the centroid.
  PunktSiatki sr{0, 0};
  for (const auto& p : pkt) {
    sr.x += p.x;
    sr.y += p.y;
  }
  sr.x /= n;
  sr.y /= n;
  std::vector<PunktSiatki> ziarna;
  ziarna.reserve(k);
  ziarna.push_back(pkt[NajblizszeZiarno(pkt, sr)]);
  std::vector<double> odl(n);
  for (int i = 0; i < n; ++i) odl[i] = d2(pkt[i], ziarna[0]);
  while (static_cast<int>(ziarna.size()) < k) {
    const int far = static_cast<int>(std::max_element(odl.begin(), odl.end()) - odl.begin());
    ziarna.push_back(pkt[far]);
    for (int i = 0; i < n; ++i) odl[i] = std::min(odl[i], d2(pkt[i], pkt[far]));
  }

  std::vector<int> przydzial(n, 0);
  std::vector<double> sx(k), sy(k);
  std::vector<int> ile(k);
  auto przydziel = [&] {
    for (int i = 0; i < n; ++i) przydzial[i] = NajblizszeZiarno(ziarna, pkt[i]);
  };
  for (int krok = 0; krok < 12; ++krok) {
    przydziel();
    std::fill(sx.begin(), sx.end(), 0.0);
    std::fill(sy.begin(), sy.end(), 0.0);
    std::fill(ile.begin(), ile.end(), 0);
    for (int i = 0; i < n; ++i) {
      sx[przydzial[i]] += pkt[i].x;
      sy[przydzial[i]] += pkt[i].y;
      ++ile[przydzial[i]];
    }
    for (int s = 0; s < k; ++s)
      if (ile[s] > 0) ziarna[s] = {sx[s] / ile[s], sy[s] / ile[s]};
  }
  przydziel();

  // Snap every seed to the nearest point of its own part (a preferred one when
  // the part has any), so the seed lies inside the area it names.
  Podzial w;
  w.punktZiarna.assign(k, -1);
  std::vector<double> bd(k, std::numeric_limits<double>::max());
  std::vector<int> bestPref(k, -1);
  std::vector<double> bdPref(k, std::numeric_limits<double>::max());
  for (int i = 0; i < n; ++i) {
    const int s = przydzial[i];
    const double d = d2(pkt[i], ziarna[s]);
    if (d < bd[s]) {
      bd[s] = d;
      w.punktZiarna[s] = i;
    }
    if (!preferowane.empty() && preferowane[i] && d < bdPref[s]) {
      bdPref[s] = d;
      bestPref[s] = i;
    }
  }
  for (int s = 0; s < k; ++s) {
    if (bestPref[s] >= 0) w.punktZiarna[s] = bestPref[s];
    if (w.punktZiarna[s] < 0) {
      // Lloyd steps can in principle leave a part empty; the input is fixed, so
      // this would show on every run and is refused rather than papered over.
      throw Blad("Podział obszaru: część " + std::to_string(s + 1) + " nie objęła żadnej komórki");
    }
  }
  std::vector<PunktSiatki> zaczepione(k);
  for (int s = 0; s < k; ++s) zaczepione[s] = pkt[w.punktZiarna[s]];
  w.ziarnoPunktu.resize(n);
  for (int i = 0; i < n; ++i) w.ziarnoPunktu[i] = NajblizszeZiarno(zaczepione, pkt[i]);
  return w;
}

std::vector<int> RozdzielProporcjonalnie(int calosc, const std::vector<int>& wagi) {
  const int n = static_cast<int>(wagi.size());
  const long long suma = std::accumulate(wagi.begin(), wagi.end(), 0LL);
  if (n == 0 || calosc < n || suma < calosc)
    throw Blad("Podział obszaru: nie można rozdzielić " + std::to_string(calosc) + " jednostek na " +
               std::to_string(n) + " obszarów");
  // Each gets 1, the rest in proportion (largest remainder), never more than its weight.
  std::vector<int> w(n, 1);
  const int reszta = calosc - n;
  std::vector<double> ulamek(n);
  int rozdane = 0;
  for (int i = 0; i < n; ++i) {
    const double d = static_cast<double>(reszta) * wagi[i] / static_cast<double>(suma);
    const int cz = std::min(static_cast<int>(d), wagi[i] - 1);
    w[i] += cz;
    rozdane += cz;
    ulamek[i] = d - cz;
  }
  std::vector<int> kol(n);
  std::iota(kol.begin(), kol.end(), 0);
  std::stable_sort(kol.begin(), kol.end(), [&](int a, int b) { return ulamek[a] > ulamek[b]; });
  while (rozdane < reszta) {
    bool dal = false;
    for (int i : kol) {
      if (rozdane == reszta) break;
      if (w[i] < wagi[i]) {
        ++w[i];
        ++rozdane;
        dal = true;
      }
    }
    if (!dal) break;
  }
  return w;
}

}  // namespace tervo::datagen
