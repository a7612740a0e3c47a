#include "maps/nakladki_uzytkownika.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "maps/mdl.h"
#include "maps/wielkie_litery.h"
#include "platform/atomic_file.h"
#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string przytnij(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool bezwzgledna(const std::string& mapa) { return !mapa.empty() && mapa.front() == '/'; }

std::string powodNazwy(const std::vector<TNakladkaUzytkownika>& lista, const std::string& nazwa,
                       std::size_t pomin) {
  if (nazwa.empty()) return TekstLub(1280, "Podaj nazwę nakładki.");
  if (std::any_of(nazwa.begin(), nazwa.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return TekstLub(1281, "Nazwa nakładki nie może zawierać znaków sterujących ani tabulacji.");
  if (nazwa == "[BRAK]" || nazwa.find_first_not_of('-') == std::string::npos)
    return TekstLub(1282, "Nazwa „%1” jest zarezerwowana na liście nakładek.", {nazwa});
  if (cp1250ToUtf8(utf8ToCp1250(nazwa)) != nazwa)
    return TekstLub(1283, "Nazwa „%1” zawiera znaki spoza strony kodowej Windows-1250.", {nazwa});
  for (std::size_t i = 0; i < lista.size(); ++i)
    if (i != pomin && WielkieLitery(lista[i].nazwa) == WielkieLitery(nazwa))
      return TekstLub(1284, "Nakładka o nazwie „%1” już jest na liście.", {lista[i].nazwa});
  return {};
}

}  // namespace

std::vector<TNakladkaUzytkownika> CzytajNakladkiUzytkownika(const fs::path& plik, std::vector<std::string>* pominiete) {
  std::vector<TNakladkaUzytkownika> lista;
  const auto tresc = CzytajPlikJesliJest(plik, TekstLub(1289, "listy nakładek"));
  if (!tresc) return lista;
  std::istringstream f(*tresc);
  std::string linia;
  for (int nr = 1; std::getline(f, linia); ++nr) {
    while (!linia.empty() && (linia.back() == '\r' || linia.back() == '\n')) linia.pop_back();
    linia = cp1250ToUtf8(linia);
    if (przytnij(linia).empty() || linia.front() == '#') continue;
    auto pomin = [&](const std::string& co) {
      if (pominiete)
        pominiete->push_back(TekstLub(1285, "Lista nakładek „%1”, wiersz %2: %3", {plik.string(), std::to_string(nr), co}));
    };
    const auto tab = linia.find('\t');
    if (tab == std::string::npos) {
      pomin(TekstLub(1286, "brak tabulacji między nazwą a mapą."));
      continue;
    }
    TNakladkaUzytkownika n{przytnij(linia.substr(0, tab)), przytnij(linia.substr(tab + 1))};
    if (n.nazwa.empty() || n.mapa.empty()) {
      pomin(TekstLub(1287, "brak nazwy albo mapy."));
      continue;
    }
    if (!bezwzgledna(n.mapa)) {
      if (const std::string powod = PowodNazwySpozaKatalogu(n.mapa); !powod.empty()) {
        pomin(TekstLub(1288, "mapa „%1” — %2.", {n.mapa, powod}));
        continue;
      }
    }
    lista.push_back(std::move(n));
  }
  return lista;
}

void ZapiszNakladkiUzytkownika(const fs::path& plik, const std::vector<TNakladkaUzytkownika>& lista) {
  std::string t = utf8ToCp1250("# Nakładki podziału dodane przez użytkownika: nazwa, tabulacja, mapa bez .MDL\r\n");
  for (const auto& n : lista) t += utf8ToCp1250(n.nazwa) + "\t" + utf8ToCp1250(n.mapa) + "\r\n";
  std::error_code ec;
  if (plik.has_parent_path()) fs::create_directories(plik.parent_path(), ec);
  ZapiszPlikAtomowo(plik, t, TekstLub(1289, "listy nakładek"));
}

std::string NazwaMapyNakladki(const fs::path& mdl) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(mdl), ec);
  if (ec) p = fs::absolute(mdl).lexically_normal();
  fs::path root = fs::weakly_canonical(rootDir(), ec);
  if (ec) root = rootDir();
  p.replace_extension();
  const fs::path wzgledna = p.lexically_relative(root);
  if (wzgledna.empty() || *wzgledna.begin() == "..") return p.string();
  std::string nazwa;
  for (const fs::path& s : wzgledna) nazwa += (nazwa.empty() ? "" : "\\") + s.string();
  return nazwa;
}

std::string DodajNakladke(std::vector<TNakladkaUzytkownika>& lista, const std::string& nazwa, const fs::path& mdl) {
  const std::string n = przytnij(nazwa);
  if (std::string powod = powodNazwy(lista, n, lista.size()); !powod.empty()) return powod;
  TMapa m;
  try {
    CzytajPlikMDL(m, mdl);
  } catch (const Blad& b) {
    return b.what();
  }
  if (m.typ() != 3 && m.typ() != 5)
    return TekstLub(1290, "Mapa „%1” nie jest mapą linii ani wieloboków, więc nie może być nakładką podziału.",
                    {mdl.string()});
  const std::string mapa = NazwaMapyNakladki(mdl);
  for (const auto& e : lista)
    if (WielkieLitery(e.mapa) == WielkieLitery(mapa)) return TekstLub(1291, "Ta mapa już jest na liście jako „%1”.", {e.nazwa});
  lista.push_back({n, mapa});
  return {};
}

std::string ZmienNazweNakladki(std::vector<TNakladkaUzytkownika>& lista, std::size_t i, const std::string& nazwa) {
  const std::string n = przytnij(nazwa);
  if (std::string powod = powodNazwy(lista, n, i); !powod.empty()) return powod;
  lista.at(i).nazwa = n;
  return {};
}

void UsunNakladke(std::vector<TNakladkaUzytkownika>& lista, std::size_t i) {
  if (i < lista.size()) lista.erase(lista.begin() + std::ptrdiff_t(i));
}

}  // namespace tervo
