#include "mapwindow/odczyty_otwarcia.h"

#include <string>

#include "model/division_list.h"
#include "model/reference_data.h"
#include "platform/error.h"

namespace tervo {

namespace {

// The division a municipality scenario opens with (TQuadroDoc::Inicjuj):
// "Gminy", else the first of the list; empty when the list cannot tell.
std::string podzialGminny() {
  try {
    const TListaAgregacji lista = InitAgregacja();
    std::size_t g = 0;
    for (std::size_t i = 0; i < lista.Nazwy.size(); ++i)
      if (lista.Nazwy[i] == "Gminy") {
        g = i;
        break;
      }
    return g < lista.Pliki.size() ? lista.Pliki[g] : std::string();
  } catch (const Blad&) {
    // The opening reads the list again and reports what is wrong with it.
    return {};
  }
}

}  // namespace

TOdczytyOtwarcia::TOdczytyOtwarcia(TKatalogMap& katalog, const TRecSce& scenariusz) : katalog_(katalog) {
  // The maps of InitMapy.
  katalog_.WczytajZawczasu({"DATA\\EMEP_50", "DATA\\PL_OUTL", "DATA\\PL_SPO148", "DATA\\EUROPE"});
  if (!CzyScenariuszGminny(scenariusz)) return;
  const std::string podzial = podzialGminny();
  if (podzial.empty()) return;
  katalog_.WczytajZawczasu({podzial});
  ZacznijOdczytInfoLayer(podzial);
}

TOdczytyOtwarcia::~TOdczytyOtwarcia() {
  katalog_.PorzucZawczasu();
  PorzucOdczytInfoLayer();
}

}  // namespace tervo
