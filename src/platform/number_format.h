#pragma once
// Locale-independent numbers: "." is the decimal separator everywhere.
#include <optional>
#include <string>
#include <string_view>

namespace tervo {

// Nearest integer, halves to even.
double roundHalfEven(double x);

// Delphi FormatFloat-style patterns used by the program, e.g.
// "### ### ### ### ##0", "0.0", "0.000", "0.0%", "0.000000", "#0.00".
std::string FormatFloat(std::string_view pattern, double x);
// printf-style "%10.6f", "%.3f", "%d" for one number, locale-independent.
std::string FormatC(std::string_view pattern, double x);
// A number as text: without decimals when whole, else fixed-point with d decimals.
std::string LiczbaNaTekst(double x, int d);

// Parses a whole number or a decimal number with "." (leading/trailing blanks
// allowed, no thousands separators). nullopt when the text is not a number.
std::optional<double> parseDouble(std::string_view text);
std::optional<long long> parseInt(std::string_view text);

}  // namespace tervo
