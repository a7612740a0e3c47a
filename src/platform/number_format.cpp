#include "platform/number_format.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace tervo {

namespace {

// A finite number as decimal digits: value = 0.cyfry x 10^wykladnik, taken from
// the shortest text that reads back as the same double. Rounding works on
// these digits, i.e. on the number as the user sees it written, halves to even
// (0.25 -> 0.2, 0.35 -> 0.4), never on the binary tail (0.35 is stored as
// 0.34999...).
struct Dziesietna {
  bool ujemna = false;
  std::string cyfry;  // no leading zeros; empty for zero
  int wykladnik = 0;

  static Dziesietna z(double x) {
    Dziesietna d;
    d.ujemna = std::signbit(x);
    if (x == 0.0) return d;
    char bufor[64];
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, std::fabs(x), std::chars_format::scientific);
    const std::string_view tekst(bufor, static_cast<std::size_t>(wynik.ptr - bufor));
    const auto e = tekst.find('e');
    for (char c : tekst.substr(0, e))
      if (c != '.') d.cyfry.push_back(c);
    int wyk = 0;
    const std::string_view w = tekst.substr(e + 1);
    std::from_chars(w.data() + (w.front() == '+' ? 1 : 0), w.data() + w.size(), wyk);
    d.wykladnik = wyk + 1;
    while (!d.cyfry.empty() && d.cyfry.back() == '0') d.cyfry.pop_back();
    return d;
  }

  bool zero() const { return cyfry.empty(); }

