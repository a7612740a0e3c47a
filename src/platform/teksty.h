#pragma once
// Numbered interface texts as the computing code asks for them: text n and
// nothing more. The application shell provides the texts (its language file)
// by installing a source here; without one every text is empty.
#include <initializer_list>
#include <string>
#include <string_view>

namespace tervo {

class ZrodloTekstow {
public:
  virtual ~ZrodloTekstow() = default;
  // Text number n, UTF-8; empty when there is none.
  virtual const std::string& Tekst(int n) const = 0;
};

// nullptr restores the silent default. Not owned.
void UstawZrodloTekstow(const ZrodloTekstow* zrodlo);

// Text number n of the installed source; empty without one.
const std::string& Tekst(int n);

// Text n with its places "%1" .. "%9" filled by the arguments in order (a
// place without an argument stays as it is), so a translation may put them
// in any order.
std::string TekstZ(int n, std::initializer_list<std::string_view> argumenty);
// The same for a text given (a design text where the language file has none).
std::string WypelnijMiejsca(std::string_view wzor, std::initializer_list<std::string_view> argumenty);
// Text n with its places filled, or the design text `domyslny` (same places)
// where the installed source has none: the form every message of the
// computing code, the batch and the data kit takes.
std::string TekstLub(int n, std::string_view domyslny, std::initializer_list<std::string_view> argumenty = {});

}  // namespace tervo
