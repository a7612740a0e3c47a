#include "maps/widok.h"

#include <cmath>
#include <string>

#include "maps/wielkie_litery.h"

namespace tervo {

int32_t KolorPalety(int nrMapy) {
  static constexpr int32_t paleta[11] = {0,        clGreen,  clRed,    clGray,   clTeal,  clOlive,
                                         clSilver, clYellow, clYellow, clYellow, clYellow};
  const std::string s = std::to_string(nrMapy < 0 ? -nrMapy : nrMapy);
  const char c = s.size() == 1 ? s[0] : s[s.size() - 2];
  const int cyfra = c - '0';
  return paleta[cyfra == 0 ? 10 : cyfra];
}

void DopasujWidok(int szerokosc, int wysokosc, TZasieg& z) {
  constexpr double K = 1.65;
  double dx = std::fabs(z.XMin - z.XMax), dy = std::fabs(z.YMin - z.YMax);
  if (dx <= 0 || dy <= 0) return;
  if (K * dy < dx)
    z.YMax = z.YMin + dx / K;
  else
    z.XMax = z.XMin + K * dy;
  if (szerokosc <= 0 || wysokosc <= 0) return;
  dx = std::fabs(z.XMin - z.XMax);
  dy = std::fabs(z.YMin - z.YMax);
  const double W = szerokosc, H = wysokosc;
  if (W > H) {
    const double c = z.XMin + dx / 2;
    z.XMax = c + (dx / 2) * (W / H);
    z.XMin = c - (dx / 2) * (W / H);
  } else if (H > W) {
    const double c = z.YMin + dy / 2;
    z.YMax = c + (dy / 2) * (H / W);
    z.YMin = c - (dy / 2) * (H / W);
  }
}

TTransformacja::TTransformacja(int szerokosc, int wysokosc, const TZasieg& z)
    : xmin_(z.XMin), ymin_(z.YMin), h_(wysokosc) {
  double dx = z.XMax - z.XMin, dy = z.YMax - z.YMin;
  if (dx == 0) dx = 1e-8;
  if (dy == 0) dy = 1e-8;
  sx_ = (szerokosc - 2.0 * MarginesMapy) / dx;
  sy_ = (wysokosc - 2.0 * MarginesMapy) / dy;
}

bool CzySiatka50(std::string_view siatkaCL) {
  return WielkieLitery(siatkaCL).find("EMEP_50") != std::string::npos;
}

bool ObrysWarstwy(const TMapsObj& stos, int slot, const UstawieniaPanelu& u) {
  const bool glowna = slot == stos.GlownaWarstwa;
  if (((u.rodzajMapy >= 9 && u.rodzajMapy <= 18) || u.rodzajMapy == 25) && !u.czySiatka50) return !glowna;
  const bool podzial = stos.DrugaWarstwa != 0 && stos.NrMapy(slot) == stos.DrugaWarstwa;
  return (glowna || podzial) && u.obrysy;
}

bool PominWarstwe(const TMapsObj&, int, const UstawieniaPanelu& u) {
  return u.trybMonitoringu && u.rodzajMapy >= 26 && u.rodzajMapy <= 29;
}

}  // namespace tervo