  // Keeps the first `zostaw` digits (counted from the first digit of cyfry),
  // rounding the rest to the nearest, halves to even.
  void zaokraglijDoCyfr(int zostaw) {
    const int n = static_cast<int>(cyfry.size());
    if (zostaw >= n) return;
    if (zostaw < 0) {
      cyfry.clear();
      return;
    }
    const char nastepna = cyfry[static_cast<std::size_t>(zostaw)];
    bool wGore = false;
    if (nastepna > '5') {
      wGore = true;
    } else if (nastepna == '5') {
      const bool cosDalej = zostaw + 1 < n;  // trailing zeros were stripped
      const char poprzednia = zostaw > 0 ? cyfry[static_cast<std::size_t>(zostaw - 1)] : '0';
      wGore = cosDalej || ((poprzednia - '0') % 2 == 1);
    }
    cyfry.resize(static_cast<std::size_t>(zostaw));
    if (wGore) {
      int i = zostaw - 1;
      while (i >= 0 && cyfry[static_cast<std::size_t>(i)] == '9') {
        cyfry[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++cyfry[static_cast<std::size_t>(i)];
      } else {
        cyfry.insert(cyfry.begin(), '1');
        ++wykladnik;
      }
    }
    while (!cyfry.empty() && cyfry.back() == '0') cyfry.pop_back();
    if (cyfry.empty()) wykladnik = 0;
  }

  void zaokraglijDoMiejsc(int miejsca) {
    if (!zero()) zaokraglijDoCyfr(wykladnik + miejsca);
  }

  // Digits before the decimal point ("" for a value below 1).
  std::string calkowite() const {
    if (wykladnik <= 0) return {};
    std::string s = cyfry.substr(0, static_cast<std::size_t>(std::min<int>(wykladnik, static_cast<int>(cyfry.size()))));
    s.append(static_cast<std::size_t>(wykladnik) - s.size(), '0');
    return s;
  }

  // `ile` digits after the decimal point.
  std::string ulamkowe(int ile) const {
    std::string s;
    for (int p = wykladnik; p < wykladnik + ile; ++p)
      s.push_back(p >= 0 && p < static_cast<int>(cyfry.size()) ? cyfry[static_cast<std::size_t>(p)] : '0');
    return s;
  }
};

std::string nieskonczonosc(double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

// Fixed notation with `miejsca` decimals, no sign.
std::string staloprzecinkowo(const Dziesietna& d, int miejsca) {
  std::string s = d.calkowite();
  if (s.empty()) s = "0";
  if (miejsca > 0) {
    s.push_back('.');
    s += d.ulamkowe(miejsca);
  }
  return s;
}

// One section of a FormatFloat pattern.
struct Sekcja {
  struct Element {
    bool cyfra;        // placeholder '0' / '#'
    bool wymagana;     // '0'
    std::string tekst;  // literal text otherwise
  };
  std::vector<Element> czescCalkowita;
  std::vector<Element> czescUlamkowa;
  bool kropka = false;
  bool grupowanie = false;  // ',' in the pattern: thousands separated by a blank
};

Sekcja rozbierzSekcje(std::string_view wzor) {
  Sekcja s;
  auto* cel = &s.czescCalkowita;
  auto literal = [&](std::string t) {
    if (!cel->empty() && !cel->back().cyfra)
      cel->back().tekst += t;
    else
      cel->push_back({false, false, std::move(t)});
  };
  for (std::size_t i = 0; i < wzor.size(); ++i) {
    const char c = wzor[i];
    if (c == '0' || c == '#') {
      cel->push_back({true, c == '0', {}});
    } else if (c == '.' && !s.kropka) {
      s.kropka = true;
      cel = &s.czescUlamkowa;
    } else if (c == ',' && cel == &s.czescCalkowita) {
      s.grupowanie = true;
    } else if (c == '\'' || c == '"') {
      const auto koniec = wzor.find(c, i + 1);
      const auto dalej = koniec == std::string_view::npos ? wzor.size() : koniec;
      literal(std::string(wzor.substr(i + 1, dalej - i - 1)));
      i = dalej;
    } else {
      literal(std::string(1, c));
    }
  }
  return s;
}

std::string formatujSekcje(const Sekcja& s, double wartosc, bool zeZnakiem) {
  int miejscaUlamka = 0, wymaganeUlamka = 0;
  for (const auto& e : s.czescUlamkowa)
    if (e.cyfra) {
      ++miejscaUlamka;
      if (e.wymagana) wymaganeUlamka = miejscaUlamka;
    }
  // Integer placeholders, and the required ones: every placeholder from the first '0' on.
  int miejscaCalkowite = 0, wymaganeCalkowite = 0;
  bool poZerze = false;
  for (const auto& e : s.czescCalkowita)
    if (e.cyfra) {
      ++miejscaCalkowite;
      poZerze = poZerze || e.wymagana;
      if (poZerze) ++wymaganeCalkowite;
    }

  Dziesietna d = Dziesietna::z(wartosc);
  d.zaokraglijDoMiejsc(miejscaUlamka);
  std::string calk = d.calkowite();
  if (static_cast<int>(calk.size()) < wymaganeCalkowite)
    calk.insert(0, static_cast<std::size_t>(wymaganeCalkowite) - calk.size(), '0');
  std::string ulam = d.ulamkowe(miejscaUlamka);
  while (static_cast<int>(ulam.size()) > wymaganeUlamka && ulam.back() == '0') ulam.pop_back();

  if (s.grupowanie) {
    std::string g;
    for (std::size_t i = 0; i < calk.size(); ++i) {
      if (i > 0 && (calk.size() - i) % 3 == 0) g.push_back(' ');
      g.push_back(calk[i]);
    }
    calk = std::move(g);
  }

  std::string wynik;
  if (zeZnakiem && d.ujemna && !d.zero()) wynik.push_back('-');

  // Integer part. Literals before the first placeholder and after the last one
  // are always written; literals between placeholders (the blanks of
  // "### ### ##0") only once a digit has been written, so a small number gets
  // no leading blanks: 5 -> "5", 1234567 -> "1 234 567".
  int pierwszy = -1, ostatni = -1;
  for (int i = 0; i < static_cast<int>(s.czescCalkowita.size()); ++i)
    if (s.czescCalkowita[static_cast<std::size_t>(i)].cyfra) {
      if (pierwszy < 0) pierwszy = i;
      ostatni = i;
    }
  const int nadmiar = static_cast<int>(calk.size()) - miejscaCalkowite;
  int k = 0;
  bool cyfraWypisana = false;
  for (int i = 0; i < static_cast<int>(s.czescCalkowita.size()); ++i) {
    const auto& e = s.czescCalkowita[static_cast<std::size_t>(i)];
    if (!e.cyfra) {
      if (i < pierwszy || i > ostatni || pierwszy < 0 || (cyfraWypisana && !s.grupowanie)) wynik += e.tekst;
      continue;
    }
    if (s.grupowanie) {
      if (k == 0) wynik += calk;
    } else {
      const int poz = k + nadmiar;
      if (k == 0 && nadmiar > 0) {
        wynik.append(calk, 0, static_cast<std::size_t>(nadmiar + 1));
        cyfraWypisana = true;
      } else if (poz >= 0) {
        wynik.push_back(calk[static_cast<std::size_t>(poz)]);
        cyfraWypisana = true;
      }
    }
    ++k;
  }
  if (miejscaCalkowite == 0) wynik += calk;  // ".00" still shows the whole part

  if (!ulam.empty()) wynik.push_back('.');
  int j = 0;
  for (const auto& e : s.czescUlamkowa) {
    if (!e.cyfra) {
      wynik += e.tekst;
      continue;
    }
    if (j < static_cast<int>(ulam.size())) wynik.push_back(ulam[static_cast<std::size_t>(j)]);
    ++j;
  }
  return wynik;
}

std::vector<std::string_view> sekcjeWzoru(std::string_view wzor) {
  std::vector<std::string_view> sekcje;
  std::size_t poczatek = 0;
  char cudzyslow = 0;
  for (std::size_t i = 0; i < wzor.size(); ++i) {
    const char c = wzor[i];
    if (cudzyslow) {
      if (c == cudzyslow) cudzyslow = 0;
    } else if (c == '\'' || c == '"') {
      cudzyslow = c;
    } else if (c == ';') {
      sekcje.push_back(wzor.substr(poczatek, i - poczatek));
      poczatek = i + 1;
    }
  }
  sekcje.push_back(wzor.substr(poczatek));
  return sekcje;
}

bool puste(char c) { return c == ' ' || c == '\t'; }

std::string_view przytnij(std::string_view t) {
  while (!t.empty() && puste(t.front())) t.remove_prefix(1);
  while (!t.empty() && puste(t.back())) t.remove_suffix(1);
  return t;
}

std::string najkrotszy(double x) {
  char bufor[64];
  const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, x);
  return std::string(bufor, wynik.ptr);
}

}  // namespace

double roundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  const double t = std::trunc(x);
  if (std::fabs(x - t) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

// Delphi-style FormatFloat: '0' a required digit, '#' an optional one, the first
// '.' the decimal point (always written as "."), ',' groups thousands with a
// blank, text in quotes and any other character literal ('%' included: the
// number is not scaled). Up to three sections "positive;negative;zero"; a
// negative number formatted by its own section gets no minus sign. An empty
// pattern gives the shortest exact text of the number.
std::string FormatFloat(std::string_view pattern, double x) {
  if (!std::isfinite(x)) return nieskonczonosc(x);
  if (pattern.empty()) return x == 0.0 ? "0" : najkrotszy(x);
  const auto sekcje = sekcjeWzoru(pattern);
  if (sekcje.size() >= 3 && x == 0.0 && !sekcje[2].empty()) return formatujSekcje(rozbierzSekcje(sekcje[2]), 0.0, false);
  if (sekcje.size() >= 2 && x < 0 && !sekcje[1].empty()) {
    return formatujSekcje(rozbierzSekcje(sekcje[1]), -x, false);
  }
  return formatujSekcje(rozbierzSekcje(sekcje[0]), x, true);
}

// printf-style text with one conversion: flags - + blank 0 #, a width, a
// precision and d i u f F e E g G (d, i, u take the number rounded, halves to
// even); %% is a percent sign. A result that rounds to zero has no minus sign.
std::string FormatC(std::string_view pattern, double x) {
  std::string wynik;
  bool byla = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%') {
      wynik.push_back(c);
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      wynik.push_back('%');
      ++i;
      continue;
    }
    if (byla) throw std::invalid_argument("FormatC: more than one conversion in \"" + std::string(pattern) + "\"");
    byla = true;
    ++i;
    bool doLewej = false, plus = false, spacja = false, zera = false, alternatywa = false;
    for (; i < pattern.size(); ++i) {
      const char f = pattern[i];
      if (f == '-') doLewej = true;
      else if (f == '+') plus = true;
      else if (f == ' ') spacja = true;
      else if (f == '0') zera = true;
      else if (f == '#') alternatywa = true;
      else break;
    }
    int szerokosc = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') szerokosc = szerokosc * 10 + (pattern[i++] - '0');
    int precyzja = -1;
    if (i < pattern.size() && pattern[i] == '.') {
      ++i;
      precyzja = 0;
      while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') precyzja = precyzja * 10 + (pattern[i++] - '0');
    }
    if (i >= pattern.size()) throw std::invalid_argument("FormatC: incomplete conversion in \"" + std::string(pattern) + "\"");
    const char konw = pattern[i];

    std::string cialo;
    bool ujemna = false;
    bool liczbowa = true;
    if (!std::isfinite(x)) {
      cialo = std::isnan(x) ? "nan" : "inf";
      ujemna = !std::isnan(x) && x < 0;
      if (konw == 'F' || konw == 'E' || konw == 'G') cialo = std::isnan(x) ? "NAN" : "INF";
      liczbowa = false;
    } else if (konw == 'd' || konw == 'i' || konw == 'u') {
      Dziesietna d = Dziesietna::z(roundHalfEven(x));
      d.zaokraglijDoMiejsc(0);
      cialo = d.calkowite();
      if (precyzja >= 0) {
        if (static_cast<int>(cialo.size()) < precyzja) cialo.insert(0, static_cast<std::size_t>(precyzja) - cialo.size(), '0');
        zera = false;
      } else if (cialo.empty()) {
        cialo = "0";
      }
      ujemna = d.ujemna && !d.zero();
    } else if (konw == 'f' || konw == 'F') {
      Dziesietna d = Dziesietna::z(x);
      const int p = precyzja < 0 ? 6 : precyzja;
      d.zaokraglijDoMiejsc(p);
      cialo = staloprzecinkowo(d, p);
      if (p == 0 && alternatywa) cialo.push_back('.');
      ujemna = d.ujemna && !d.zero();
    } else if (konw == 'e' || konw == 'E' || konw == 'g' || konw == 'G') {
      const bool ogolny = konw == 'g' || konw == 'G';
      int p = precyzja < 0 ? 6 : precyzja;
      if (ogolny && p == 0) p = 1;
      Dziesietna d = Dziesietna::z(x);
      if (!d.zero()) d.zaokraglijDoCyfr(ogolny ? p : p + 1);
      const int wyk = d.zero() ? 0 : d.wykladnik - 1;
      ujemna = d.ujemna && !d.zero();
      auto wykladniczo = [&](int miejsca) {
        std::string m;
        m.push_back(d.zero() ? '0' : d.cyfry[0]);
        std::string reszta;
        for (int k = 1; k <= miejsca; ++k)
          reszta.push_back(k < static_cast<int>(d.cyfry.size()) ? d.cyfry[static_cast<std::size_t>(k)] : '0');
        return std::make_pair(m, reszta);
      };
      auto dopiszWykladnik = [&](std::string& s) {
        s.push_back(konw == 'E' || konw == 'G' ? 'E' : 'e');
        s.push_back(wyk < 0 ? '-' : '+');
        std::string w = std::to_string(std::abs(wyk));
        if (w.size() < 2) w.insert(0, "0");
        s += w;
      };
      if (!ogolny) {
        auto [m, reszta] = wykladniczo(p);
        cialo = m;
        if (p > 0 || alternatywa) cialo.push_back('.');
        cialo += reszta;
        dopiszWykladnik(cialo);
      } else {
        std::string mantysa;
        if (wyk >= -4 && wyk < p) {
          mantysa = staloprzecinkowo(d, p - 1 - wyk);
        } else {
          auto [m, reszta] = wykladniczo(p - 1);
          mantysa = m + (reszta.empty() ? "" : "." + reszta);
        }
        if (!alternatywa && mantysa.find('.') != std::string::npos) {
          while (mantysa.back() == '0') mantysa.pop_back();
          if (mantysa.back() == '.') mantysa.pop_back();
        }
        cialo = mantysa;
        if (!(wyk >= -4 && wyk < p)) dopiszWykladnik(cialo);
      }
    } else {
      throw std::invalid_argument(std::string("FormatC: unsupported conversion '%") + konw + "'");
    }

    std::string znak;
    if (ujemna) znak = "-";
    else if (plus) znak = "+";
    else if (spacja) znak = " ";
    const int dlugosc = static_cast<int>(znak.size() + cialo.size());
    if (dlugosc >= szerokosc) {
      wynik += znak + cialo;
    } else if (doLewej) {
      wynik += znak + cialo + std::string(static_cast<std::size_t>(szerokosc - dlugosc), ' ');
    } else if (zera && liczbowa) {
      wynik += znak + std::string(static_cast<std::size_t>(szerokosc - dlugosc), '0') + cialo;
    } else {
      wynik += std::string(static_cast<std::size_t>(szerokosc - dlugosc), ' ') + znak + cialo;
    }
  }
  return wynik;
}

