// The scenarios of a set against its maps and coefficients, and the
// division lists against the maps and tables they name.
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "datakit/kolumny_zbioru.h"
#include "datakit/kontrole.h"
#include "maps/wielkie_litery.h"
#include "model/division_list.h"
#include "platform/atomic_file.h"
#include "platform/csv.h"
#include "platform/error.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"
#include "platform/temp_dir.h"

namespace tervo::zestaw {

namespace fs = std::filesystem;

namespace {

std::string l(double v) { return LiczbaKrotka(v); }

// Records 1..10 are emitters (regions) 1..10, record 11 the rest (0); each
// emitter's object (`obiekty`) is the one its map gives it.
void emitory(const TTabelaDanych& t, std::string_view numer, std::string_view obiekt, const TKolumna& emitorObiektu,
             TRaport& r) {
  const TKolumna n = KolumnaLiczb(&t, numer), o = KolumnaLiczb(&t, obiekt);
  if (!n) return;
  if (t.rekordy < 11) {
    r.Blad(t.MiejscePliku(),
           TekstLub(1540, "tabela ma %1 wierszy, a potrzebuje 11: emitory 1 … 10 i reszta (0)", {std::to_string(t.rekordy)}));
    return;
  }
  for (int i = 0; i < 11; ++i) {
    const int e = i < 10 ? i + 1 : 0;
    if (n[i] != e) {
      r.Blad(n.miejsce(i), (i < 10 ? TekstLub(1541, "wiersz %1 to emitor %2", {std::to_string(i + 1), std::to_string(e)})
                                   : TekstLub(1542, "wiersz 11 to reszta (0)")) +
                               TekstLub(1543, ", a ma %1 = %2", {numer, l(n[i])}));
      continue;
    }
    if (!o || !emitorObiektu || e == 0) continue;
    const int ob = o.obiekt(i, emitorObiektu.rekordy());
    if (ob && emitorObiektu[ob - 1] != e)
      r.Blad(o.miejsce(i), TekstLub(1544, "emitor %1 ma obiekt %2, który na mapie (%3) jest emitorem %4",
                                    {std::to_string(e), l(o[i]), emitorObiektu.t->nazwa, l(emitorObiektu[ob - 1])}));
  }
  if (numer == "ID_REG_EU" && o && n[3] == 4 && o[3] != 40)
    r.Blad(o.miejsce(3), TekstLub(1545, "region 4 to Polska, obiekt 40 mapy EUROPE, a ma ID_EU = %1", {l(o[3])}));
}

void gminy(const TZbior& z, const TScenariuszDanych& s, TRaport& r) {
  const TTabelaDanych& t = s.polskie;
  const int gmin = z.Obiektow(MapaGmin);
  if (gmin < 0) return;
  if (t.rekordy < gmin + 1)
    r.Blad(t.MiejscePliku(), TekstLub(1546, "tabela ma %1 rekordów gmin, a mapa gmin %2 gmin (z resztą Polski potrzeba %3 "
                                            "rekordów: rekord i + 1 to gmina i)",
                                      {std::to_string(t.rekordy), std::to_string(gmin), std::to_string(gmin + 1)}));
  const TKolumna id = KolumnaLiczb(&t, "ID_GMINY");
  const TKolumnaDanych* kod = t.Kolumna("TERYT");
  const TTabelaDanych* mapa = z.Tabela(std::string(MapaGmin) + ".DBF");
  const TKolumnaDanych* kodMapy = mapa ? mapa->Kolumna("TERYT") : nullptr;
  for (int i = 0; i < t.rekordy && id; ++i) {
    if (id[i] != i) {
      r.Blad(id.miejsce(i),
             TekstLub(1547, "rekord %1 to gmina %2, a ma ID_GMINY = %3", {std::to_string(i + 1), std::to_string(i), l(id[i])}),
             t.plik.string() + "|ID_GMINY|kolejnosc");
      continue;
    }
    if (!kod || kod->Liczbowa() || !kodMapy || kodMapy->Liczbowa() || i == 0 || i > mapa->rekordy) continue;
    const std::string& a = kod->teksty[std::size_t(i)];
    const std::string& b = kodMapy->teksty[std::size_t(i - 1)];
    if (a != b)
      r.Blad(t.Miejsce(i, kod),
             TekstLub(1548, "gmina %1 ma kod TERYT „%2”, a na mapie gmin „%3”",
                      {std::to_string(i), DoKomunikatuUtf8(a), DoKomunikatuUtf8(b)}),
             t.plik.string() + "|TERYT|zgodnosc");
  }
}

}  // namespace

void SprawdzScenariusze(const TZbior& z, TRaport& r) {
  const auto& lata = z.opis.wspolczynniki.lata;
  const TKolumna emitorKomorki = KolumnaLiczb(z, std::string(MapaEmep50) + ".DBF", "ID_EMIS");
  const TKolumna emitorRegionu = KolumnaLiczb(z, std::string(MapaEuropy) + ".DBF", "EMITOR_EU");
  for (const TScenariuszDanych& s : z.scenariusze) {
    const std::string& nazwa = s.naglowek.NazwaScenariusza;
    const int rok = z.opis.wspolczynniki.Rok(nazwa);
    if (std::find(lata.begin(), lata.end(), rok) == lata.end())
      r.Blad(TekstLub(1549, "scenariusz %1", {nazwa}),
             TekstLub(1550, "liczy ze współczynnikami roku %1, którego nie ma wśród lat współczynników zbioru "
                            "(coefficients.years)", {std::to_string(rok)}));
    if (s.Gminny())
      gminy(z, s, r);
    else
      emitory(s.polskie, "ID_REG_PL", "ID_PL", emitorKomorki, r);
    emitory(s.europejskie, "ID_REG_EU", "ID_EU", emitorRegionu, r);
  }
}

void SprawdzListy(const TZbior& z, TRaport& r) {
  // The list files are read by the program's own readers, from a copy.
  auto lista = [&](const char* nazwa) -> std::optional<TListaAgregacji> {
    const TPlikDanych* f = z.Plik(nazwa);
    if (!f) return std::nullopt;
    const auto kopia = KatalogTempPath() / (std::to_string(::getpid()) + "_" + fs::path(nazwa).filename().string());
    ZapiszPlikAtomowo(kopia, f->bajty);
    try {
      return InitAgregacja(kopia);
    } catch (const Blad& b) {
      std::string t = b.what();
      for (std::size_t i; (i = t.find(kopia.string())) != std::string::npos;)
        t.replace(i, kopia.string().size(), f->plik.string());
      r.Blad("", t);
      return std::nullopt;
    }
  };
  const auto podzialy = lista("DATA/PL/agr_file.dat");
  if (!z.Plik("DATA/PL/agr_file.dat")) r.Blad("", TekstLub(1551, "brak listy podziałów administracyjnych %1", {"DATA/PL/agr_file.dat"}));
  const std::string plikListy = z.Plik("DATA/PL/agr_file.dat") ? z.Plik("DATA/PL/agr_file.dat")->plik.string() : "";
  bool gminy = false;
  if (podzialy)
    for (std::size_t i = 0; i < podzialy->Nazwy.size(); ++i) {
      std::string mapa = podzialy->Pliki[i];
      std::replace(mapa.begin(), mapa.end(), '\\', '/');
      const std::string warstwa = mapa.substr(mapa.find_last_of('/') + 1);
      const std::string tu = TekstLub(1552, "plik „%1”, podział „%2”", {plikListy, podzialy->Nazwy[i]});
      gminy = gminy || podzialy->Nazwy[i] == "Gminy";
      if (!z.Mapa(mapa)) r.Blad(tu, TekstLub(1522, "brak mapy %1", {mapa}));
      if (!z.Tabela(mapa + "2GRID.DBF")) r.Blad(tu, TekstLub(1553, "brak tabeli powiązań %1", {mapa + "2GRID.DBF"}));
      const TTabelaDanych* a = z.Tabela("DATA/adm2cl.DBF");
      if (a && !a->Kolumna("ID_" + warstwa))
        r.Blad(tu, TekstLub(1554, "tabela %1 nie ma kolumny %2", {"DATA/adm2cl.DBF", "ID_" + warstwa}));
      const TTabelaDanych* info = z.Tabela("DATA/INFOLAYER.DBF");
      if (info && !info->Kolumna(warstwa))
        r.Uwaga(tu,
                TekstLub(1554, "tabela %1 nie ma kolumny %2", {"DATA/INFOLAYER.DBF", warstwa}) + ": " +
                    TekstLub(1555, "wskazanie nie nazwie jednostek podziału"));
      if (info && info->Kolumna(warstwa) && !z.Tabela("DATA/" + warstwa + ".DBF"))
        r.Blad(tu, TekstLub(1556, "brak tabeli nazw jednostek %1", {"DATA/" + warstwa + ".DBF"}));
    }
  const bool gminne = std::any_of(z.scenariusze.begin(), z.scenariusze.end(), [](const auto& s) { return s.Gminny(); });
  if (podzialy && gminne && !gminy)
    r.Blad(TekstLub(1490, "plik „%1”", {plikListy}),
           TekstLub(1557, "brak podziału „%1”, przez który scenariusze gminne liczą emisje", {"Gminy"}));
  if (const auto nakladki = lista("DATA/PL/out_file.dat"))
    for (std::size_t i = 0; i < nakladki->Pliki.size(); ++i) {
      std::string mapa = nakladki->Pliki[i];
      std::replace(mapa.begin(), mapa.end(), '\\', '/');
      if (!z.Mapa(mapa))
        r.Uwaga(TekstLub(1558, "plik „%1”, nakładka „%2”", {z.Plik("DATA/PL/out_file.dat")->plik.string(), nakladki->Nazwy[i]}),
                TekstLub(1522, "brak mapy %1", {mapa}) + ": " + TekstLub(1559, "lista nakładek pokaże ją bez mapy"));
    }
}

}  // namespace tervo::zestaw
