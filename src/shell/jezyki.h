#pragma once
// Numbered interface texts from the language file "DATA\language.lng".
//
// File format: 8-bit Windows-1250 text, lines ended by CR LF (a bare LF is
// accepted too). A line whose first character is '#' is a comment and takes
// no number; every other line, empty lines included, is the next text. The
// text of a line is everything before its first ';' (the rest is a remark);
// a line without ';' gives an empty text. The delivered file begins each
// remark with the number of its text ("Siatka;214: ..."), which lets a
// damaged file (a line lost or doubled, a cut file) be told from a good one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/teksty.h"

namespace tervo {

// Room for the texts of the windows (1..999) and for the messages of the
// computing code, the batch, the converter and the data kit (from 1000 on).
inline constexpr int MaksTekstow = 4000;
// The texts the program uses are numbered 1..NajwyzszyUzywanyTekst.
inline constexpr int NajwyzszyUzywanyTekst = 235;

// Reads the language file into the text table (replacing an earlier one).
// Returns warnings, each naming the file: more than MaksTekstow texts (the rest is
// ignored); the first line where the texts go wrong: a remark that begins
// with a number other than its text's, or a line with text but no ';' (its
// text is empty); fewer texts than the program uses. The texts are taken as
// they stand all the same. Throws tervo::Blad naming the file when it is
// missing or unreadable; the text table is then left as it was.
std::vector<std::string> WczytajJezyk(std::string_view nazwaPliku = "DATA\\language.lng");
// The same from the bytes of a file (Windows-1250); nazwaPliku names it in warnings.
std::vector<std::string> WczytajJezykZTekstu(std::string_view zawartosc, std::string_view nazwaPliku);
// Tekst(n) (platform/teksty.h) reads this table once a file is loaded: text
// number n (1..MaksTekstow), UTF-8; empty when the file has no such line, when no
// file is loaded and for a number outside that range.
// Frees the text table; every text is empty afterwards.
void ZwolnijJezyk();
bool JezykWczytany();

// The delivered language file from its UTF-8 source (same line format):
// Windows-1250, every line ended by CR LF.
std::string KodujPlikJezyka(std::string_view zrodloUtf8);

}  // namespace tervo
