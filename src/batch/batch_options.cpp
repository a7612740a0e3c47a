#include "batch/batch.h"

#include "mapwindow/quadro_doc.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "scenarios/scenario_file.h"

namespace tervo::batch {

const char* Uzycie() {
  return "Użycie: tervo-dal-batch --scenario NAZWA --out KATALOG [--cl-grid EMEP_50|EMEP_01]\n"
         "       [--percentile 5|25|50|75|95] [--national] [--unit mg|mol] [--division NAZWA]\n"
         "       [--cl-parameters] [--monitoring] [--all-municipalities] [--home KATALOG]\n"
         "       tervo-dal-batch --scenario NAZWA --sweep WARIANTY.csv --out KATALOG --cl-grid EMEP_50|EMEP_01\n"
         "       [--jobs N] [--percentile ...] [--national] [--all-municipalities] [--home KATALOG]\n"
         "       tervo-dal-batch --scenario NAZWA --out KATALOG [opcje jak wyżej] [--edit ZMIANY.csv]\n"
         "       [--compare-to NAZWA [--compare-units]] [--gpkg] [--report]\n"
         "       tervo-dal-batch --help\n"
         "Scenariusz gminny liczy gminy zaznaczone w swojej tabeli emisji (pole OBLICZ; tabela bez niego:\n"
         "żadnej, liczą się tylko źródła europejskie); --all-municipalities zaznacza wszystkie.\n"
         "exceedance_summary.csv: na siatce EMEP_01 SumCLmaxS, SumCLminN, SumCLmaxN, SumCLnutN (sumy\n"
         "wartości komórek 1 km); na siatce EMEP_50 SumPercentileCLmaxS, SumPercentileCLminN,\n"
         "SumPercentileCLmaxN, SumPercentileCLnutN (sumy percentyli komórek 50 km / 10000, jak w oknie;\n"
         "nie są to powierzchnie); dalej liczby komórek chronionych i sumy przekroczeń.\n"
         "KATALOG wyników powstaje na nowo; katalog z poprzedniego uruchomienia (z plikiem .tervo-dal-batch)\n"
         "jest zastępowany w całości, a niepusty katalog bez tego pliku jest odrzucany.\n"
         "--sweep: WARIANTY.csv z nagłówkiem variant,target,so2,nox,nh3 (target EU:n, PL:n, WOJ:ID,\n"
         "GMINA:ID_GMINY albo ALL; liczby 0..1000000 mnożą emisje celu); wynik KATALOG/sweep.csv, jeden wiersz\n"
         "na wariant; --jobs N wątków (domyślnie tyle, ile rdzeni).\n"
         "--edit: ZMIANY.csv z nagłówkiem target,so2,nox,nh3 (cele i czynniki jak w --sweep) mnoży emisje\n"
         "scenariusza przed obliczeniem.\n"
         "--compare-to: scenariusz odniesienia (także ten sam, bez --edit) liczony z tymi samymi opcjami; w KATALOG\n"
         "także diff_map_KK_WARSTWA.csv (object,value,reference,delta,delta_percent) i comparison.csv (wskaźniki\n"
         "Polski i województw, z --compare-units także każdej jednostki podziału).\n"
         "--gpkg: KATALOG/results.gpkg, warstwa każdej mapy z wartościami ze stylem QGIS (z --compare-to także\n"
         "reference, delta, delta_percent); --report: KATALOG/report.pdf, raport scenariusza (A4).\n";
}

Opcje CzytajArgumenty(const std::vector<std::string>& a) {
  Opcje o;
  bool jestOut = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& s = a[i];
    auto wartosc = [&]() -> std::string {
      if (i + 1 >= a.size() || a[i + 1].empty() || a[i + 1].rfind("--", 0) == 0)
        throw BladArgumentow{"Opcja " + s + " wymaga wartości."};
      return a[++i];
    };
    if (s == "--scenario") {
      o.scenariusz = wartosc();
    } else if (s == "--out") {
      o.wyjscie = wartosc();
      jestOut = true;
    } else if (s == "--cl-grid") {
      const std::string v = wartosc();
      if (v != "EMEP_50" && v != "EMEP_01") throw BladArgumentow{"Nieznana siatka ładunków krytycznych: " + v + "."};
      o.siatkaCL = v;
    } else if (s == "--percentile") {
      const std::string v = wartosc();
      const auto p = parseInt(v);
      if (!p || (*p != 5 && *p != 25 && *p != 50 && *p != 75 && *p != 95))
        throw BladArgumentow{"Percentyl musi być jednym z 5, 25, 50, 75, 95 (podano " + v + ")."};
      o.percentyl = int(*p);
    } else if (s == "--national") {
      o.krajowa = true;
    } else if (s == "--unit") {
      const std::string v = wartosc();
      if (v == "mg")
        o.jednostka = 0;
      else if (v == "mol")
        o.jednostka = 1;
      else
        throw BladArgumentow{"Nieznana jednostka: " + v + " (mg albo mol)."};
    } else if (s == "--division") {
      o.podzial = wartosc();
    } else if (s == "--cl-parameters") {
      o.parametryCL = true;
    } else if (s == "--monitoring") {
      o.monitoring = true;
    } else if (s == "--all-municipalities") {
      o.wszystkieGminy = true;
    } else if (s == "--home") {
      o.katalogDomowy = wartosc();
    } else if (s == "--help" || s == "-h") {
      o.pomoc = true;
      return o;
    } else if (s == "--sweep") {
      o.warianty = wartosc();
    } else if (s == "--jobs") {
      const std::string v = wartosc();
      const auto n = parseInt(v);
      if (!n || *n < 1 || *n > 4096) throw BladArgumentow{"--jobs wymaga liczby wątków 1..4096 (podano " + v + ")."};
      o.watki = int(*n);
    } else if (s == "--compare-to") {
      o.odniesienie = wartosc();
    } else if (s == "--compare-units") {
      o.jednostkiPorownania = true;
    } else if (s == "--edit") {
      o.edycja = wartosc();
    } else if (s == "--gpkg") {
      o.geoPackage = true;
    } else if (s == "--report") {
      o.raport = true;
    } else {
      throw BladArgumentow{"Nieznany argument: " + s + "."};
    }
  }
  if (o.scenariusz.empty()) throw BladArgumentow{"Brak --scenario."};
  if (!jestOut || o.wyjscie.empty()) throw BladArgumentow{"Brak --out."};
  // The percentile list is enabled only with the 50 km critical-load grid.
  if (o.percentyl && o.siatkaCL != "EMEP_50")
    throw BladArgumentow{"--percentile wymaga --cl-grid EMEP_50 (lista percentyli działa tylko dla siatki 50 km)."};
  if (o.warianty) {
    if (!o.siatkaCL) throw BladArgumentow{"--sweep wymaga --cl-grid EMEP_50 albo EMEP_01."};
    // The measured deposition of the monitoring mode does not scale with the emissions.
    if (o.monitoring) throw BladArgumentow{"--sweep nie łączy się z --monitoring."};
    if (o.odniesienie || o.edycja) throw BladArgumentow{"--sweep nie łączy się z --compare-to ani z --edit."};
    if (o.geoPackage || o.raport) throw BladArgumentow{"--sweep nie łączy się z --gpkg ani z --report."};
  } else if (o.watki != 0) {
    throw BladArgumentow{"--jobs dotyczy tylko --sweep."};
  }
  if (o.jednostkiPorownania && !o.odniesienie) throw BladArgumentow{"--compare-units wymaga --compare-to."};
  return o;
}

