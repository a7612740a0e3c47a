#include "shell/jezyk_programu.h"

#include <iostream>

#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "shell/wybor_jezyka.h"

namespace tervo {

namespace {

struct TWyborJezyka {
  Jezyk jezyk = Jezyk::Polski;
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
    if (const auto j = JezykZKodu(a[i + 1]))
      w.jezyk = *j;
    else
      w.blad = NieznanyJezyk(a[i + 1]);
    a.erase(a.begin() + std::ptrdiff_t(i), a.begin() + std::ptrdiff_t(i) + 2);
  }
  return w;
}

std::vector<std::string> WczytajJezykProgramu(Jezyk jezyk) {
  const char* plik = PlikJezyka(jezyk);
  if (dataExists(plik)) return WczytajJezykWybrany(jezyk);
  if (jezyk == Jezyk::Polski) return {};
  std::vector<std::string> w;
  if (dataExists(PlikJezyka(Jezyk::Polski))) w = WczytajJezykWybrany(Jezyk::Polski);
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
