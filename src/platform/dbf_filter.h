#pragma once
// Expression filter on a dBase table: conditions "field op value" with op one of
// = > < >= <= <> (also != and ==), value a number or a quoted text ('...' or
// "...", a doubled quote stands for itself) or a bare word taken as text,
// joined by AND / OR (AND binds tighter), with NOT and parentheses; keywords and
// field names without regard to case. A numeric field compares numbers (blank
// counts 0); a text field compares trimmed texts with regard to case, and with
// = or <> a value ending in "*" compares only the beginning. An empty
// expression lets every record through.
#include <memory>
#include <string>
#include <string_view>

namespace tervo {

class DbfTable;

class DbfFilter {
public:
  // Throws tervo::Blad with a Polish message saying what could not be parsed
  // (and which field does not exist in the table).
  static DbfFilter parse(std::string_view expression, const DbfTable& table);
  DbfFilter(DbfFilter&&) noexcept;
  DbfFilter& operator=(DbfFilter&&) noexcept;
  ~DbfFilter();

  bool matches(const DbfTable& table, int record) const;
  const std::string& expression() const;

private:
  struct Impl;
  explicit DbfFilter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d;
};

}  // namespace tervo
