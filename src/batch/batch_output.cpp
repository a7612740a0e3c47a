#include <charconv>
#include <fstream>

#include "batch/batch.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/tabele_statystyk.h"
#include "model/reference_data.h"
#include "platform/csv.h"
#include "platform/error.h"
#include "shell/jezyki.h"

namespace tervo::batch {

namespace fs = std::filesystem;

void ZapiszPlik(const fs::path& p, std::string_view tresc) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  if (!f) throw Blad("Nie można utworzyć pliku " + p.string() + ".");
  f.write(tresc.data(), std::streamsize(tresc.size()));
  f.close();
  if (!f) throw Blad("Błąd zapisu pliku " + p.string() + ".");
}

namespace {

std::string bezKatalogu(const std::string& nazwa) {
  const size_t p = nazwa.find_last_of("\\/");
  return p == std::string::npos ? nazwa : nazwa.substr(p + 1);
}

std::string dwieCyfry(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

void mapy(const TQuadroDoc& doc, const fs::path& kat) {
  std::string t;  // one buffer, reused for every file
  for (int k = 1; k <= 33; ++k) {
    const TMapsObj& m = doc.Mapy[size_t(k)];
    for (int s = 1; s <= TMapsObj::IleWarstw; ++s) {
      const std::vector<double>* v = m.Wartosci(s);
      if (!v || m.NrMapy(s) == 0) continue;
      const std::string warstwa = bezKatalogu(m.katalog()[m.NrMapy(s)].Nazwa);
      t = "object,value\n";
      t.reserve(v->size() * 28 + 16);
      char b[16];
      for (size_t i = 0; i < v->size(); ++i) {
        t.append(b, std::to_chars(b, b + sizeof b, i + 1).ptr);
        t += ',';
        DopiszLiczbe(t, (*v)[i]);
        t += '\n';
      }
      ZapiszPlik(kat / ("map_" + dwieCyfry(k) + "_" + warstwa + ".csv"), t);
    }
  }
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
