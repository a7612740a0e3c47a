#pragma once
// Fields of the CSV files the program writes: "," between fields, "." in
// numbers, UTF-8 texts.
#include <string>
#include <vector>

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

// The spreadsheet form of a table ("arkusz (PL)"): the texts as the window
// shows them (Polish headers, decimal commas), ";" between fields (a field
// holding ";", a quote or a line break quoted), CR LF lines, and the UTF-8
// byte-order mark by which a spreadsheet recognises the encoding.
std::string ArkuszPL(const std::vector<std::vector<std::string>>& wiersze);

}  // namespace tervo
