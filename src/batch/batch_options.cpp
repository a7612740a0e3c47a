#include "batch/batch.h"

#include "mapwindow/quadro_doc.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"
#include "scenarios/scenario_file.h"
#include "shell/jezyk_programu.h"

namespace tervo::batch {

std::string Uzycie() {
  constexpr std::string_view d = "; ";
  return TekstPomocy({
      {1010, "Użycie: tervo-dal-batch --scenario NAZWA --out KATALOG [--cl-grid EMEP_50|EMEP_01]"},
      {1011, "       [--percentile 5|25|50|75|95] [--national] [--unit mg|mol] [--division NAZWA]"},
      {1012, "       [--cl-parameters] [--monitoring] [--all-municipalities] [--home KATALOG] [--lang pl|en]"},
      {1013, "       tervo-dal-batch --scenario NAZWA --sweep WARIANTY.csv --out KATALOG --cl-grid EMEP_50|EMEP_01"},
      {1014, "       [--jobs N] [--percentile ...] [--national] [--all-municipalities] [--home KATALOG]"},
      {1015, "       tervo-dal-batch --scenario NAZWA --out KATALOG [opcje jak wyżej] [--edit ZMIANY.csv]"},
      {1016, "       [--compare-to NAZWA [--compare-units]] [--gpkg] [--report]"},
      {1017, "       tervo-dal-batch --help"},
      {1018, "Scenariusz gminny liczy gminy zaznaczone w swojej tabeli emisji (pole OBLICZ", d},
      {1019, "tabela bez niego:"},
      {1020, "żadnej, liczą się tylko źródła europejskie)", d},
      {1021, "--all-municipalities zaznacza wszystkie."},
      {1022, "exceedance_summary.csv: na siatce EMEP_01 SumCLmaxS, SumCLminN, SumCLmaxN, SumCLnutN (sumy"},
      {1023, "wartości komórek 1 km)", d},
      {1046, "na siatce EMEP_50 SumPercentileCLmaxS, SumPercentileCLminN,"},
      {1024, "SumPercentileCLmaxN, SumPercentileCLnutN (sumy percentyli komórek 50 km / 10000, jak w oknie", ";\n"},
      {1025, "nie są to powierzchnie)", d},
      {1026, "dalej liczby komórek chronionych i sumy przekroczeń."},
      {1027, "KATALOG wyników powstaje na nowo", d},
      {1028, "katalog z poprzedniego uruchomienia (z plikiem .tervo-dal-batch)"},
      {1029, "jest zastępowany w całości, a niepusty katalog bez tego pliku jest odrzucany."},
      {1030, "--sweep: WARIANTY.csv z nagłówkiem variant,target,so2,nox,nh3 (target EU:n, PL:n, WOJ:ID,"},
      {1031, "GMINA:ID_GMINY albo ALL", d},
      {1032, "liczby 0..1000000 mnożą emisje celu)", d},
      {1033, "wynik KATALOG/sweep.csv, jeden wiersz"},
      {1034, "na wariant", d},
      {1035, "--jobs N wątków (domyślnie tyle, ile rdzeni)."},
      {1036, "--edit: ZMIANY.csv z nagłówkiem target,so2,nox,nh3 (cele i czynniki jak w --sweep) mnoży emisje"},
      {1037, "scenariusza przed obliczeniem."},
      {1038, "--compare-to: scenariusz odniesienia (także ten sam, bez --edit) liczony z tymi samymi opcjami", d},
      {1039, "w KATALOG"},
      {1040, "także diff_map_KK_WARSTWA.csv (object,value,reference,delta,delta_percent) i comparison.csv (wskaźniki"},
      {1041, "Polski i województw, z --compare-units także każdej jednostki podziału)."},
      {1042, "--gpkg: KATALOG/results.gpkg, warstwa każdej mapy z wartościami ze stylem QGIS (z --compare-to także"},
      {1043, "reference, delta, delta_percent)", d},
      {1044, "--report: KATALOG/report.pdf, raport scenariusza (A4)."},
      {1045, "--lang pl|en: język komunikatów (domyślnie pl), pliki wyników są w obu językach takie same."},
  });
}

Opcje CzytajArgumenty(const std::vector<std::string>& a) {
  Opcje o;
  bool jestOut = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& s = a[i];
    auto wartosc = [&]() -> std::string {
      if (i + 1 >= a.size() || a[i + 1].empty() || a[i + 1].rfind("--", 0) == 0)
        throw BladArgumentow{TekstLub(1001, "Opcja %1 wymaga wartości.", {s})};
      return a[++i];
    };
    if (s == "--scenario") {
      o.scenariusz = wartosc();
    } else if (s == "--out") {
      o.wyjscie = wartosc();
      jestOut = true;
    } else if (s == "--cl-grid") {
      const std::string v = wartosc();
      if (v != "EMEP_50" && v != "EMEP_01") throw BladArgumentow{TekstLub(1050, "Nieznana siatka ładunków krytycznych: %1.", {v})};
      o.siatkaCL = v;
    } else if (s == "--percentile") {
      const std::string v = wartosc();
      const auto p = parseInt(v);
      if (!p || (*p != 5 && *p != 25 && *p != 50 && *p != 75 && *p != 95))
        throw BladArgumentow{TekstLub(1051, "Percentyl musi być jednym z 5, 25, 50, 75, 95 (podano %1).", {v})};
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
        throw BladArgumentow{TekstLub(1052, "Nieznana jednostka: %1 (mg albo mol).", {v})};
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
      if (!n || *n < 1 || *n > 4096) throw BladArgumentow{TekstLub(1053, "--jobs wymaga liczby wątków 1..4096 (podano %1).", {v})};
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
      throw BladArgumentow{TekstLub(1054, "Nieznany argument: %1.", {s})};
    }
  }
  if (o.scenariusz.empty()) throw BladArgumentow{TekstLub(1055, "Brak %1.", {"--scenario"})};
  if (!jestOut || o.wyjscie.empty()) throw BladArgumentow{TekstLub(1055, "Brak %1.", {"--out"})};
  // The percentile list is enabled only with the 50 km critical-load grid.
  if (o.percentyl && o.siatkaCL != "EMEP_50")
    throw BladArgumentow{TekstLub(1056, "--percentile wymaga --cl-grid EMEP_50 (lista percentyli działa tylko dla siatki 50 km).")};
  if (o.warianty) {
    if (!o.siatkaCL) throw BladArgumentow{TekstLub(1057, "--sweep wymaga --cl-grid EMEP_50 albo EMEP_01.")};
    // The measured deposition of the monitoring mode does not scale with the emissions.
    if (o.monitoring) throw BladArgumentow{TekstLub(1058, "%1 nie łączy się z %2.", {"--sweep", "--monitoring"})};
    if (o.odniesienie || o.edycja) throw BladArgumentow{TekstLub(1059, "%1 nie łączy się z %2 ani z %3.", {"--sweep", "--compare-to", "--edit"})};
    if (o.geoPackage || o.raport) throw BladArgumentow{TekstLub(1059, "%1 nie łączy się z %2 ani z %3.", {"--sweep", "--gpkg", "--report"})};
  } else if (o.watki != 0) {
    throw BladArgumentow{TekstLub(1060, "--jobs dotyczy tylko --sweep.")};
  }
  if (o.jednostkiPorownania && !o.odniesienie) throw BladArgumentow{TekstLub(1061, "%1 wymaga %2.", {"--compare-units", "--compare-to"})};
  return o;
}

