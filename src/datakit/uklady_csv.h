#pragma once
// The CSV layouts of a kit as the README shows them, made from the table
// description (opis_tabel.h), so the documentation cannot drift from what
// the import checks.
#include <string>

namespace tervo::zestaw {

// Markdown: per table its CSV file and dBase table, what its records are,
// and per column the dBase type, the unit with the units it converts from,
// and the rules of its values.
std::string UkladyCsv();

}  // namespace tervo::zestaw
