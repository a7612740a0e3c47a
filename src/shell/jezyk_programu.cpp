#include "shell/jezyk_programu.h"

#include <iostream>

#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "shell/jezyki.h"

namespace tervo {

std::string_view PlikJezyka(std::string_view jezyk) {
  if (jezyk == "pl") return "DATA\\language.lng";
  if (jezyk == "en") return "DATA\\language_en.lng";
  return {};
}

namespace {

struct TWyborJezyka {
  std::string jezyk = "pl";
  std::string blad;
};

TWyborJezyka WyjmijOpcjeJezyka(std::vector<std::string>& a) {
  TWyborJezyka w;
  for (size_t i = 0; i < a.size();) {
    if (a[i] != "--lang") {
      ++i;
      continue;
    }
    if (i + 1 >= a.size()) {
      w.blad = TekstLub(1001, "Opcja %1 wymaga wartości.", {"--lang"});
      a.erase(a.begin() + std::ptrdiff_t(i));
      continue;
    }
    if (PlikJezyka(a[i + 1]).empty())
      w.blad = TekstLub(1002, "Nieznany język: %1 (pl albo en).", {a[i + 1]});
    else
      w.jezyk = a[i + 1];
    a.erase(a.begin() + std::ptrdiff_t(i), a.begin() + std::ptrdiff_t(i) + 2);
  }
  return w;
}

std::vector<std::string> WczytajJezykProgramu(std::string_view jezyk) {
  const std::string_view plik = PlikJezyka(jezyk);
  if (dataExists(plik)) return WczytajJezyk(plik);
  if (jezyk == "pl") return {};
  std::vector<std::string> w;
  if (dataExists(PlikJezyka("pl"))) w = WczytajJezyk(PlikJezyka("pl"));
  w.insert(w.begin(), TekstLub(1003, "Nie ma pliku języka %1: komunikaty są po polsku.", {nazwaPliku(plik)}));
  return w;
}

}  // namespace

std::string WybierzJezykProgramu(std::vector<std::string>& argumenty) {
  const TWyborJezyka wybor = WyjmijOpcjeJezyka(argumenty);
  if (!wybor.blad.empty()) return wybor.blad;
  try {
    for (const auto& w : WczytajJezykProgramu(wybor.jezyk)) std::cerr << w << "\n";
  } catch (const Blad& b) {
    std::cerr << b.what() << "\n";
  }
  return {};
}

std::string TekstPomocy(std::initializer_list<TCzescPomocy> czesci) {
  std::string w;
  for (const TCzescPomocy& c : czesci) (w += TekstLub(c.nr, c.tekst)) += c.po;
  return w;
}

}  // namespace tervo
