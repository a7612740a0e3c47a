#include "shell/jezyki.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/regular_file.h"

namespace tervo {

namespace {

using TTabOfText = std::vector<std::string>;  // [0] unused, 1..MaksTekstow

std::unique_ptr<TTabOfText> tabOfText;

const std::string& pusty() {
  static const std::string s;
  return s;
}

// The text table as the source of the computing code's texts.
class TabelaTekstow : public ZrodloTekstow {
public:
  const std::string& Tekst(int n) const override {
    if (!tabOfText || n < 1 || n > MaksTekstow) return pusty();
    return (*tabOfText)[size_t(n)];
  }
};

const TabelaTekstow zrodloTabeli;

// Splits on LF; a CR right before the LF belongs to the line end.
template <class F>
void naLinie(std::string_view tekst, F&& f) {
  size_t poz = 0;
  while (poz < tekst.size()) {
    size_t koniec = tekst.find('\n', poz);
    std::string_view linia = tekst.substr(poz, koniec == std::string_view::npos ? std::string_view::npos : koniec - poz);
    if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    f(linia);
    if (koniec == std::string_view::npos) break;
    poz = koniec + 1;
  }
}

// The number a remark begins with ("214: ..." or "214 ..."), if it does.
std::optional<int> numerWUwadze(std::string_view uwaga) {
  int n = 0;
  const auto [koniec, ec] = std::from_chars(uwaga.data(), uwaga.data() + uwaga.size(), n);
  if (ec != std::errc() || koniec == uwaga.data()) return std::nullopt;
  if (koniec != uwaga.data() + uwaga.size() && *koniec != ':' && *koniec != ' ' && *koniec != '\t') return std::nullopt;
  return n;
}

}  // namespace

std::vector<std::string> WczytajJezykZTekstu(std::string_view zawartosc, std::string_view nazwaPliku) {
  auto tabela = std::make_unique<TTabOfText>(MaksTekstow + 1);
  std::vector<std::string> ostrzezenia;
  const std::string plik = "Plik tekstów interfejsu „" + std::string(nazwaPliku) + "”";
  int licznik = 0, nrLinii = 0;
  bool zaDuzo = false;
  std::string pierwszyBlad;  // the first line where the texts go wrong
  naLinie(zawartosc, [&](std::string_view linia) {
    ++nrLinii;
    if (!linia.empty() && linia.front() == '#') return;
    ++licznik;
    if (licznik > MaksTekstow) {
      zaDuzo = true;
      return;
    }
    const size_t sr = linia.find(';');
    if (sr != std::string_view::npos) (*tabela)[licznik] = cp1250ToUtf8(linia.substr(0, sr));
    if (!pierwszyBlad.empty()) return;
    const std::string gdzie = plik + ", wiersz " + std::to_string(nrLinii) + ": ";
    if (sr == std::string_view::npos && !linia.empty()) {
      pierwszyBlad = gdzie + "brak średnika, więc tekst " + std::to_string(licznik) + " jest pusty.";
    } else if (sr != std::string_view::npos) {
      const auto n = numerWUwadze(linia.substr(sr + 1));
      if (n && *n != licznik)
        pierwszyBlad = gdzie + "to tekst " + std::to_string(licznik) + ", a jego uwaga podaje numer " +
                       std::to_string(*n) + " — przed tym wierszem " +
                       (*n > licznik ? "brakuje wierszy" : "są wiersze nadmiarowe") +
                       ", więc dalsze napisy trafiają na niewłaściwe miejsca.";
    }
  });
  if (!pierwszyBlad.empty()) ostrzezenia.push_back(pierwszyBlad);
  if (licznik < NajwyzszyUzywanyTekst)
    ostrzezenia.push_back(plik + (licznik == 0 ? std::string(" nie zawiera żadnego tekstu")
                                               : " zawiera tylko " + std::to_string(licznik) + " tekstów") +
                          ", a program używa tekstów 1.." + std::to_string(NajwyzszyUzywanyTekst) +
                          ": napisy o numerach od " + std::to_string(licznik + 1) + " będą puste.");
  if (zaDuzo) {
    ostrzezenia.push_back(plik + " zawiera " + std::to_string(licznik) + " tekstów, a program przyjmuje najwyżej " +
                          std::to_string(MaksTekstow) + "; teksty od numeru " + std::to_string(MaksTekstow + 1) +
                          " pominięto.");
  }
  tabOfText = std::move(tabela);
  UstawZrodloTekstow(&zrodloTabeli);
  return ostrzezenia;
}

std::vector<std::string> WczytajJezyk(std::string_view nazwaPliku) {
  const std::filesystem::path plik = dataPath(nazwaPliku);
  const std::string nazwa = plik.string();
  const auto tresc = CzytajPlikJesliJest(plik, "pliku tekstów interfejsu");
  if (!tresc) throw Blad("Brak pliku tekstów interfejsu „" + nazwa + "”.");
  const std::string& zawartosc = *tresc;
  return WczytajJezykZTekstu(zawartosc, nazwa);
}


void ZwolnijJezyk() { tabOfText.reset(); }

bool JezykWczytany() { return tabOfText != nullptr; }

std::string KodujPlikJezyka(std::string_view zrodloUtf8) {
  std::string wynik;
  wynik.reserve(zrodloUtf8.size() + zrodloUtf8.size() / 16);
  naLinie(zrodloUtf8, [&](std::string_view linia) {
    wynik += utf8ToCp1250(linia);
    wynik += "\r\n";
  });
  return wynik;
}

}  // namespace tervo
