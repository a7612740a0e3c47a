#include "maps/konwersja.h"

#include "maps/import_mapy.h"
#include "maps/mapinfo.h"
#include "maps/pliki_obok.h"
#include "platform/error.h"
#include "platform/odmiana.h"

namespace tervo {

namespace fs = std::filesystem;

std::string OpisImportu(const TWynikImportu& w, const fs::path& mdl) {
  std::string t = std::string("Zapisano ") + NazwaTypuMapy(w.typ) + " " + mdl.string() + ": " +
                  LiczbaZOdmiana(w.obiekty, "obiekt", "obiekty", "obiektów");
  if (w.puste > 0) t += ", w tym " + std::to_string(w.puste) + " bez punktów";
  t += "; tabela " + w.tabela.string() + ".";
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
      return "Zapisano " + wyjscie.string() + " i " + PlikObok(wyjscie, "mid").string() + ".";
    case TKonwersja::Nieznana: break;
  }
  throw Blad("Nie wiadomo, jak zamienić " + wejscie.string() + " na " + wyjscie.string() +
             ": dopuszczalna mapa wektorowa (.shp, .gpkg, .geojson, .mif, .tab ...) na .mdl oraz .mdl na .mif.");
}

}  // namespace tervo
