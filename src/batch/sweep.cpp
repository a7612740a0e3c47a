// Variant sweeps: the variants file (and, in the same form without the
// variant column, the emission edit of --edit), and DIR/sweep.csv.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "batch/batch.h"
#include "model/cel_wariantu.h"
#include "platform/csv.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "platform/tekst_komunikatu.h"

namespace tervo::batch {

namespace fs = std::filesystem;

namespace {

constexpr const char* Naglowek[5] = {"variant", "target", "so2", "nox", "nh3"};

// The two forms of the rows: the variants of a sweep, and the emission
// edit of one run (--edit), which has no variant column.
struct Forma {
  bool zNazwa;
  // What the file is in messages (numbered text and its design text), the
  // same in the genitive, and the message for a file without rows.
  int nrPlik;
  const char* plik;
  int nrPliku;
  const char* pliku;
  int nrBrak;
  const char* brak;
};
constexpr Forma FormaWariantow{true, 1090, "plik wariantów", 1091, "pliku wariantów",
                               1092, "plik wariantów nie ma żadnego wariantu."};
constexpr Forma FormaEdycji{false, 1093, "plik zmian emisji", 1094, "pliku zmian emisji",
                            1095, "plik zmian emisji nie ma żadnego wiersza zmian."};

std::string przytnij(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

std::string wielkie(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// The fields of one CSV line as RFC 4180 reads them: commas separate the
// fields; a field that starts with a double quote (after blanks) is quoted,
// may hold commas, and a doubled quote in it is one quote; a quote elsewhere
// is an ordinary character. An unclosed quote, or anything but blanks after
// a closing quote, is an error (its text into `blad`).
bool pola(std::string_view linia, std::vector<std::string>& w, std::string& blad) {
  w.clear();
  size_t i = 0;
  while (true) {
    while (i < linia.size() && (linia[i] == ' ' || linia[i] == '\t')) ++i;
    std::string pole;
    if (i < linia.size() && linia[i] == '"') {
      for (++i;; ++i) {
        if (i >= linia.size()) {
          blad = TekstLub(1096, "niezamknięty cudzysłów.");
          return false;
        }
        if (linia[i] != '"') {
          pole += linia[i];
        } else if (i + 1 < linia.size() && linia[i + 1] == '"') {
          pole += '"';
          ++i;
        } else {
          break;
        }
      }
      ++i;
      while (i < linia.size() && (linia[i] == ' ' || linia[i] == '\t')) ++i;
      if (i < linia.size() && linia[i] != ',') {
        blad = TekstLub(1097, "po cudzysłowie zamykającym pole %1 może stać tylko przecinek.", {std::to_string(w.size() + 1)});
        return false;
      }
      w.push_back(std::move(pole));
    } else {
      const size_t k = std::min(linia.find(',', i), linia.size());
      w.push_back(przytnij(linia.substr(i, k - i)));
      i = k;
    }
    if (i >= linia.size()) return true;
    ++i;  // the comma
  }
}

TZmianaWariantu zmiana(const std::vector<std::string>& p, const std::string& gdzie) {
  TZmianaWariantu z;
  const auto cel = CzytajCelWariantu(p[1]);
  if (!cel) throw Blad(gdzie + TekstLub(1098, "nieznany cel \"%1\" (%2).", {DoKomunikatuUtf8(p[1]), FormyCeluWariantu}));
  z.cel = cel->cel;
  z.id = cel->id;
  for (int s = 0; s < 3; ++s) {
    const std::string& t = p[size_t(s + 2)];
    const auto x = parseDouble(t);
    if (!x || !(*x >= 0))
      throw Blad(gdzie + TekstLub(1099, "czynnik %1 \"%2\" nie jest liczbą nieujemną.", {Naglowek[s + 2], DoKomunikatuUtf8(t)}));
    if (*x > MaksCzynnikWariantu)
      throw Blad(gdzie + TekstLub(1100, "czynnik %1 \"%2\" przekracza %3 (czynniki 0..%3).",
                                  {Naglowek[s + 2], DoKomunikatuUtf8(t), LiczbaNaTekst(MaksCzynnikWariantu, 0)}));
    z.czynniki[size_t(s)] = *x;
  }
  return z;
}

// The names of the finished variants, as an open-addressing table of their
// positions in `w` (one probe per name in the usual case; no allocation per
// name).
class NazwyWariantow {
public:
  NazwyWariantow(const std::vector<TWariant>& w, size_t ileNajwyzej) : w_(w) {
    size_t n = 16;
    while (n < 2 * ileNajwyzej) n *= 2;
    sloty_.assign(n, 0);
  }
  bool jest(const std::string& nazwa) const {
    for (size_t i = start(nazwa);; i = (i + 1) & (sloty_.size() - 1)) {
      if (sloty_[i] == 0) return false;
      if (w_[sloty_[i] - 1].nazwa == nazwa) return true;
    }
  }
  void dodaj(size_t wariant) {
    size_t i = start(w_[wariant].nazwa);
    while (sloty_[i] != 0) i = (i + 1) & (sloty_.size() - 1);
    sloty_[i] = uint32_t(wariant + 1);
  }

private:
  size_t start(const std::string& nazwa) const { return std::hash<std::string>{}(nazwa) & (sloty_.size() - 1); }
  const std::vector<TWariant>& w_;
  std::vector<uint32_t> sloty_;
};

std::vector<TWariant> czytajWiersze(const fs::path& plik, const Forma& forma) {
  const size_t p0 = forma.zNazwa ? 0 : 1;  // the first column of the form
  std::string naglowek;
  for (size_t i = p0; i < 5; ++i) naglowek += std::string(i > p0 ? "," : "") + Naglowek[i];
  std::ifstream f(plik, std::ios::binary);
  const std::string pliku = TekstLub(forma.nrPliku, forma.pliku);
  if (!f) throw Blad(TekstLub(1101, "Nie można otworzyć %1 %2.", {pliku, plik.string()}));
  const std::string tekst((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) throw Blad(TekstLub(1102, "Błąd odczytu %1 %2.", {pliku, plik.string()}));
  std::string_view reszta(tekst);
  if (reszta.substr(0, 3) == "\xEF\xBB\xBF") reszta.remove_prefix(3);

  std::vector<TWariant> w;
  // At most one variant per line.
  NazwyWariantow nazwy(w, size_t(std::count(reszta.begin(), reszta.end(), '\n')) + 1);
  std::vector<std::string> p;
  std::string blad;
  int nr = 0;
  bool jestNaglowek = false;
  while (!reszta.empty()) {
    const size_t k = reszta.find('\n');
    std::string_view linia = reszta.substr(0, k);
    reszta.remove_prefix(k == std::string_view::npos ? reszta.size() : k + 1);
    if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    ++nr;
    if (przytnij(linia).empty()) continue;
    // The place of a fault, built only when there is one.
    const auto gdzie = [&] { return TekstLub(1103, "%1, wiersz %2: ", {plik.string(), std::to_string(nr)}); };
    if (!pola(linia, p, blad)) throw Blad(gdzie() + blad);
    if (!jestNaglowek) {
      bool zgodny = p.size() == 5 - p0;
      for (size_t i = 0; zgodny && i < p.size(); ++i) zgodny = wielkie(p[i]) == wielkie(Naglowek[i + p0]);
      if (!zgodny) throw Blad(gdzie() + TekstLub(1104, "nagłówek musi brzmieć %1.", {naglowek}));
      jestNaglowek = true;
      continue;
    }
    if (p.size() != 5 - p0)
      throw Blad(gdzie() + TekstLub(1105, "oczekiwano %1 pól (%2), jest %3.",
                                    {std::to_string(5 - p0), naglowek, std::to_string(p.size())}));
    if (!forma.zNazwa) p.insert(p.begin(), "edycja");  // the rows of one edit are one variant
    const std::string& nazwa = p[0];
    if (nazwa.empty()) throw Blad(gdzie() + TekstLub(1106, "brak nazwy wariantu."));
    TZmianaWariantu z = zmiana(p, gdzie());
    z.wiersz = nr;
    if (w.empty() || w.back().nazwa != nazwa) {
      if (nazwy.jest(nazwa))
        throw Blad(gdzie() + TekstLub(1107, "wariant \"%1\" wraca po innym wariancie", {DoKomunikatuUtf8(nazwa)}) + "; " +
                   TekstLub(1108, "jego wiersze muszą stać razem."));
      if (!w.empty()) nazwy.dodaj(w.size() - 1);
      w.push_back({nazwa, {}});
    }
    w.back().zmiany.push_back(z);
  }
  if (!jestNaglowek)
    throw Blad(plik.string() + ": " +
               TekstLub(1109, "%1 jest pusty (brak nagłówka %2).", {TekstLub(forma.nrPlik, forma.plik), naglowek}));
  if (w.empty()) throw Blad(plik.string() + ": " + TekstLub(forma.nrBrak, forma.brak));
  return w;
}

}  // namespace

std::vector<TWariant> CzytajWarianty(const fs::path& plik) { return czytajWiersze(plik, FormaWariantow); }

TWariant CzytajEdycje(const fs::path& plik) { return czytajWiersze(plik, FormaEdycji).front(); }

void ZapiszSweep(const std::vector<TWariant>& warianty, const std::vector<TWynikWariantu>& wyniki,
                 const fs::path& katalog) {
  std::string t =
      "variant,dep_S_kt,dep_N_kt,domestic_S_share,exceeded_acidity_cells,exceeded_nutrient_cells,sum_ex_acidity,"
      "sum_ex_nutrient\n";
  t.reserve(t.size() + warianty.size() * 120);
  for (size_t i = 0; i < warianty.size() && i < wyniki.size(); ++i) {
    const TWynikWariantu& r = wyniki[i];
    t += PoleCsv(warianty[i].nazwa);
    for (const double x : {r.depS, r.depN, r.udzialKrajowyS, double(r.przekroczoneZakwaszenie),
                           double(r.przekroczonaEutrofizacja), r.sumaEXAC, r.sumaEXnut}) {
      t += ',';
      DopiszLiczbe(t, x);
    }
    t += '\n';
  }
  ZapiszPlik(katalog / "sweep.csv", t);
}

}  // namespace tervo::batch
