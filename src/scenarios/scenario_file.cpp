#include "scenarios/scenario_file.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

TRecSce& BiezacyScenariusz() {
  static TRecSce sce;
  return sce;
}

bool CzyScenariuszGminny(const TRecSce& sce) { return sce.RodzajSce == 2 || sce.RodzajSce == 3; }

uint8_t& RodzajDoZapisu() {
  static uint8_t r = 0;
  return r;
}

uint8_t RodzajZapisu(uint8_t rodzajOkna, bool oficjalny) {
  const bool gminny = rodzajOkna == 2 || rodzajOkna == 3;
  return gminny ? (oficjalny ? 2 : 3) : (oficjalny ? 1 : 0);
}

std::string NazwaPlikuSce(std::string_view nazwa) { return "SCE\\PL\\" + std::string(nazwa) + ".SCE"; }
std::string NazwaTabeliEmisjiSce(std::string_view nazwa) { return "SCE\\PL\\" + std::string(nazwa) + ".dbf"; }
std::string NazwaPlikuLegendSce(std::string_view nazwa) { return "SCE\\PL\\" + std::string(nazwa) + ".LEG"; }

namespace {

// The text of a block up to its terminating byte 1 (the whole block without one).
std::string tekstBloku(const char* p, size_t n) {
  size_t k = 0;
  while (k < n && p[k] != '\x01') ++k;
  return cp1250ToUtf8(std::string_view(p, k));
}

}  // namespace

void CzytajNaglowekSce(const fs::path& plik, std::string_view nazwa, TRecSce& sce) {
  const auto f = OtworzPlikJesliJest(plik, TekstLub(2414, "pliku scenariusza"));
  if (!f) {
    sce.NazwaScenariusza.clear();
    sce.AutorSce.clear();
    sce.DataSce.clear();
    sce.OpisSce.clear();
    return;
  }
  std::vector<char> b(RozmiarPlikuSce);
  const std::size_t ile = CzytajZPliku(*f, b.data(), b.size(), plik);
  if (ile != std::size_t(RozmiarPlikuSce))
    throw Blad(TekstLub(2415, "Plik scenariusza %1 jest niepełny: ma %2 bajtów zamiast %3.",
                        {plik.string(), std::to_string(ile), std::to_string(RozmiarPlikuSce)}));
  TRecSce nowy = sce;
  nowy.NazwaScenariusza = std::string(nazwa);
  nowy.DataSce = cp1250ToUtf8(std::string_view(b.data() + 3, 8));
  nowy.AutorSce = tekstBloku(b.data() + 11, 50);
  const auto rodzaj = static_cast<unsigned char>(b[62]);
  if (rodzaj <= 3) nowy.RodzajSce = rodzaj;
  nowy.OpisSce = tekstBloku(b.data() + 65, 3000);
  sce = std::move(nowy);
}

void CzytajNaglowekSce(std::string_view nazwa) {
  CzytajNaglowekSce(dataPath(NazwaPlikuSce(nazwa)), nazwa, BiezacyScenariusz());
}

TRecSce CzytajNaglowekDoOtwarcia(const fs::path& plik, std::string_view nazwa) {
  constexpr uint8_t Brak = 0xFF;  // no kind read
  TRecSce sce;
  sce.RodzajSce = Brak;
  if (!OtworzPlikJesliJest(plik, TekstLub(2414, "pliku scenariusza")))
    throw Blad(TekstLub(2416, "Brak pliku scenariusza %1.", {plik.string()}));
  CzytajNaglowekSce(plik, nazwa, sce);
  if (sce.RodzajSce == Brak)
    throw Blad(TekstLub(2417, "Plik scenariusza %1 jest uszkodzony: bajt rodzaju scenariusza nie oznacza żadnego z rodzajów 0..3.",
                        {plik.string()}));
  return sce;
}

std::string DataCzterocyfrowa(std::string_view d) {
  const auto cyfra = [&](size_t i) { return d[i] >= '0' && d[i] <= '9'; };
  if (d.size() != 8 || d[2] != '-' || d[5] != '-' || !cyfra(0) || !cyfra(1)) return std::string(d);
  return std::string(d[0] >= '7' ? "19" : "20") + std::string(d);
}

}  // namespace tervo
