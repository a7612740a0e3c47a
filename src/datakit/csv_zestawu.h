#pragma once
// The CSV files of a kit: UTF-8, "," between fields, "." in numbers, one
// header line of column names. Read: an optional byte-order mark, CR LF or
// LF line ends, blank lines skipped, fields quoted as RFC 4180 says (a field
// starting with a double quote may hold commas, line breaks and doubled
// quotes). Written: LF line ends, no byte-order mark, texts quoted where
// they need it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tervo::zestaw {

class TCzytnikCsv {
public:
  TCzytnikCsv(std::string tresc, std::filesystem::path plik);
  // The fields of the next record into `pola` (valid until the next call);
  // false after the last. A quoted field that does not end before the end of
  // the file, or text after a closing quote, throws Blad naming the file and line.
  bool Nastepny(std::vector<std::string_view>& pola);
  int Wiersz() const { return wiersz_; }  // the line the record began on, from 1
  const std::filesystem::path& Plik() const { return plik_; }

private:
  std::string t_;
  std::filesystem::path plik_;
  std::size_t poz_ = 0;
  int linia_ = 1, wiersz_ = 0;
  std::vector<std::string> cytowane_;  // the unquoted text of quoted fields of the record
};

// A number of a CSV field: whole numbers, decimals with "." and an exponent.
// `blad` gets what is wrong when it is none ("to nie jest liczba", "NaN nie
// jest liczbą skończoną") and the result is false.
bool LiczbaCsv(std::string_view pole, double& wynik, std::string& blad);

// Appends a field to a line being written: a number in the shortest form
// that reads back to the same value (whole when `calkowita`), or a text.
void DopiszLiczbeCsv(std::string& linia, double x, bool calkowita);
void DopiszTekstCsv(std::string& linia, std::string_view tekst);

}  // namespace tervo::zestaw
