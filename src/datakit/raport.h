#pragma once
// What the checks of a data set found: errors, which refuse the set, and
// warnings, which the report lists and the import lets pass. A finding that
// repeats (the same rule broken in many records of one column) is told once,
// at its first place, with the count.
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tervo::zestaw {

enum class TWaga { Blad, Uwaga };

struct TZgloszenie {
  TWaga waga = TWaga::Blad;
  std::string miejsce;  // "plik „…”, wiersz 7, kolumna FDE"
  std::string tresc;    // the value and the rule it breaks
  long long ile = 1;    // places with the same finding
  std::string klucz;    // what makes two findings the same
};

class TRaport {
public:
  // `klucz` empty: every finding is its own; otherwise a finding with the
  // key of an earlier one only adds to its count.
  void Blad(std::string miejsce, std::string tresc, std::string klucz = {});
  void Uwaga(std::string miejsce, std::string tresc, std::string klucz = {});

  // The findings of `inny` after these (a job's own report, taken in job
  // order so that the report does not depend on which job ended first).
  void Dolacz(const TRaport& inny);

  int Bledow() const;
  int Uwag() const;
  bool SaBledy() const { return Bledow() > 0; }
  std::vector<TZgloszenie> Zgloszenia() const;
  // One line per finding ("BŁĄD: …", "UWAGA: …"), errors first.
  std::string Tekst() const;

private:
  void dodaj(TWaga w, std::string miejsce, std::string tresc, std::string klucz, long long ile = 1);
  mutable std::mutex blokada_;
  std::vector<TZgloszenie> z_;
  std::unordered_map<std::string, std::size_t> indeks_;  // key -> its finding
};

}  // namespace tervo::zestaw