std::string LiczbaNaTekst(double x, int d) {
  if (!std::isfinite(x)) return nieskonczonosc(x);
  Dziesietna dz = Dziesietna::z(x);
  const int miejsca = (x == std::trunc(x)) ? 0 : std::max(d, 0);
  dz.zaokraglijDoMiejsc(miejsca);
  std::string s = staloprzecinkowo(dz, miejsca);
  if (dz.ujemna && !dz.zero()) s.insert(0, "-");
  return s;
}

std::optional<double> parseDouble(std::string_view text) {
  const std::string_view t = przytnij(text);
  if (double v; parsePlainDecimal(t, v)) return v;
  // One pass of std::from_chars: it takes exactly [-] digits [. digits]
  // [e [+-] digits], with digits on at least one side of ".", and stops
  // before an incomplete exponent ("1e", "1e+"), which the end test refuses.
  // What it takes besides, "inf", "infinity" and "nan", the finiteness test
  // refuses; a leading "+" it does not take is skipped here ("+-1" stays
  // refused). A value out of the range of a double is refused by from_chars.
  const char* od = t.data();
  const char* const koniec = t.data() + t.size();
  if (od != koniec && *od == '+') {
    ++od;
    if (od != koniec && *od == '-') return std::nullopt;
  }
  double wartosc = 0;
  const auto wynik = std::from_chars(od, koniec, wartosc, std::chars_format::general);
  if (wynik.ec != std::errc() || wynik.ptr != koniec || !std::isfinite(wartosc)) return std::nullopt;
  return wartosc;
}

std::optional<double> parseTypedNumber(std::string_view text) {
  const std::string_view t = przytnij(text);
  const auto przecinek = t.find(',');
  if (przecinek == std::string_view::npos) return parseDouble(t);
  // One comma and no point: the comma is the decimal separator.
  if (t.find(',', przecinek + 1) != std::string_view::npos || t.find('.') != std::string_view::npos)
    return std::nullopt;
  std::string kropka(t);
  kropka[przecinek] = '.';
  return parseDouble(kropka);
}

std::optional<long long> parseInt(std::string_view text) {
  const std::string_view t = przytnij(text);
  if (t.empty()) return std::nullopt;
  const std::size_t start = t.front() == '+' ? 1 : 0;
  if (start == 1 && (t.size() == 1 || t[1] == '-')) return std::nullopt;
  long long wartosc = 0;
  const auto wynik = std::from_chars(t.data() + start, t.data() + t.size(), wartosc);
  if (wynik.ec != std::errc() || wynik.ptr != t.data() + t.size()) return std::nullopt;
  return wartosc;
}

}  // namespace tervo
