#include "maps/import_mapy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "maps/mdl.h"
#include "maps/pliki_obok.h"
#include "maps/tabela_importu.h"
#include "maps/zrodlo_wektorowe.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/odmiana.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string rodzajeKsztaltow(int typ) {
  switch (typ) {
    case 1: return TekstLub(1210, "punkty");
    case 3: return TekstLub(1211, "linie");
    case 5: return TekstLub(1212, "wieloboki");
    default: return TekstLub(1213, "brak kształtu");
  }
}

std::string tekstPunktu(const TPunkt& p) { return "(" + LiczbaNaTekst(p.X, 6) + ", " + LiczbaNaTekst(p.Y, 6) + ")"; }

// The features of the source into the map and its table.
class Odczyt {
public:
  explicit Odczyt(TZrodloWektorowe& z) : z_(z), tabela_(z.Pola(), z.TekstyUtf8()) {
    m_.poczatek.push_back(0);
    if (z.Liczba() > 0) m_.poczatek.reserve(std::size_t(std::min<long long>(z.Liczba(), MaksObiektow)) + 1);
    // A pair of doubles per 16 bytes of the main file, the most a binary
    // format holds: room for the points once, bounded by what is on disk.
    std::error_code ec;
    const auto bajty = fs::file_size(z.Plik(), ec);
    if (!ec) m_.punkty.reserve(std::size_t(std::min<std::uintmax_t>(bajty / 16, std::uintmax_t(1) << 26)));
  }

  void czytaj() {
    PasekPostepuMapy postep(TekstLub(1214, "Import mapy"), int(std::clamp<long long>(z_.Liczba(), 0, MaksObiektow)));
    TObiektZrodla o;
    while (z_.Nastepny(o)) {
      dodaj(o);
      tabela_.Dodaj(o);
      postep.krok();
    }
    if (typ_ == 0) typ_ = z_.TypWarstwy();
    if (typ_ == 0)
      blad(TekstLub(1215, "plik nie zawiera żadnego kształtu, a jego format nie mówi, czy to mapa punktów, linii czy "
                          "wieloboków."));
    if (typ_ == 1 && pierwszyPusty_ > 0) bladRekordu(pierwszyPusty_, bezPunktu());
    m_.Typ = typ_;
    m_.XMin = zasieg_.XMin;
    m_.YMin = zasieg_.YMin;
    m_.XMax = zasieg_.XMax;
    m_.YMax = zasieg_.YMax;
  }

  // A layer without a coordinate system is WGS 84 when its coordinates are
  // plainly degrees; metres taken as degrees would put the map off the earth.
  void sprawdzUklad(std::vector<std::string>& uwagi) const {
    const TUkladZrodla& u = z_.Uklad();
    if (u.jest) {
      if (u.przeliczany)
        uwagi.push_back(TekstLub(1216, "Współrzędne przeliczono z układu %1 na długość i szerokość geograficzną WGS 84.",
                                 {u.opis}));
      return;
    }
    if (rekordPozaStopniami_ > 0)
      bladRekordu(rekordPozaStopniami_,
                  TekstLub(1217, "ma punkt %1 poza zakresem stopni, a plik nie podaje układu współrzędnych (brak pliku "
                                 ".prj lub opisu układu): zapisz mapę z jej układem współrzędnych.",
                           {tekstPunktu(punktPozaStopniami_)}));
    uwagi.push_back(TekstLub(1218, "Plik nie podaje układu współrzędnych: przyjęto długość i szerokość geograficzną "
                                   "WGS 84 (EPSG:4326), bo wszystkie współrzędne mieszczą się w zakresie stopni."));
  }

  const TMapa& mapa() const { return m_; }
  const TTabelaImportu& tabela() const { return tabela_; }
  int puste() const { return puste_; }

private:
  [[noreturn]] void blad(const std::string& co) const {
    throw Blad(TekstLub(1219, "Plik „%1”: %2", {z_.Plik().string(), co}));
  }
  [[noreturn]] void bladRekordu(int nr, const std::string& co) const {
    blad(TekstLub(1220, "rekord %1 %2", {std::to_string(nr), co}));
  }
  static std::string bezPunktu() {
    return TekstLub(1221, "nie ma punktu, a mapa punktów wymaga punktu w każdym obiekcie.");
  }

