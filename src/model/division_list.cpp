#include "model/division_list.h"

#include <algorithm>
#include <sstream>

#include "maps/wielkie_litery.h"
#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

TListaAgregacji InitAgregacja(const fs::path& plik) {
  std::istringstream f(CzytajPlik(plik, TekstLub(2188, "listy podziałów administracyjnych")));
  TListaAgregacji lista;
  std::string linia;
  int nrLinii = 0;
  auto czytaj = [&]() -> bool {
    if (!std::getline(f, linia)) return false;
    ++nrLinii;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    return true;
  };
  auto szukaj = [&](std::string_view znacznik) {
    while (czytaj())
      if (WielkieLitery(linia) == znacznik) return true;
    return false;
  };
  if (!szukaj("<TOPIC>")) return lista;
  czytaj();
  while (szukaj("<KAT>")) {
    czytaj();
    while (czytaj()) {
      if (WielkieLitery(linia) == "<ENDKAT>") break;
      // Empty lines and lines of blanks (tabs included) name no division.
      if (std::all_of(linia.begin(), linia.end(), [](char c) { return (unsigned char)c <= ' '; })) continue;
      const std::string tekst = cp1250ToUtf8(linia);
      const size_t tab = tekst.find('\t');
      std::string nazwa = tab == std::string::npos ? std::string() : tekst.substr(0, tab);
      std::string plikMapy = tab == std::string::npos ? tekst : tekst.substr(tab + 1);
      if (const size_t t2 = plikMapy.find('\t'); t2 != std::string::npos) plikMapy.erase(0, t2 + 1);
      if (int(lista.Nazwy.size()) >= MaksAgregacji)
        throw Blad(TekstLub(2189, "Lista podziałów administracyjnych %1 ma więcej niż %2 pozycji.",
                            {plik.string(), std::to_string(MaksAgregacji)}));
      if (const std::string powod = PowodNazwySpozaKatalogu(plikMapy); !powod.empty())
        throw Blad(TekstLub(2190, "Lista podziałów administracyjnych %1, wiersz %2: mapa „%3” — %4.",
                            {plik.string(), std::to_string(nrLinii), DoKomunikatuUtf8(plikMapy), powod}));
      lista.Nazwy.push_back(std::move(nazwa));
      lista.Pliki.push_back("DATA\\" + plikMapy);
    }
  }
  return lista;
}

TListaAgregacji InitAgregacja() { return InitAgregacja(dataPath(PlikListyAgregacji)); }

TListaAgregacji& ListaAgregacji() {
  static TListaAgregacji lista;
  return lista;
}

TKatAgreg& AgregacjaBiezaca() {
  static TKatAgreg kat;
  return kat;
}

bool WybierzAgregacje(TKatAgreg& kat, const TListaAgregacji& lista, int indeks) {
  if (indeks >= 0 && size_t(indeks) < lista.Pliki.size() && dataExists(lista.Pliki[size_t(indeks)] + ".MDL")) {
    kat.PoprzedniaNazwa = kat.BiezacaNazwa;
    kat.PoprzedniPlik = kat.BiezacyPlik;
    kat.BiezacaNazwa = lista.Nazwy[size_t(indeks)];
    kat.BiezacyPlik = lista.Pliki[size_t(indeks)];
    return true;
  }
  kat.BiezacaNazwa = BrakAgregacji;
  kat.BiezacyPlik = BrakAgregacji;
  return false;
}

}  // namespace tervo
