#include "maps/konwersja.h"

#include "maps/import_mapy.h"
#include "maps/mapinfo.h"
#include "maps/pliki_obok.h"
#include "platform/error.h"
#include "platform/odmiana.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

std::string OpisImportu(const TWynikImportu& w, const fs::path& mdl) {
  std::string t = TekstLub(1200, "Zapisano %1 %2: %3", {NazwaTypuMapy(w.typ), mdl.string(),
                                                       LiczbaZOdmiana(w.obiekty, 1201, "obiekt", "obiekty", "obiektów")});
  if (w.puste > 0) t += TekstLub(1204, ", w tym %1 bez punktów", {std::to_string(w.puste)});
  t += "; " + TekstLub(1205, "tabela %1.", {w.tabela.string()});
  for (const std::string& u : w.uwagi) t += "\n" + u;
  return t;
}

TKonwersja RodzajKonwersji(const fs::path& wejscie, const fs::path& wyjscie) {
  const std::string we = RozszerzenieMalymi(wejscie), wy = RozszerzenieMalymi(wyjscie);
  if (wy == ".mdl" && we != ".mdl" && !we.empty()) return TKonwersja::ImportDoMDL;
  if (we == ".mdl" && wy == ".mif") return TKonwersja::MDLNaMapInfo;
  return TKonwersja::Nieznana;
}

std::string Konwertuj(const fs::path& wejscie, const fs::path& wyjscie, const std::string& warstwa) {
  switch (RodzajKonwersji(wejscie, wyjscie)) {
    case TKonwersja::ImportDoMDL: return OpisImportu(ImportujMape(wejscie, wyjscie, warstwa), wyjscie);
    case TKonwersja::MDLNaMapInfo:
      EksportujMapInfo(wejscie, wyjscie);
      return TekstLub(1206, "Zapisano %1 i %2.", {wyjscie.string(), PlikObok(wyjscie, "mid").string()});
    case TKonwersja::Nieznana: break;
  }
  throw Blad(TekstLub(1207, "Nie wiadomo, jak zamienić %1 na %2: dopuszczalna mapa wektorowa (.shp, .gpkg, .geojson, "
                            ".mif, .tab ...) na .mdl oraz .mdl na .mif.", {wejscie.string(), wyjscie.string()}));
}

}  // namespace tervo
