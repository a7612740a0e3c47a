#pragma once
// Variant sweeps of a script: the rows of a table grouped into variants as
// the batch program groups the rows of its variants file, the base taken
// from a calculation with the sweep's options, and the variants computed on
// threads of their own, outside the lock (the base is a copy).
#include <memory>
#include <string>
#include <vector>

#include "dokument.h"
#include "model/warianty_emisji.h"

namespace tervo::skrypt {

// Consecutive rows with the same name make one variant; a name that comes
// back after another variant, an empty name, a target of no known form or a
// factor that is not a finite number >= 0 throws std::invalid_argument
// naming `tabela` and the row (1-based).
struct TWierszeWariantow {
  std::vector<std::string> nazwa, cel;
  std::vector<double> so2, nox, nh3;
};
std::vector<TWariant> Warianty(const TWierszeWariantow& w, const std::string& tabela);

// The row of a scale() call: a target of no known form or a factor that is
// not a finite number >= 0 throws std::invalid_argument naming the argument.
TZmianaWariantu ZmianaZArgumentow(const std::string& cel, double so2, double nox, double nh3, int wiersz);

class TPrzeglad {
public:
  // With the lock held: the base of the scenario after its edits, with the
  // options (a critical-load grid is required); every variant's targets are
  // checked against it (std::invalid_argument naming `tabela` and the row).
  TPrzeglad(const std::string& nazwa, const std::filesystem::path& katalog, const std::vector<TEdycja>& edycje,
            const batch::Opcje& o, const std::vector<TWariant>& warianty, const std::string& tabela,
            Ostrzezenia& ostrzezenia);
  // Without the lock: every variant on `watki` threads, in input order.
  std::vector<TWynikWariantu> Licz(const std::vector<TWariant>& warianty, int watki) const;

private:
  std::unique_ptr<TDokument> d_;  // holds the critical loads the base refers to
  std::unique_ptr<TObliczeniaWariantow> obl_;
};

}  // namespace tervo::skrypt
