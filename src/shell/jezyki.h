#pragma once
// Numbered interface texts from the language file "DATA\language.lng".
//
// File format: 8-bit Windows-1250 text, lines ended by CR LF (a bare LF is
// accepted too). A line whose first character is '#' is a comment and takes
// no number; every other line, empty lines included, is the next text. The
// text of a line is everything before its first ';' (the rest is a remark);
// a line without ';' gives an empty text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/teksty.h"

namespace tervo {

inline constexpr int MaksTekstow = 1000;

// Reads the language file into the text table (replacing an earlier one).
// Returns warnings: more than 1000 texts leave the rest ignored and name the
// file. Throws tervo::Blad naming the file when it is missing or unreadable;
// the text table is then left as it was.
std::vector<std::string> WczytajJezyk(std::string_view nazwaPliku = "DATA\\language.lng");
// The same from the bytes of a file (Windows-1250); nazwaPliku names it in warnings.
std::vector<std::string> WczytajJezykZTekstu(std::string_view zawartosc, std::string_view nazwaPliku);
// Tekst(n) (platform/teksty.h) reads this table once a file is loaded: text
// number n (1..1000), UTF-8; empty when the file has no such line, when no
// file is loaded and for a number outside 1..1000.
// Frees the text table; every text is empty afterwards.
void ZwolnijJezyk();
bool JezykWczytany();

// The delivered language file from its UTF-8 source (same line format):
// Windows-1250, every line ended by CR LF.
std::string KodujPlikJezyka(std::string_view zrodloUtf8);

}  // namespace tervo
