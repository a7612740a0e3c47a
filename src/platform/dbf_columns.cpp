#include <cstring>
#include <exception>
#include <thread>

#include "platform/dbf_table_impl.h"

// Whole numeric columns in one pass over the records, for the large tables
// read at start-up and by the critical-load calculation.

namespace tervo {

namespace {

// "  -123.45  " in place: blanks around a plain number of parsePlainDecimal
// (with asInteger one without a point); false for anything else.
bool liczbaWMiejscu(const char* p, const char* e, bool calkowita, double& v) {
  while (p != e && pusty(*p)) ++p;
  while (e != p && pusty(e[-1])) --e;
  if (p == e) {
    v = 0;
    return true;
  }
  if (calkowita && std::memchr(p, '.', std::size_t(e - p))) return false;
  if (!parsePlainDecimal(std::string_view(p, std::size_t(e - p)), v)) return false;
  if (calkowita && v == 0) v = 0;  // "-0" as readInt reads it
  return true;
}

}  // namespace

void DbfTable::readNumberColumn(int field, double* out, bool asInteger) const {
  const int n = recordCount();
  if (n == 0) return;
  d->tekstLiczby(1, field);  // the field exists and is numeric
  const std::size_t dl = static_cast<std::size_t>(d->dlugoscRekordu);
  const std::size_t szer = static_cast<std::size_t>(d->pola[static_cast<std::size_t>(field)].width);
  const char* p = d->rekordy() + static_cast<std::size_t>(d->przesuniecia[static_cast<std::size_t>(field)]);
  for (int r = 0; r < n; ++r, p += dl)
    if (!liczbaWMiejscu(p, p + szer, asInteger, out[r]))
      out[r] = asInteger ? double(readInt(r + 1, field)) : readDouble(r + 1, field);
}

void DbfTable::readNumberColumns(const std::vector<NumberColumn>& columns) const {
  // A small table is read faster than threads start.
  constexpr long long MaloWartosci = 200000;
  if (columns.size() < 2 || static_cast<long long>(recordCount()) * static_cast<long long>(columns.size()) < MaloWartosci) {
    for (const NumberColumn& c : columns) readNumberColumn(c.field, c.out, c.asInteger);
    return;
  }
  std::vector<std::exception_ptr> bledy(columns.size());
  {
    std::vector<std::jthread> watki;
    watki.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
      watki.emplace_back([this, &columns, &bledy, i] {
        try {
          readNumberColumn(columns[i].field, columns[i].out, columns[i].asInteger);
        } catch (...) {
          bledy[i] = std::current_exception();
        }
      });
  }
  for (const auto& b : bledy)
    if (b) std::rethrow_exception(b);
}

}  // namespace tervo