std::string UwagaBezGmin() {
  return TekstLub(1062, "Uwaga: scenariusz gminny nie ma zaznaczonych gmin (pole OBLICZ jego tabeli emisji), a nie "
                        "podano --all-municipalities") +
         "; " + TekstLub(1063, "liczą się tylko źródła europejskie.");
}

void ZastosujOpcje(TQuadroDoc& doc, const Opcje& o) {
  const bool gminny = CzyScenariuszGminny(doc.ScenariuszOkna);
  if (o.podzial) {
    if (!gminny) throw BladArgumentow{TekstLub(1064, "%1 dotyczy tylko scenariuszy gminnych.", {"--division"})};
    const int i = doc.IndeksAgregacji(*o.podzial);
    if (i < 0) throw BladArgumentow{TekstLub(1065, "Nie ma podziału \"%1\" w %2.", {*o.podzial, "DATA\\PL\\agr_file.dat"})};
    if (i != doc.WybranaAgregacja) doc.ComboBoxAgregacjaChange(i);
  }
  // The municipalities' emissions reach the maps through the division: a run
  // without one cannot give the maps of a municipality scenario.
  if (gminny && doc.WybranaAgregacja < 0)
    throw Blad(doc.BladPodzialu + " " +
               TekstLub(1066, "Bez podziału administracyjnego scenariusza gminnego nie można policzyć") + "; " +
               TekstLub(1067, "nic nie zapisano."));
  if (o.wszystkieGminy) {
    if (!gminny) throw BladArgumentow{TekstLub(1064, "%1 dotyczy tylko scenariuszy gminnych.", {"--all-municipalities"})};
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
