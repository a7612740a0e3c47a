#pragma once
// Fields of the CSV files the program writes: "," between fields, "." in
// numbers, UTF-8 texts.
#include <string>

namespace tervo {

// A number with 17 significant digits (it reads back exactly), "." as the
// separator; the missing-value marker comes out as -1001001.
std::string Liczba17(double x);
// The shortest form that reads back to the same double, "." as the
// separator (std::to_chars); the missing-value marker as -1001001.
// DopiszLiczbe appends it to t, with no temporary.
std::string LiczbaKrotka(double x);
void DopiszLiczbe(std::string& t, double x);
// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string PoleCsv(const std::string& s);

}  // namespace tervo
