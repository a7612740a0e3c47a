#include "datakit/csv_zestawu.h"

#include <charconv>
#include <cmath>

#include "platform/csv.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;

TCzytnikCsv::TCzytnikCsv(std::string tresc, fs::path plik) : t_(std::move(tresc)), plik_(std::move(plik)) {
  if (t_.compare(0, 3, "\xEF\xBB\xBF") == 0) poz_ = 3;
}

bool TCzytnikCsv::Nastepny(std::vector<std::string_view>& pola) {
  pola.clear();
  cytowane_.clear();
  // Blank lines (also CR LF ones) between records are skipped.
  while (poz_ < t_.size() && (t_[poz_] == '\n' || (t_[poz_] == '\r' && poz_ + 1 < t_.size() && t_[poz_ + 1] == '\n'))) {
    poz_ += t_[poz_] == '\r' ? 2 : 1;
    ++linia_;
  }
  if (poz_ >= t_.size()) return false;
  wiersz_ = linia_;
  // The quoted fields first go into cytowane_, whose strings must not move
  // while views to them are handed out: the views are made at the end.
  struct Pole {
    std::size_t od, dl;
    int cytowane;  // index into cytowane_, -1 for a plain field
  };
  std::vector<Pole> p;
  for (;;) {
    std::size_t i = poz_;
    while (i < t_.size() && (t_[i] == ' ' || t_[i] == '\t')) ++i;
    if (i < t_.size() && t_[i] == '"') {
      std::string s;
      std::size_t j = i + 1;
      for (;;) {
        if (j >= t_.size())
          throw Blad(TekstLub(1500, "Plik „%1”, wiersz %2: %3",
                              {plik_.string(), std::to_string(wiersz_),
                               TekstLub(1501, "pole w cudzysłowie nie kończy się przed końcem pliku (plik jest ucięty "
                                              "albo brak zamykającego cudzysłowu).")}));
        if (t_[j] == '"') {
          if (j + 1 < t_.size() && t_[j + 1] == '"') {
            s += '"';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        if (t_[j] == '\n') ++linia_;
        s += t_[j++];
      }
      while (j < t_.size() && (t_[j] == ' ' || t_[j] == '\t')) ++j;
      if (j < t_.size() && t_[j] != ',' && t_[j] != '\n' && t_[j] != '\r')
        throw Blad(TekstLub(1500, "Plik „%1”, wiersz %2: %3",
                            {plik_.string(), std::to_string(linia_),
                             TekstLub(1502, "po zamykającym cudzysłowie pola jest dalszy tekst")}) +
                   "; " + TekstLub(1503, "pole z cudzysłowem w środku zapisz w cudzysłowach, a cudzysłów w nim podwój."));
      cytowane_.push_back(std::move(s));
      p.push_back({0, 0, int(cytowane_.size()) - 1});
      poz_ = j;
    } else {
      std::size_t j = poz_;
      while (j < t_.size() && t_[j] != ',' && t_[j] != '\n') ++j;
      std::size_t k = j;
      if (k > poz_ && t_[k - 1] == '\r' && (k == t_.size() || t_[k] == '\n')) --k;
      p.push_back({poz_, k - poz_, -1});
      poz_ = j;
    }
    if (poz_ < t_.size() && t_[poz_] == '\r') ++poz_;
    if (poz_ >= t_.size()) break;
    if (t_[poz_] == '\n') {
      ++poz_;
      ++linia_;
      break;
    }
    ++poz_;  // ','
  }
  pola.reserve(p.size());
  for (const Pole& x : p)
    pola.push_back(x.cytowane >= 0 ? std::string_view(cytowane_[std::size_t(x.cytowane)])
                                   : std::string_view(t_).substr(x.od, x.dl));
  return true;
}

bool LiczbaCsv(std::string_view pole, double& wynik, std::string& blad) {
  while (!pole.empty() && (pole.front() == ' ' || pole.front() == '\t')) pole.remove_prefix(1);
  while (!pole.empty() && (pole.back() == ' ' || pole.back() == '\t')) pole.remove_suffix(1);
  if (parsePlainDecimal(pole, wynik)) return true;
  if (const auto v = parseDouble(pole)) {
    wynik = *v;
    return true;
  }
  if (pole.empty()) {
    blad = TekstLub(1504, "pole jest puste, a kolumna wymaga liczby");
    return false;
  }
  std::string male;
  for (char c : pole) male += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const std::string cytat = DoKomunikatuUtf8(pole);
  if (male.find("nan") != std::string::npos || male.find("inf") != std::string::npos)
    blad = TekstLub(1505, "„%1” nie jest liczbą skończoną", {cytat});
  else if (pole.find(',') != std::string_view::npos || male.find(';') != std::string::npos)
    blad = TekstLub(1506, "„%1” nie jest liczbą (część dziesiętną oddziela kropka)", {cytat});
  else
    blad = TekstLub(1507, "„%1” nie jest liczbą", {cytat});
  return false;
}

void DopiszLiczbeCsv(std::string& linia, double x, bool calkowita) {
  if (calkowita && std::fabs(x) < 9e15) {
    char b[24];
    const auto w = std::to_chars(b, b + sizeof b, static_cast<long long>(x));
    linia.append(b, w.ptr);
    return;
  }
  DopiszLiczbe(linia, x);
}

void DopiszTekstCsv(std::string& linia, std::string_view tekst) { linia += PoleCsv(std::string(tekst)); }

}  // namespace tervo::zestaw
