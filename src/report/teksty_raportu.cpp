#include "report/teksty_raportu.h"

#include <array>

#include "platform/teksty.h"

namespace tervo {

namespace {

struct TDomyslny {
  TTekstRaportu nr;
  const char* tekst;
};

// The design texts; the language file holds the same (data-src/language).
constexpr TDomyslny Domyslne[] = {
    {TTekstRaportu::MenuEksportWynikow, "Eksportuj wyniki ..."},
    {TTekstRaportu::MenuRaport, "Raport scenariusza ..."},
    {TTekstRaportu::ZapiszMape, "Zapisz mapę ..."},
    {TTekstRaportu::ZapiszWidok, "Zapisz widok czterech map ..."},
    {TTekstRaportu::TytulEksportu, "Eksport wyników do pliku GeoPackage"},
    {TTekstRaportu::MapyWPanelach, "Mapy widoczne w panelach okna"},
    {TTekstRaportu::WszystkieMapy, "Wszystkie mapy z wartościami"},
    {TTekstRaportu::ZapisanoGeoPackage, "Zapisano plik %1: warstw %2, obiektów %3."},
    {TTekstRaportu::PozaZakresem, "brak danych lub poza zakresem"},
    {TTekstRaportu::SiatkaWektorowo, "Siatka 1 km jako komórki (grafika wektorowa)."},
    {TTekstRaportu::SiatkaObrazem, "Siatka 1 km jako obraz 300 dpi (jako komórki plik przekroczyłby 20 MB)."},
    {TTekstRaportu::Stopka, "Scenariusz %1 z dnia %2 · %3"},
    {TTekstRaportu::TworzenieRaportu, "Tworzenie raportu scenariusza ..."},
    {TTekstRaportu::ZapisanoRaport, "Zapisano raport %1 (stron: %2)."},
    {TTekstRaportu::Raport, "Raport scenariusza"},
    {TTekstRaportu::SpisTresci, "Spis treści"},
    {TTekstRaportu::Strona, "Strona %1 z %2"},
    {TTekstRaportu::ZbiorDanych, "Zbiór danych"},
    {TTekstRaportu::DataRaportu, "Data raportu"},
    {TTekstRaportu::WersjaProgramu, "Wersja programu"},
    {TTekstRaportu::Ustawienia, "Ustawienia obliczeń"},
    {TTekstRaportu::Emisje, "Emisje"},
    {TTekstRaportu::EmisjaPolski, "Emisje w Polsce według grup źródeł (masa S i N)"},
    {TTekstRaportu::EmisjaEuropy, "Emisje w Europie według regionów"},
    {TTekstRaportu::MapyDepozycji, "Depozycja"},
    {TTekstRaportu::MapyStezen, "Stężenia w powietrzu"},
    {TTekstRaportu::LadunkiKrytyczne, "Ładunki krytyczne"},
    {TTekstRaportu::DepozycjaWgEmitorow, "Depozycja na obszarze Polski według emitorów"},
    {TTekstRaportu::Wojewodztwa, "Wskaźniki województw"},
    {TTekstRaportu::MapyRoznic, "Mapy różnic"},
    {TTekstRaportu::Porownanie, "Porównanie ze scenariuszem %1"},
    {TTekstRaportu::Jednostka, "Jednostka"},
    {TTekstRaportu::Wskaznik, "Wskaźnik"},
    {TTekstRaportu::Odniesienie, "Odniesienie"},
    {TTekstRaportu::TytulRoznicy, "%1: różnica %2 – %3"},
    {TTekstRaportu::Region, "Region"},
    {TTekstRaportu::Udzial, "Udział"},
    {TTekstRaportu::NazwyWskaznikow,
     "Depozycja S|Depozycja N|Udział źródeł krajowych w depozycji S|Stężenie SO2|Stężenie NO2|Stężenie NH3|"
     "Powierzchnia ładunków krytycznych|Powierzchnia z przekroczeniem kwasowości|"
     "Udział powierzchni z przekroczeniem kwasowości|Powierzchnia z przekroczeniem azotu pokarmowego|"
     "Udział powierzchni z przekroczeniem azotu pokarmowego|AAE kwasowości|AAE azotu pokarmowego|"
     "Skumulowane przekroczenie kwasowości|Skumulowane przekroczenie azotu pokarmowego"},
    {TTekstRaportu::WykresDepozycjiJednostki, "Depozycja według emitorów: %1"},
    {TTekstRaportu::WykresStezeniaJednostki, "Stężenie według emitorów: %1"},
    {TTekstRaportu::FiltrSvg, "Grafika wektorowa SVG (*.svg)"},
    {TTekstRaportu::FiltrPdf, "Dokument PDF (*.pdf)"},
    {TTekstRaportu::FiltrGeoPackage, "GeoPackage (*.gpkg)"},
    {TTekstRaportu::BrakMap, "Okno nie pokazuje żadnej mapy z wartościami."},
    {TTekstRaportu::Przerwij, "Przerwij"},
    {TTekstRaportu::ZapisanoMape, "Zapisano mapę %1."},
    {TTekstRaportu::Przekroczenia, "Przekroczenia ładunków krytycznych"},
    {TTekstRaportu::ZrzutEkranu, "zrzut ekranu"},
};

const char* domyslny(TTekstRaportu t) {
  for (const TDomyslny& d : Domyslne)
    if (d.nr == t) return d.tekst;
  return "";
}

}  // namespace

std::string TekstRaportu(TTekstRaportu t, std::initializer_list<std::string_view> argumenty) {
  return TekstLub(int(t), domyslny(t), argumenty);
}

std::vector<std::string> CzesciTekstu(TTekstRaportu t) {
  const std::string s = TekstRaportu(t);
  std::vector<std::string> w(1);
  for (const char c : s) {
    if (c == '|')
      w.emplace_back();
    else
      w.back() += c;
  }
  return w;
}

}  // namespace tervo
