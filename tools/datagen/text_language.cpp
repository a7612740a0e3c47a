#include "text_language.h"

#include <fstream>
#include <sstream>

#include "platform/cp1250.h"
#include "platform/error.h"

namespace tervo::datagen {

std::filesystem::path plikJezykaZrodlowy(const std::filesystem::path& dataSrcDir) {
  return dataSrcDir / "language" / "language_pl.txt";
}

std::string zbudujPlikJezyka(const std::filesystem::path& dataSrcDir) {
  const auto plik = plikJezykaZrodlowy(dataSrcDir);
  std::ifstream in(plik, std::ios::binary);
  if (!in) throw Blad("Brak pliku tekstów interfejsu " + plik.string() + " (źródło pliku DATA\\language.lng).");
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

void zapiszPlikJezyka(const std::filesystem::path& dataSrcDir, const std::filesystem::path& katalogData) {
  const std::string bajty = zbudujPlikJezyka(dataSrcDir);
  const auto plik = katalogData / "language.lng";
  std::ofstream out(plik, std::ios::binary | std::ios::trunc);
  out.write(bajty.data(), std::streamsize(bajty.size()));
  out.close();
  if (!out) throw Blad("Nie można zapisać pliku " + plik.string() + ".");
}

}  // namespace tervo::datagen
