#pragma once
// Numbers of a comparison as its windows show them: enough decimals for two
// significant digits (a difference of 0,034 is not "0,0"), the window's
// decimal comma, a plus sign before a positive difference, "—" for no data.
#include <QString>
#include <algorithm>
#include <cmath>

#include "model/stan_okna.h"
#include "shell/ui/liczby_okna.h"

namespace tervo::ui {

inline int MiejscaZnaczace(double x) {
  if (x == 0 || !std::isfinite(x)) return 1;
  return std::clamp(1 - int(std::floor(std::log10(std::fabs(x)))), 1, 6);
}

inline QString LiczbaPorownania(double x, bool roznica = false) {
  if (x == NoDataValue || !std::isfinite(x)) return QStringLiteral("—");
  const QString t = LiczbaWOknie(x, MiejscaZnaczace(x));
  return roznica && x > 0 ? QStringLiteral("+") + t : t;
}

}  // namespace tervo::ui
