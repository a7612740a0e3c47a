#pragma once
// Locale-independent numbers: "." is the decimal separator everywhere.
#include <optional>
#include <string>
#include <string_view>

namespace tervo {

// Nearest integer, halves to even (of the binary value: 2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double x);

// The formatters round the number as it is written in its shortest exact
// decimal form, to the nearest, halves to even: "0.0" gives 0.25 -> "0.2" and
// 0.35 -> "0.4" (not "0.3" from the binary 0.34999...). A result that rounds
// to zero has no minus sign. Infinities and NaN give "INF", "-INF", "NAN".

// Delphi FormatFloat-style patterns used by the program, e.g.
// "### ### ### ### ##0", "0.0", "0.000", "0.0%", "0.000000", "#0.00", "00":
// '0' a required digit, '#' an optional one, '.' the decimal point, ',' groups
// thousands with a blank, quoted text and other characters literal ('%' does
// not scale). Blanks between placeholders appear only after the first digit
// written: "### ### ##0" gives 5 -> "5" and 1234567 -> "1 234 567".
// Sections "positive;negative;zero" as in Delphi.
std::string FormatFloat(std::string_view pattern, double x);
// printf-style "%10.6f", "%5d", "%.3e", "%g" for one number (flags - + blank
// 0 #, width, precision; d i u take the number rounded, halves to even).
// Another conversion, or a second one, throws std::invalid_argument.
std::string FormatC(std::string_view pattern, double x);
// A number as text: without decimals when whole, else fixed-point with d decimals.
std::string LiczbaNaTekst(double x, int d);
// The number comes first: LiczbaNaTekst(2, 0.7) would silently give "2".
std::string LiczbaNaTekst(int d, double x) = delete;

// Parses a whole number or a decimal number with "." and an optional exponent
// (leading/trailing blanks allowed, no thousands separators, no "inf"/"nan").
// nullopt when the text is not a number or is out of the range of a double.
std::optional<double> parseDouble(std::string_view text);

// A number typed by the user into a box of a window: as parseDouble, but the
// decimal separator may be "," or "." (one of them, once), since a Polish user
// types "1,5". Files never go through this: they keep ".".
std::optional<double> parseTypedNumber(std::string_view text);

// The fast path of parseDouble for the plain decimals of dBase tables,
// "[-]digits[.digits]" with no blanks, at most 15 significant digits and 22
// decimals: mantissa / 10^decimals is one correctly rounded division of two
// exact doubles, the very value std::from_chars gives. false for anything
// else (the caller then takes the general path).
inline bool parsePlainDecimal(std::string_view t, double& wynik) noexcept {
  static constexpr double potegi[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = t.data();
  const char* const koniec = p + t.size();
  const bool minus = p != koniec && *p == '-';
  if (minus) ++p;
  unsigned long long m = 0;
  int cyfry = 0, dziesietne = -1;
  const char* const start = p;
  for (; p != koniec; ++p) {
    const unsigned c = unsigned(*p) - unsigned('0');
    if (c <= 9) {
      m = m * 10 + c;
      cyfry += (m != 0);
      if (dziesietne >= 0) ++dziesietne;
    } else if (*p == '.' && dziesietne < 0) {
      dziesietne = 0;
    } else {
      return false;
    }
  }
  const std::size_t znaki = std::size_t(koniec - start) - (dziesietne >= 0 ? 1 : 0);
  if (znaki == 0 || cyfry > 15 || dziesietne > 22) return false;
  const double v = double(m) / potegi[dziesietne < 0 ? 0 : dziesietne];
  wynik = minus ? -v : v;
  return true;
}
// Digits with an optional sign, within the range of long long.
std::optional<long long> parseInt(std::string_view text);

}  // namespace tervo
