#include "mapwindow/podzialy_przestrzenne.h"

#include <sstream>

#include "maps/nakladki_uzytkownika.h"
#include "maps/wielkie_litery.h"
#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

std::string bezKoncaLinii(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

bool jestZnacznik(const std::string& linia, const char* znacznik) {
  std::string t = linia;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return t == znacznik;
}

// The user's overlays after those of the delivered list.
void dodajNakladkiUzytkownika(std::vector<TPozycjaPodzialu>& lista) {
  std::vector<TNakladkaUzytkownika> nakladki;
  try {
    nakladki = CzytajNakladkiUzytkownika(dataPath(PlikNakladekUzytkownika));
  } catch (const Blad&) {
    return;
  }
  if (nakladki.empty()) return;
  lista.push_back({SeparatorPodzialow, "[BRAK]", "[BRAK]"});
  for (auto& n : nakladki) lista.push_back({n.nazwa, n.nazwa, std::move(n.mapa)});
}

std::vector<TPozycjaPodzialu> czytajListeDostarczona(const std::filesystem::path& plik) {
  std::istringstream f(CzytajPlik(plik, TekstLub(2574, "listy podziałów przestrzennych")));
  std::vector<TPozycjaPodzialu> lista;
  lista.push_back({"[BRAK]", "[BRAK]", "[BRAK]"});
  std::string linia;
  int nrLinii = 0;
  auto czytaj = [&] {
    if (!std::getline(f, linia)) return false;
    ++nrLinii;
    linia = cp1250ToUtf8(bezKoncaLinii(linia));
    return true;
  };
  // Up to and including "<TOPIC>", then the topic line.
  for (;;) {
    if (!czytaj()) return lista;
    if (jestZnacznik(linia, "<TOPIC>")) break;
  }
  if (!czytaj()) return lista;
  for (;;) {
    for (;;) {
      if (!czytaj()) return lista;
      if (jestZnacznik(linia, "<KAT>")) break;
    }
    if (!czytaj()) return lista;  // the category title, never shown
    lista.push_back({SeparatorPodzialow, "[BRAK]", "[BRAK]"});
    for (;;) {
      if (!czytaj()) return lista;
      if (jestZnacznik(linia, "<ENDKAT>")) break;
      if (linia.empty()) continue;
      const size_t t1 = linia.find('\t');
      std::string nazwa, plikMapy;
      if (t1 == std::string::npos) {
        plikMapy = linia;
      } else {
        nazwa = linia.substr(0, t1);
        const size_t t2 = linia.find('\t', t1 + 1);
        plikMapy = linia.substr((t2 == std::string::npos ? t1 : t2) + 1);
      }
      if (const std::string powod = PowodNazwySpozaKatalogu(plikMapy); !powod.empty())
        throw Blad(TekstLub(2575, "Lista podziałów przestrzennych „%1”, wiersz %2: mapa „%3” — %4.",
                            {plik.string(), std::to_string(nrLinii), DoKomunikatuUtf8(plikMapy), powod}));
      lista.push_back({nazwa, nazwa, "DATA\\" + plikMapy});
    }
  }
}

}  // namespace

std::vector<TPozycjaPodzialu> CzytajListePodzialow(const std::filesystem::path& plik) {
  std::vector<TPozycjaPodzialu> lista = czytajListeDostarczona(plik);
  dodajNakladkiUzytkownika(lista);
  return lista;
}

bool CzyPunktySPO(std::string_view plik) { return WielkieLitery(plik) == PunktySPO; }

bool ZmienNakladke(TMapyOkna& mapy, TNakladka& nakladka, const std::string& nazwa, const std::string& plik,
                   std::string_view plikPodzialuAdm) {
  const bool jest = plik != "[BRAK]" && WielkieLitery(plik) != WielkieLitery(plikPodzialuAdm) &&
                    dataExists(plik + ".MDL");
  const std::string nowaNazwa = jest ? nazwa : "[BRAK]";
  const std::string nowyPlik = jest ? plik : ObrysPolski;
  // The map is read into the catalogue before any layer changes, so a damaged
  // file (refused with its message) leaves every map with its overlay.
  {
    TMapsObj proba(&mapy[1].katalog());
    proba.Init();
    proba.DodajWarstwe(nowyPlik, false);
  }
  for (int m = 1; m <= 33; ++m) {
    TMapsObj& mapa = mapy[size_t(m)];
    const int s = mapa.ZnajdzWarstwe(nakladka.PlikPodzialu);
    if (s <= 0) continue;
    const int n = mapa.ZamienWarstwe(nowyPlik, false, s);
    mapa.UstawTryb(n, 0);
    mapa.ResetKolorow(n);
  }
  nakladka.NazwaPodzialu = nowaNazwa;
  nakladka.PlikPodzialu = nowyPlik;
  return jest;
}

}  // namespace tervo
