#pragma once
// The language of the command-line programs' messages: "--lang pl|en" picks
// the language file under the program directory's DATA.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tervo {

// For a program's main(): takes every "--lang VALUE" out of the arguments
// (the last one counts) and loads the language file of that value from
// rootDir() when it is there, its warnings (and a file that cannot be read)
// on stderr. Without the English file the Polish one is loaded (when it is
// there) and a warning says so; without the Polish file the messages keep
// their design texts, which are the Polish texts. Returns the message of a
// wrong or missing value (exit code 2), else empty.
std::string WybierzJezykProgramu(std::vector<std::string>& argumenty);

// One part of a help text of several lines: a numbered text with its design
// text and what follows it: the end of the line, or "; " where a line goes
// on (a numbered text holds no ';').
struct TCzescPomocy {
  int nr;
  std::string_view tekst;
  std::string_view po = "\n";
};
// The parts in order.
std::string TekstPomocy(std::initializer_list<TCzescPomocy> czesci);

}  // namespace tervo
