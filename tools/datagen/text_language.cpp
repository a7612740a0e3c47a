#include "text_language.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/cp1250.h"
#include "platform/error.h"

namespace tervo::datagen {

std::filesystem::path plikJezykaZrodlowy(const std::filesystem::path& dataSrcDir, std::string_view zrodlo) {
  return dataSrcDir / "language" / std::string(zrodlo);
}

std::string zbudujPlikJezyka(const std::filesystem::path& dataSrcDir, std::string_view zrodlo) {
  const auto plik = plikJezykaZrodlowy(dataSrcDir, zrodlo);
  std::ifstream in(plik, std::ios::binary);
  if (!in) throw Blad("Brak pliku tekstów interfejsu " + plik.string() + " (źródło pliku języka w katalogu DATA).");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string tekst = ss.str();
  if (tekst.rfind("\xEF\xBB\xBF", 0) == 0) tekst.erase(0, 3);

  std::string out;
  size_t poz = 0;
  int nr = 0;
  while (poz < tekst.size()) {
    size_t k = tekst.find('\n', poz);
    std::string linia = tekst.substr(poz, k == std::string::npos ? std::string::npos : k - poz);
    poz = k == std::string::npos ? tekst.size() : k + 1;
    ++nr;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    std::string bajty = utf8ToCp1250(linia);
    if (cp1250ToUtf8(bajty) != linia)
      throw Blad("Plik " + plik.string() + ", wiersz " + std::to_string(nr) +
                 ": znak spoza strony kodowej Windows-1250 albo błędny zapis UTF-8.");
    out += bajty;
    out += "\r\n";
  }
  if (out.empty()) throw Blad("Plik tekstów interfejsu " + plik.string() + " jest pusty.");
  return out;
}

int liczbaTekstow(std::string_view bajty) {
  int n = 0;
  size_t poz = 0;
  while (poz < bajty.size()) {
    const size_t k = bajty.find('\n', poz);
    if (bajty[poz] != '#') ++n;
    poz = k == std::string_view::npos ? bajty.size() : k + 1;
  }
  return n;
}

void zapiszPlikiJezykow(const std::filesystem::path& dataSrcDir, const std::filesystem::path& katalogData) {
  // Every file is built and checked before any is written.
  std::vector<std::string> bajty;
  for (const auto& p : PlikiJezykow) {
    bajty.push_back(zbudujPlikJezyka(dataSrcDir, p.zrodlo));
    const int n = liczbaTekstow(bajty.back()), wzor = liczbaTekstow(bajty.front());
    if (n != wzor)
      throw Blad("Plik " + plikJezykaZrodlowy(dataSrcDir, p.zrodlo).string() + " ma " + std::to_string(n) +
                 " tekstów, a " + plikJezykaZrodlowy(dataSrcDir, PlikiJezykow[0].zrodlo).string() + " " +
                 std::to_string(wzor) + ": ten sam numer musi być tym samym tekstem w każdym języku.");
  }
  for (size_t i = 0; i < bajty.size(); ++i) {
    const auto plik = katalogData / PlikiJezykow[i].wynik;
    std::ofstream out(plik, std::ios::binary | std::ios::trunc);
    out.write(bajty[i].data(), std::streamsize(bajty[i].size()));
    out.close();
    if (!out) throw Blad("Nie można zapisać pliku " + plik.string() + ".");
  }
}

}  // namespace tervo::datagen