const char* UwagaBezGmin() {
  return "Uwaga: scenariusz gminny nie ma zaznaczonych gmin (pole OBLICZ jego tabeli emisji), a nie podano "
         "--all-municipalities; liczą się tylko źródła europejskie.";
}

void ZastosujOpcje(TQuadroDoc& doc, const Opcje& o) {
  const bool gminny = CzyScenariuszGminny(doc.ScenariuszOkna);
  if (o.podzial) {
    if (!gminny) throw BladArgumentow{"--division dotyczy tylko scenariuszy gminnych."};
    const int i = doc.IndeksAgregacji(*o.podzial);
    if (i < 0) throw BladArgumentow{"Nie ma podziału \"" + *o.podzial + "\" w DATA\\PL\\agr_file.dat."};
    if (i != doc.WybranaAgregacja) doc.ComboBoxAgregacjaChange(i);
  }
  // The municipalities' emissions reach the maps through the division: a run
  // without one cannot give the maps of a municipality scenario.
  if (gminny && doc.WybranaAgregacja < 0)
    throw Blad(doc.BladPodzialu + " Bez podziału administracyjnego scenariusza gminnego nie można policzyć; " +
               "nic nie zapisano.");
  if (o.wszystkieGminy) {
    if (!gminny) throw BladArgumentow{"--all-municipalities dotyczy tylko scenariuszy gminnych."};
    doc.ZaznaczWszystkieGminy();
  }
  if (o.krajowa) doc.UstawZakresDepozycji(0);
  if (o.parametryCL) {
    // The dialog's check box with the default table, confirmed with "&OK".
    TParametryCL& p = ParametryObliczenCL();
    WypelnijParametry(p);
    p.ParametryCL = true;
    if (doc.JestLadunek) doc.RecalcCL();
  }
  if (o.siatkaCL) {
    const int i = doc.IndeksSiatki(*o.siatkaCL == "EMEP_50" ? "EMEP 50x50" : "EMEP 1x1");
    doc.ComboBox2Change(i);
  }
  if (o.percentyl) {
    int i = 0;
    while (TQuadroDoc::Percentyle[size_t(i)] != *o.percentyl) ++i;
    if (i != doc.IndeksPercentyla) doc.ComboBox1Change(i);
  }
  if (o.jednostka) doc.UstawJednostke(*o.jednostka);
  if (o.monitoring) doc.UstawTrybMonitoringu(true);
  doc.PodliczStatDep();
}

}  // namespace tervo::batch
