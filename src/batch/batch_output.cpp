#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <exception>
#include <fstream>
#include <thread>

#include "batch/batch.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/tabele_statystyk.h"
#include "model/reference_data.h"
#include "platform/csv.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo::batch {

namespace fs = std::filesystem;

void ZapiszPlik(const fs::path& p, std::string_view tresc) {
  // Named as the file of DIR it becomes, with the system's reason.
  auto blad = [&](bool zapis, int numer) {
    const std::string nazwa = NazwaWyniku(p).string(), powod = OpisBleduSystemu(numer);
    throw Blad((zapis ? TekstLub(1082, "Nie można zapisać pliku wyników %1: %2.", {nazwa, powod})
                      : TekstLub(1083, "Nie można utworzyć pliku wyników %1: %2.", {nazwa, powod})) +
               " " + TekstLub(1084, "Poprzednie wyniki pozostają bez zmian."));
  };
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) blad(false, errno);
  while (!tresc.empty()) {
    const ssize_t n = ::write(fd, tresc.data(), tresc.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int numer = n < 0 ? errno : ENOSPC;
      ::close(fd);
      blad(true, numer);
    }
    tresc.remove_prefix(size_t(n));
  }
  if (::close(fd) != 0) blad(true, errno);
}

namespace {

std::string bezKatalogu(const std::string& nazwa) {
  const size_t p = nazwa.find_last_of("\\/");
  return p == std::string::npos ? nazwa : nazwa.substr(p + 1);
}

std::string dwieCyfry(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

// Every value layer of every map kind, a file each, formatted and written on
// a thread each from a pool (the files are independent; a failure of any is
// reported, the first in file order).
void mapy(const TQuadroDoc& doc, const fs::path& kat) {
  struct Plik {
    const std::vector<double>* v;
    fs::path nazwa;
  };
  std::vector<Plik> pliki;
  for (int k = 1; k <= 33; ++k) {
    const TMapsObj& m = doc.Mapy[size_t(k)];
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
      const std::vector<double>* v = m.Wartosci(s);
      if (!v || m.NrMapy(s) == 0) continue;
      const std::string warstwa = bezKatalogu(m.katalog()[m.NrMapy(s)].Nazwa);
      pliki.push_back({v, kat / ("map_" + dwieCyfry(k) + "_" + warstwa + ".csv")});
    }
  }
  std::vector<std::exception_ptr> bledy(pliki.size());
  std::atomic<size_t> nastepny{0};
  const auto praca = [&] {
    std::string t;  // one buffer per thread, reused for each of its files
    for (size_t i = nastepny++; i < pliki.size(); i = nastepny++) {
      try {
        const std::vector<double>& v = *pliki[i].v;
        t = "object,value\n";
        t.reserve(v.size() * 28 + 16);
        char b[16];
        for (size_t o = 0; o < v.size(); ++o) {
          t.append(b, std::to_chars(b, b + sizeof b, o + 1).ptr);
          t += ',';
          DopiszLiczbe(t, v[o]);
          t += '\n';
        }
        ZapiszPlik(pliki[i].nazwa, t);
      } catch (...) {
        bledy[i] = std::current_exception();
      }
    }
  };
  {
    const size_t n = std::min<size_t>(pliki.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> watki;
    for (size_t i = 1; i < n; ++i) watki.emplace_back(praca);
    praca();
  }
  for (const auto& b : bledy)
    if (b) std::rethrow_exception(b);
}

void depozycja(const TQuadroDoc& doc, const fs::path& kat) {
  ZapiszPlik(kat / "deposition_by_emitter.csv", CsvDepozycjiEmitorow(doc));
}

void przekroczenia(const TQuadroDoc& doc, const fs::path& kat) { ZapiszPlik(kat / "exceedance_summary.csv", CsvPrzekroczen(doc)); }

void emisje(const TQuadroDoc& doc, const fs::path& kat) {
  std::string f = "area,emitter,name,substance_1,substance_2,substance_3\n";
  for (int obszar = 0; obszar < 2; ++obszar) {
    const TEmisjaEmitorow& e = obszar == 0 ? doc.EmisjaEU : doc.EmisjaPL;
    const auto& nazwy = obszar == 0 ? NazwyEmitorowEU() : NazwyEmitorowPL();
    for (int i = 0; i <= 10; ++i)
      f += std::string(obszar == 0 ? "EU" : "PL") + "," + std::to_string(i) + "," + PoleCsv(nazwy[size_t(i)]) + "," +
               LiczbaKrotka(e[size_t(i)][1]) + "," + LiczbaKrotka(e[size_t(i)][2]) + "," + LiczbaKrotka(e[size_t(i)][3]) + "\n";
  }
  ZapiszPlik(kat / "emissions_by_emitter.csv", f);
}

}  // namespace

void ZapiszWyniki(const TQuadroDoc& doc, const fs::path& kat) {
  mapy(doc, kat);
  depozycja(doc, kat);
  przekroczenia(doc, kat);
  emisje(doc, kat);
}

}  // namespace tervo::batch
