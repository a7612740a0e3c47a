#include "dokument.h"

#include <stdexcept>
#include <system_error>

#include "mapwindow/edycja_emisji.h"
#include "model/parametry_cl.h"
#include "platform/data_path.h"
#include "platform/temp_dir.h"
#include "scenarios/scenario_file.h"

namespace tervo::skrypt {

namespace fs = std::filesystem;

TDokument::~TDokument() {
  doc.reset();
  std::error_code ec;
  if (!plikRoboczy.empty()) fs::remove(plikRoboczy, ec);
}

std::unique_ptr<TDokument> OtworzDokument(const std::string& nazwa, const fs::path& katalog,
                                          Ostrzezenia& ostrzezenia) {
  TKatalogMap& mapy = Aktywuj(katalog, ostrzezenia);
  auto d = std::make_unique<TDokument>();
  d->katalog = katalog;
  const int nr = NowyNumerOkna();
  d->plikRoboczy = KatalogTempPath() / ("~" + std::to_string(nr) + "_EMIS.DBF");
  d->doc = OtworzScenariusz(nazwa, nr, d->plikRoboczy, true, &mapy);
  return d;
}

void Zastosuj(TQuadroDoc& doc, const TEdycja& e) {
  switch (e.rodzaj) {
    case TEdycja::Rodzaj::Skaluj:
      EdytujEmisje(doc, e.zmiany, "target");
      break;
    case TEdycja::Rodzaj::Ustaw:
      for (size_t i = 0; i < e.gminy.size(); ++i) {
        TEmisjaGminy& g = doc.EmisjaGmin[e.gminy[i]];
        double* pola[3] = {&g.SO2, &g.NOX, &g.NH3};
        for (size_t s = 0; s < 3; ++s) {
          const auto& v = e.wartosci[s][i];
          if (!v) continue;
          *pola[s] = *v;
          if (doc.CzynnikiGmin.size() == doc.EmisjaGmin.size()) doc.CzynnikiGmin[e.gminy[i]][s] = 1.0;
        }
      }
      break;
    case TEdycja::Rodzaj::Zaznacz:
      for (const size_t g : e.gminy) doc.EmisjaGmin[g].Oblicz = e.znak;
      break;
    case TEdycja::Rodzaj::ZaznaczWszystkie:
      doc.ZaznaczWszystkieGminy();
      break;
  }
}

bool CzekaNaPrzeliczenie(const TEdycja& e) {
  return e.rodzaj == TEdycja::Rodzaj::Ustaw || e.rodzaj == TEdycja::Rodzaj::Zaznacz;
}

// What the emission editor's "Zatwierdź" runs.
void Przelicz(TQuadroDoc& doc) { doc.PrzeliczEmisje(); }

std::unique_ptr<TDokument> Licz(const std::string& nazwa, const fs::path& katalog, const std::vector<TEdycja>& edycje,
                                const batch::Opcje& o, Ostrzezenia& ostrzezenia) {
  auto d = OtworzDokument(nazwa, katalog, ostrzezenia);
  TQuadroDoc& doc = *d->doc;
  for (const TEdycja& e : edycje) Zastosuj(doc, e);
  // Scaling and marking all recalculate; values and marks set after them not yet.
  if (!edycje.empty() && CzekaNaPrzeliczenie(edycje.back())) Przelicz(doc);
  if (o.podzial) {
    if (!CzyScenariuszGminny(doc.ScenariuszOkna))
      throw std::invalid_argument("division: podział administracyjny dotyczy tylko scenariuszy gminnych.");
    if (doc.IndeksAgregacji(*o.podzial) < 0) {
      std::string nazwy;
      for (const auto& n : ListaAgregacji().Nazwy)
        if (n != BrakAgregacji) nazwy += (nazwy.empty() ? "" : ", ") + n;
      throw std::invalid_argument("division: nie ma podziału \"" + *o.podzial + "\" w " +
                                  nazwaPliku("DATA\\PL\\agr_file.dat") + " (są: " + nazwy + ").");
    }
  }
  // The parameter table is program-wide: each calculation sets the check
  // box of "Parametry" itself, as a fresh batch run finds it.
  ParametryObliczenCL().ParametryCL = false;
  batch::ZastosujOpcje(doc, o);
  for (auto& w : doc.Ostrzezenia) ostrzezenia.push_back(std::move(w));
  doc.Ostrzezenia.clear();
  return d;
}

}  // namespace tervo::skrypt