  void dodaj(const TObiektZrodla& o) {
    const int nr = z_.NumerRekordu();
    if (nr > MaksObiektow) blad(TekstLub(1222, "za dużo obiektów (najwyżej %1).", {std::to_string(MaksObiektow)}));
    if (o.typ < 0)
      bladRekordu(nr, TekstLub(1223, "ma kształt „%1”, którego mapa MDL nie zapisuje (dopuszczalne punkty, linie, "
                                     "wieloboki).", {o.rodzajGeometrii}));
    if (o.typ > 0) {
      if (typ_ == 0) typ_ = o.typ;
      if (o.typ != typ_)
        bladRekordu(nr, TekstLub(1224, "ma %1, a wcześniejsze obiekty %2: jedna mapa MDL zawiera obiekty jednego rodzaju.",
                                 {rodzajeKsztaltow(o.typ), rodzajeKsztaltow(typ_)}));
    }
    if (o.punkty.empty()) {
      if (typ_ == 1) bladRekordu(nr, bezPunktu());
      if (pierwszyPusty_ == 0) pierwszyPusty_ = nr;
      ++puste_;
    } else if (o.typ == 1 && o.punkty.size() > 1) {
      bladRekordu(nr, TekstLub(1225, "ma %1 (wielopunkt)",
                               {LiczbaZOdmiana(long(o.punkty.size()), 1226, "punkt", "punkty", "punktów")}) +
                          "; " + TekstLub(1229, "mapa punktów zapisuje jeden punkt na obiekt."));
    }
    for (std::size_t c = 0; c < o.czesci.size(); ++c) {
      const std::size_t a = o.czesci[c];
      const std::size_t b = c + 1 < o.czesci.size() ? o.czesci[c + 1] : o.punkty.size();
      if (o.typ != 1) m_.punkty.push_back(SeparatorCzesci);
      for (std::size_t k = a; k < b; ++k) punkt(nr, o.punkty[k]);
    }
    if (m_.punkty.size() >= std::numeric_limits<uint32_t>::max()) blad(TekstLub(1230, "za dużo punktów."));
    m_.poczatek.push_back(uint32_t(m_.punkty.size()));
  }

  void punkt(int nr, const TPunkt& p) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y))
      bladRekordu(nr, TekstLub(1231, "ma współrzędną, która nie jest liczbą skończoną (NaN lub nieskończoność)."));
    if (p == ZnacznikObiektu || p == SeparatorCzesci)
      bladRekordu(nr, TekstLub(1232, "ma punkt %1 zastrzeżony dla znaczników mapy MDL.", {tekstPunktu(p)}));
    if (rekordPozaStopniami_ == 0 && (std::fabs(p.X) > 180 || std::fabs(p.Y) > 90)) {
      rekordPozaStopniami_ = nr;
      punktPozaStopniami_ = p;
    }
    zasieg_.dodaj(p);
    m_.punkty.push_back(p);
  }

  TZrodloWektorowe& z_;
  TMapa m_;
  TTabelaImportu tabela_;
  int typ_ = 0;
  int puste_ = 0, pierwszyPusty_ = 0;
  int rekordPozaStopniami_ = 0;
  TPunkt punktPozaStopniami_;
  TZasiegPunktow zasieg_;
};

// Importing "gminy.shp" into "gminy.mdl" would write the map's table over
// the shapefile's own table: a target that is a file of the source is refused.
void sprawdzCele(const TZrodloWektorowe& z, const std::vector<fs::path>& cele) {
  std::error_code ec;
  for (const fs::path& plik : z.Pliki())
    for (const fs::path& cel : cele)
      if (fs::equivalent(plik, cel, ec))
        throw Blad(TekstLub(1233, "Nie można zapisać mapy: „%1” jest plikiem źródła „%2”. Zapisz mapę pod inną nazwą "
                                  "albo w innym katalogu.", {cel.string(), z.Plik().string()}));
}

}  // namespace

std::string NazwaTypuMapy(int typ) {
  switch (typ) {
    case 1: return TekstLub(1234, "mapę punktów");
    case 3: return TekstLub(1235, "mapę linii");
    case 5: return TekstLub(1236, "mapę wieloboków");
    default: return TekstLub(1237, "mapę");
  }
}

TWynikImportu ImportujMape(const fs::path& zrodlo, const fs::path& mdl, const std::string& warstwa) {
  TZrodloWektorowe z(zrodlo, warstwa);
  sprawdzCele(z, {mdl, TabelaMapy(mdl)});
  Odczyt odczyt(z);
  odczyt.czytaj();
  TWynikImportu w;
  odczyt.sprawdzUklad(w.uwagi);
  w.tabela = TabelaMapy(mdl);
  const std::string tabela = odczyt.tabela().Bajty(w.tabela, w.uwagi);

  TZapisAtomowy zapisTabeli(w.tabela, TekstLub(1353, "tabeli mapy"));
  zapisTabeli.Pisz(tabela);
  TZapisAtomowy zapisMapy(mdl, TekstLub(1352, "pliku mapy"));
  ZapiszMDL(zapisMapy, odczyt.mapa());
  ZatwierdzRazem({&zapisTabeli, &zapisMapy});

  w.typ = odczyt.mapa().typ();
  w.obiekty = odczyt.mapa().liczbaObiektow();
  w.puste = odczyt.puste();
  return w;
}

}  // namespace tervo
