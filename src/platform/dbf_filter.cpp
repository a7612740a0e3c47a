#include "platform/dbf_filter.h"

#include <vector>

#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

// Grammar (keywords and field names without regard to case):
//   expression := conjunction { OR conjunction }
//   conjunction := factor { AND factor }
//   factor := NOT factor | "(" expression ")" | field operator value
//   operator := = | <> | != | < | > | <= | >=
//   value := number | 'text' | "text" | word
// A quote inside a quoted text is written twice ('O''Brien'). A word is any
// run of characters up to a blank or ")" and is taken as text. A numeric field
// compares numbers (a blank field counts 0), so its value must read as a
// number; a text field compares texts, trimmed, with regard to case, and a
// value ending in "*" with = or <> compares only the part before the "*".
// An empty expression lets every record through.

namespace tervo {

namespace {

enum class Operator { Rowne, Rozne, Mniejsze, Wieksze, MniejszeRowne, WiekszeRowne };

struct Wezel {
  enum class Rodzaj { Lub, I, Nie, Warunek } rodzaj = Rodzaj::Warunek;
  std::vector<Wezel> dzieci;
  // Condition
  int pole = -1;
  bool liczbowe = false;
  Operator op = Operator::Rowne;
  double liczba = 0;
  std::string tekst;
  bool przedrostek = false;
};

template <typename T>
bool porownaj(Operator op, const T& a, const T& b) {
  switch (op) {
    case Operator::Rowne: return a == b;
    case Operator::Rozne: return !(a == b);
    case Operator::Mniejsze: return a < b;
    case Operator::Wieksze: return b < a;
    case Operator::MniejszeRowne: return !(b < a);
    case Operator::WiekszeRowne: return !(a < b);
  }
  return false;
}

bool ocen(const Wezel& w, const DbfTable& t, int rekord) {
  switch (w.rodzaj) {
    case Wezel::Rodzaj::Lub:
      for (const Wezel& d : w.dzieci)
        if (ocen(d, t, rekord)) return true;
      return false;
    case Wezel::Rodzaj::I:
      for (const Wezel& d : w.dzieci)
        if (!ocen(d, t, rekord)) return false;
      return true;
    case Wezel::Rodzaj::Nie:
      return !ocen(w.dzieci.front(), t, rekord);
    case Wezel::Rodzaj::Warunek:
      break;
  }
  if (w.liczbowe) return porownaj(w.op, t.readDouble(rekord, w.pole), w.liczba);
  const std::string wartosc = t.readString(rekord, w.pole);
  if (w.przedrostek) {
    const bool pasuje = wartosc.compare(0, w.tekst.size(), w.tekst) == 0;
    return w.op == Operator::Rowne ? pasuje : !pasuje;
  }
  return porownaj<std::string_view>(w.op, wartosc, w.tekst);
}

char wielka(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class Parser {
public:
  Parser(std::string_view tekst, const DbfTable& tabela) : s_(tekst), t_(tabela) {}

  Wezel calosc() {
    pomin();
    if (p_ >= s_.size()) {
      Wezel w;
      w.rodzaj = Wezel::Rodzaj::I;  // no condition: everything passes
      return w;
    }
    Wezel w = wyrazenie();
    pomin();
    if (p_ < s_.size()) blad(TekstLub(2031, "nadmiarowy tekst %1.", {cytat(s_.substr(p_))}));
    return w;
  }

private:
  std::string_view s_;
  const DbfTable& t_;
  std::size_t p_ = 0;

  static std::string cytat(std::string_view s) { return TekstLub(2030, "„%1”", {DoKomunikatuUtf8(s)}); }

  [[noreturn]] void blad(const std::string& co) const {
    throw Blad(TekstLub(2032, "Nie można zastosować filtru %1 do tabeli %2: %3", {cytat(s_), t_.nameInMessages(), co}));
  }

  static bool bialy(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool literaNazwy(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }

  void pomin() {
    while (p_ < s_.size() && bialy(s_[p_])) ++p_;
  }

  // The keyword at the current position (a whole word), consumed when present.
  bool slowo(std::string_view klucz) {
    pomin();
    if (p_ + klucz.size() > s_.size()) return false;
    for (std::size_t i = 0; i < klucz.size(); ++i)
      if (wielka(s_[p_ + i]) != klucz[i]) return false;
    if (p_ + klucz.size() < s_.size() && literaNazwy(s_[p_ + klucz.size()])) return false;
    p_ += klucz.size();
    return true;
  }

  std::string_view reszta() const {
    const std::string_view r = s_.substr(p_);
    return r.size() > 20 ? r.substr(0, 20) : r;
  }

  Wezel wyrazenie() {
    Wezel lewy = koniunkcja();
    if (!slowo("OR")) return lewy;
    Wezel w;
    w.rodzaj = Wezel::Rodzaj::Lub;
    w.dzieci.push_back(std::move(lewy));
    do w.dzieci.push_back(koniunkcja());
    while (slowo("OR"));
    return w;
  }

  Wezel koniunkcja() {
    Wezel lewy = czynnik();
    if (!slowo("AND")) return lewy;
    Wezel w;
    w.rodzaj = Wezel::Rodzaj::I;
    w.dzieci.push_back(std::move(lewy));
    do w.dzieci.push_back(czynnik());
    while (slowo("AND"));
    return w;
  }

  Wezel czynnik() {
    pomin();
    if (slowo("NOT")) {
      Wezel w;
      w.rodzaj = Wezel::Rodzaj::Nie;
      w.dzieci.push_back(czynnik());
      return w;
    }
    if (p_ < s_.size() && s_[p_] == '(') {
      ++p_;
      Wezel w = wyrazenie();
      pomin();
      if (p_ >= s_.size() || s_[p_] != ')') blad(TekstLub(2033, "brak nawiasu zamykającego „)”."));
      ++p_;
      return w;
    }
    return warunek();
  }

  Wezel warunek() {
    pomin();
    const std::size_t start = p_;
    while (p_ < s_.size() && literaNazwy(s_[p_])) ++p_;
    if (p_ == start) {
      if (p_ >= s_.size()) blad(TekstLub(2034, "brak warunku na końcu filtru."));
      blad(TekstLub(2035, "oczekiwano nazwy pola, a jest %1.", {cytat(reszta())}));
    }
    const std::string_view nazwa = s_.substr(start, p_ - start);
    Wezel w;
    w.pole = t_.fieldIndex(nazwa);
    if (w.pole < 0) blad(TekstLub(2036, "tabela nie ma pola %1.", {cytat(nazwa)}));
    w.liczbowe = t_.fields()[static_cast<std::size_t>(w.pole)].type != FieldType::Character;
    w.op = operatorPorownania(nazwa);
    wartosc(w, nazwa);
    return w;
  }

  Operator operatorPorownania(std::string_view nazwa) {
    pomin();
    auto jest = [&](std::string_view o) {
      if (s_.substr(p_, o.size()) != o) return false;
      p_ += o.size();
      return true;
    };
    if (jest("<>") || jest("!=")) return Operator::Rozne;
    if (jest("<=")) return Operator::MniejszeRowne;
    if (jest(">=")) return Operator::WiekszeRowne;
    if (jest("==") || jest("=")) return Operator::Rowne;
    if (jest("<")) return Operator::Mniejsze;
    if (jest(">")) return Operator::Wieksze;
    blad(TekstLub(2037, "po polu %1 oczekiwano operatora porównania (=, <>, <, >, <=, >=).", {cytat(nazwa)}));
  }

  void wartosc(Wezel& w, std::string_view nazwa) {
    pomin();
    if (p_ >= s_.size() || s_[p_] == ')') blad(TekstLub(2038, "brak wartości do porównania z polem %1.", {cytat(nazwa)}));
    std::string tekst;
    const char c = s_[p_];
    if (c == '\'' || c == '"') {
      ++p_;
      bool zamkniety = false;
      while (p_ < s_.size()) {
        if (s_[p_] == c) {
          if (p_ + 1 < s_.size() && s_[p_ + 1] == c) {
            tekst.push_back(c);
            p_ += 2;
            continue;
          }
          ++p_;
          zamkniety = true;
          break;
        }
        tekst.push_back(s_[p_++]);
      }
      if (!zamkniety) blad(TekstLub(2039, "niezamknięty cudzysłów w wartości pola %1.", {cytat(nazwa)}));
    } else {
      const std::size_t start = p_;
      while (p_ < s_.size() && !bialy(s_[p_]) && s_[p_] != ')') ++p_;
      tekst = std::string(s_.substr(start, p_ - start));
    }
    if (w.liczbowe) {
      const auto liczba = parseDouble(tekst);
      if (!liczba) blad(TekstLub(2040, "pole %1 jest liczbowe, a %2 nie jest liczbą.", {cytat(nazwa), cytat(tekst)}));
      w.liczba = *liczba;
      return;
    }
    if ((w.op == Operator::Rowne || w.op == Operator::Rozne) && !tekst.empty() && tekst.back() == '*') {
      tekst.pop_back();
      w.przedrostek = true;
    }
    // Field values are read trimmed, so the value is compared trimmed too.
    while (!tekst.empty() && tekst.back() == ' ') tekst.pop_back();
    std::size_t i = 0;
    while (i < tekst.size() && tekst[i] == ' ') ++i;
    w.tekst = tekst.substr(i);
  }
};

}  // namespace

struct DbfFilter::Impl {
  std::string wyrazenie;
  Wezel korzen;
};

DbfFilter::DbfFilter(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
DbfFilter::DbfFilter(DbfFilter&&) noexcept = default;
DbfFilter& DbfFilter::operator=(DbfFilter&&) noexcept = default;
DbfFilter::~DbfFilter() = default;

DbfFilter DbfFilter::parse(std::string_view expression, const DbfTable& table) {
  auto impl = std::make_unique<Impl>();
  impl->wyrazenie = std::string(expression);
  impl->korzen = Parser(impl->wyrazenie, table).calosc();
  return DbfFilter(std::move(impl));
}

bool DbfFilter::matches(const DbfTable& table, int record) const { return ocen(d->korzen, table, record); }

const std::string& DbfFilter::expression() const { return d->wyrazenie; }

}  // namespace tervo
