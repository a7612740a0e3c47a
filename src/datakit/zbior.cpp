#include "datakit/zbior.h"

#include "maps/wielkie_litery.h"
#include "platform/teksty.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;

namespace {

bool rowne(std::string_view a, std::string_view b) { return WielkieLitery(a) == WielkieLitery(b); }

template <class T>
T* wedlugNazwy(std::vector<T>& v, std::string_view n) {
  for (T& x : v)
    if (rowne(x.nazwa, n)) return &x;
  return nullptr;
}

}  // namespace

TKolumnaDanych* TTabelaDanych::Kolumna(std::string_view n) { return wedlugNazwy(kolumny, n); }
const TKolumnaDanych* TTabelaDanych::Kolumna(std::string_view n) const {
  return const_cast<TTabelaDanych*>(this)->Kolumna(n);
}

std::string TTabelaDanych::MiejscePliku() const {
  return csv ? TekstLub(1490, "plik „%1”", {plik.string()}) : TekstLub(1491, "tabela „%1”", {plik.string()});
}

std::string TTabelaDanych::Miejsce(int r, const TKolumnaDanych* k) const {
  std::string t = MiejscePliku();
  if (r >= 0) {
    if (csv)
      t += TekstLub(1492, ", wiersz %1", {std::to_string(std::size_t(r) < wiersze.size() ? wiersze[std::size_t(r)] : r + 2)});
    else
      t += TekstLub(1493, ", rekord %1", {std::to_string(r + 1)});
  }
  if (k) t += csv ? TekstLub(1494, ", kolumna %1", {k->nazwa}) : TekstLub(1495, ", pole %1", {k->nazwa});
  return t;
}

void TTabelaDanych::Uporzadkuj(const std::vector<int>& kolejnosc) {
  auto przestaw = [&](auto& v) {
    std::remove_reference_t<decltype(v)> n;
    n.reserve(kolejnosc.size());
    for (int i : kolejnosc) n.push_back(std::move(v[std::size_t(i)]));
    v = std::move(n);
  };
  for (TKolumnaDanych& k : kolumny) k.Liczbowa() ? przestaw(k.liczby) : przestaw(k.teksty);
  if (!wiersze.empty()) przestaw(wiersze);
  rekordy = int(kolejnosc.size());
}

TTabelaDanych* TZbior::Tabela(std::string_view n) { return wedlugNazwy(tabele, n); }
const TTabelaDanych* TZbior::Tabela(std::string_view n) const { return const_cast<TZbior*>(this)->Tabela(n); }
const TMapaDanych* TZbior::Mapa(std::string_view n) const { return wedlugNazwy(const_cast<TZbior*>(this)->mapy, n); }
const TPlikDanych* TZbior::Plik(std::string_view n) const { return wedlugNazwy(const_cast<TZbior*>(this)->pliki, n); }

int TZbior::Obiektow(std::string_view mapa) const {
  const TMapaDanych* m = Mapa(mapa);
  return m ? m->mapa.liczbaObiektow() : -1;
}

bool PlikProgramu(std::string_view nazwa) {
  const std::string w = WielkieLitery(nazwa);
  auto konczySie = [&](std::string_view k) {
    return w.size() >= k.size() && w.compare(w.size() - k.size(), k.size(), k) == 0;
  };
  return konczySie(".SO") || konczySie(".DLL") || konczySie(".LNG") || w.find(".SO.") != std::string::npos;
}

std::string NazwaDanych(const fs::path& home, const fs::path& plik) {
  return plik.lexically_relative(home).generic_string();
}

}  // namespace tervo::zestaw
