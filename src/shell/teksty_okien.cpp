#include "shell/teksty_okien.h"

#include <array>

#include "shell/jezyki.h"

namespace tervo {

namespace {

using W = TWlasciwosc;

constexpr TWpisTekstu N(std::string_view k, int t, std::string_view d) { return {"", k, W::Napis, 0, t, "", "", d}; }
constexpr TWpisTekstu H(std::string_view k, int t, std::string_view d = "") {
  return {"", k, W::Podpowiedz, 0, t, "", "", d};
}
constexpr TWpisTekstu Stale(std::string_view k, std::string_view s, std::string_view d) {
  return {"", k, W::Napis, 0, 0, s, "", d};
}
constexpr TWpisTekstu Okno(int t, std::string_view d) { return {"", "", W::TytulOkna, 0, t, "", "", d}; }
constexpr TWpisTekstu Pozycja(std::string_view k, int i, int t, std::string_view d) {
  return {"", k, W::PozycjaListy, i, t, "", "", d};
}
constexpr TWpisTekstu StalaPozycja(std::string_view k, int i, std::string_view s) {
  return {"", k, W::PozycjaListy, i, 0, s, "", s};
}
constexpr TWpisTekstu Kolumna(std::string_view k, int i, int t, std::string_view d) {
  return {"", k, W::KolumnaListy, i, t, "", "", d};
}
constexpr TWpisTekstu Naglowek(std::string_view k, int i, int t) { return {"", k, W::NaglowekKolumny, i, t, "", "", ""}; }
constexpr TWpisTekstu Na(std::string_view okno, TWpisTekstu w) {
  w.okno = okno;
  return w;
}
constexpr TWpisTekstu Dopisek(TWpisTekstu w, std::string_view d) {
  w.dopisek = d;
  return w;
}

constexpr std::string_view Stat = "TFormStat";
constexpr std::string_view Adm = "TFormSelectAdm";

constexpr auto tabelaForm1 = std::to_array<TWpisTekstu>({
    N("LabelGrid", 214, "Siatka"),
    N("LabelValue", 39, "Wartość"),
    N("SpeedButtonGEO", 40, "Geograficzna"),
    N("SpeedButtonEMEP", 41, "EMEP"),
    N("SpeedButtonCCE", 42, "CCE"),
    H("TBOpen", 43, "Otwórz scenariusz"),
    H("TBSave", 44),
    H("TBSelect", 45, "Zaznaczanie obiektów na mapie"),
    H("TBResetSelect", 46, "Odznaczenie wszystkich obiektów na mapie"),
    H("TBZoom", 47, "Powiększenie fragmentu mapy"),
    H("TBResetZoom", 48, "Pokazanie całej mapy"),
    N("LabelWartoscKolumny", 49, "Wartość"),
    N("LabelFilter", 50, "Filtr:"),
    N("LabelFilterStatus", 51, "BRAK"),
    H("SBSetCalculate", 52, "Zatwierdź zmiany"),
    H("SBCalculate", 53, "Przelicz wartości dla pola w bazie"),
    H("SBSelectPlus", 54),
    H("SBFilter", 55, "Filtruj bazę wg zadanego kryterium"),
    H("SBBrowser", 56),
    H("SBResizeDB", 57),
    StalaPozycja("ComboBox1", 0, "[BRAK]"),
    Pozycja("ComboBox1", 1, 128, "Suma"),
    Pozycja("ComboBox1", 2, 129, "Średnia"),
    N("Plik", 72, "&Plik"),
    N("Otworz", 73, "&Otwórz"),
    N("Zamknij", 74, "Zamknij"),
    N("Import", 75, "&Importuj mapę"),
    N("Eksport", 76, "Eksportuj mapę"),
    N("EksportWynikow", 650, "Eksportuj wyniki ..."),
    N("RaportScenariusza", 651, "Raport scenariusza ..."),
    N("ZapiszMape", 652, "Zapisz mapę ..."),
    N("ZapiszWidok", 653, "Zapisz widok czterech map ..."),
    // Text 155 is the warning that no further map window can be opened; as
    // the caption of the about item it would put that warning into the menu,
    // so the item keeps its design caption.
    N("Oprogramie1", 782, "O programie ..."),
    N("Wyjscie", 77, "Wyjście z programu"),
    N("Okno", 78, "&Okno"),
    N("Rozmiesc", 79, "Rozmieść okna"),
    N("Poziomo", 80, "Poziomo"),
    N("Pionowo", 81, "Pionowo"),
    N("Kaskadowo", 82, "Kaskadowo"),
    N("LabelObliczenia", 212, "Proszę czekać - obliczenia ...            "),
    H("SBOutline", 557, "Obrysy obiektów na mapach (wyłączone: same kolory)"),
});

constexpr auto tabelaQuadro = std::to_array<TWpisTekstu>({
    N("SBEmisja", 58, "Emisja"),
    N("SBDepozycja", 59, "Depozycja"),
    N("SBLadunek", 234, "Stężenie / Ład. kryt."),
    N("SBPrzekroczenie", 216, "Przek. ładunku"),
    N("SpeedButtonPolska", 62, "Polska"),
    N("SpeedButtonEuropa", 63, "Europa"),
    N("LabelUklad", 167, "Układ przestrzenny"),
    Stale("SpeedButtonDP1", "PM10", "PM10"),
    N("SpeedButtonEU_PL", 64, "Depozycja EU+PL"),
    N("SpeedButtonPLONLY", 65, "Depozycja Krajowa"),
    N("sbPrzeliczCLdlaAdmin", 158, "Przelicz ładunki krytyczne i przekroczenia"),
    N("LabelResolution", 66, "Rozdzielczość przestrzenna"),
    N("PanelPercentyl", 67, " Percentyl"),
    N("SpeedButtonEXbezposrednie", 159, "Przekroczenia ładunków krytycznych"),
    N("SpeedButtonEXinterpretowane", 160, "Interpretacja przekroczeń"),
    H("SpeedButtonEXAC", 15),
    H("SpeedButtonEXS", 130),
    H("SpeedButtonEXN", 131),
    H("SpeedButtonEXnutN", 132),
    H("SpeedButtonEXPROC", 17),
    H("SpeedButtonEXREG", 16),
    N("Panel20", 68, " Legenda"),
    H("SpeedButtonEditLegend", 69, "Edycja legendy"),
    H("SpeedButtonSetDefaultLegend", 70, "Przywróć standardowe parametry legendy"),
    N("LabelNakladka", 71, "Nakładka podziału"),
    H("SpeedPokazSPO", 104, "Lokalizacja punktów SPO"),
    H("SpeedButton4X", 105, "Rozwinięcie do map szczegółowych"),
    H("SpeedButton1X", 21, "Powiększenie zaznaczonej mapy"),
    H("SpeedButtonInfo", 161, "Informacje o scenariuszu"),
    H("SBJednostki", 162, "Jednostki"),
    H("SBBaza", 163, "Baza"),
    H("SBStat", 164, "Statystyki depozycji"),
    StalaPozycja("ComboBox2", 0, "[BRAK]"),
    Na(Stat, Okno(110, "Statystyka dla obszaru Polski")),
    Na(Stat, N("TabSheetDEP", 164, "Statystyka depozycji")),
    Na(Stat, N("TabSheetEX", 165, "Statystyka przekroczeń")),
    Na(Stat, N("CheckBoxKrajEuropa", 168, "Porządkowanie w podziale na emitory europejskie i krajowe")),
    Na(Stat, N("Panel18", 110, "")),
    Na(Stat, Kolumna("ListView1", 1, 115, "Emitor   ")),
    Na(Stat, Kolumna("ListView1", 2, 143, "S [kt/rok]")),
    Na(Stat, Kolumna("ListView1", 4, 144, "N [kt/rok]")),
    Na(Stat, Kolumna("ListView1", 6, 145, "S+N [kt/rok]")),
    Na(Stat, N("LabelSumCLmaxSTotLAbel", 170, "Suma całkowita maksymalnego ładunku kryt. siarki")),
    Na(Stat, N("LabelSumCLminNTotLAbel", 171, "Suma całkowitego minimalnego ładunku kryt. azotu zakwaszającego:")),
    Na(Stat, N("LabelSumCLmaxNTotLAbel", 172, "Suma całkowitego maksymalnego ładunku kryt. azotu zakwaszającego:")),
    Na(Stat, N("LabelSumCLnutNTotLAbel", 173, "Suma całkowitego ładunku kryt. azotu pokarmowego:")),
    Na(Stat, N("LabelSumEXAAETotLAbel", 174, "Suma całkowitego skumulowanego przek. ładunku kryt.kwasowości:")),
    Na(Stat, N("LabelSumEXSTotLabel", 175, "Suma całkowitego skumulowanego przekr. ładunku kryt. siarki:")),
    Na(Stat, N("LabelSumEXANTot1Label", 176, "Suma całkowitego skumulowanego przekr. ładunku kryt. azotu zakw.:")),
    Na(Stat, N("LabelSumEXANUTNTotLabel", 177, "Suma całkowitego skumulowanego przekr. ładunku kryt. azotu pokar.:")),
    Na(Stat, N("Label1", 178, "Powierzchnia ekosystemów chronionych przed zakwaszeniem [km2]:")),
    Na(Stat, N("Label4", 179, "Powierzchnia ekosystemów zagrożonych zakwaszeniem [km2]:")),
    Na(Stat, N("Label2", 180, "Powierzchnia ekosystemów chronionych przed eutrofizacją [km2]:")),
    Na(Stat, N("Label3", 181, "Powierzchnia ekosystemów zagrożonych eutrofizacją [km2]:")),
    N("mgm2rok1", 26, "[mg/m2/rok]"),
    N("molharok1", 28, "[eq/ha/rok]"),
    Na(Adm, Okno(182, "Baza emisji")),
    Na(Adm, N("Label1", 183, "Całkowita liczba gmin")),
    Na(Adm, N("Label2", 184, "Liczba gmin zaznaczonych do obliczeń:")),
    Na(Adm, N("Label23", 185, "Liczba gmin wybranych do przeglądu")),
    Na(Adm, N("CheckBoxTylkoEmisja", 186, "Pokaż tylko gminy emisyjne")),
    Na(Adm, N("CheckBoxZawszeResztaPL", 187, "Zawsze pokazuj \"Reszta Polski\"")),
    Na(Adm, N("Label21", 188, "Lista regionów (gridów) emisyjnych")),
    Na(Adm, N("GroupBox1", 189, "Wartości emisji")),
    Na(Adm, N("Label9", 24, "[kt/rok]")),
    Na(Adm, N("Label10", 24, "[kt/rok]")),
    Na(Adm, N("Label11", 24, "[kt/rok]")),
    Na(Adm, N("GroupBox2", 190, "Statystyka dla wszystkich emitorów")),
    Na(Adm, N("GroupBox3", 191, "Statystyka dla wybranych emitorów")),
    Na(Adm, N("GroupBox4", 192, "Statystyka dla wyświetlonych emitorów")),
    Na(Adm, N("Label6", 193, "Suma emisji SO2:")),
    Na(Adm, N("Label12", 193, "Suma emisji SO2:")),
    Na(Adm, N("Label15", 193, "Suma emisji SO2:")),
    Na(Adm, N("Label7", 194, "Suma emisji NOx:")),
    Na(Adm, N("Label13", 194, "Suma emisji NOx:")),
    Na(Adm, N("Label16", 194, "Suma emisji NOx:")),
    Na(Adm, N("Label8", 195, "Suma emisji NH3:")),
    Na(Adm, N("Label14", 195, "Suma emisji NH3:")),
    Na(Adm, N("Label17", 195, "Suma emisji NH3:")),
    Na(Adm, Kolumna("ListViewAdm", 0, 196, "Oblicz")),
    Na(Adm, Kolumna("ListViewAdm", 1, 197, "Gmina")),
    Na(Adm, Kolumna("ListViewAdm", 2, 198, "ID_emis")),
    Na(Adm, Kolumna("ListViewAdm", 3, 199, "X")),
    Na(Adm, Kolumna("ListViewAdm", 4, 200, "Y")),
    Na(Adm, Kolumna("ListViewAdm", 5, 201, "SO2")),
    Na(Adm, Kolumna("ListViewAdm", 6, 202, "NOx")),
    Na(Adm, Kolumna("ListViewAdm", 7, 203, "NH3")),
    Na(Adm, N("SpeedButton2", 204, "Z&amknij")),
    Na(Adm, N("SpeedButton1", 205, "&Zatwierdź")),
    Na(Adm, N("SpeedButton5", 206, "Za&twierdź i zamknij okienko")),
    Na(Adm, H("sbSelectAll", 207, "Zaznacz wszystkie")),
    Na(Adm, H("sbSelectNone", 208, "Odznacz wszystkie")),
    Na(Adm, H("sbSelectInvert", 209, "Odwróć zaznaczenie")),
    Na(Adm, N("Label18", 210, "Wszystkie regiony emisyjne")),
    Na(Adm, N("Label19", 211, "Region emisyjny")),
    Na(Adm, N("GroupBoxZbiorcza", 500, "Zmiana zbiorcza")),
    Na(Adm, N("RadioMnoznik", 501, "mnożnik")),
    Na(Adm, N("RadioProcent", 502, "zmiana [%]")),
    Na(Adm, Pozycja("ComboBoxZakres", 0, 503, "wszystkie gminy")),
    Na(Adm, Pozycja("ComboBoxZakres", 1, 504, "gminy zaznaczone do obliczeń")),
    Na(Adm, Pozycja("ComboBoxZakres", 2, 505, "gminy na liście")),
    Na(Adm, N("ButtonZastosuj", 506, "Zastosuj")),
    Na(Adm, N("ButtonCofnij", 507, "Cofnij")),
    Na(Adm, N("LabelWojewodztwo", 508, "Województwo")),
    Na(Adm, N("LabelPowiat", 510, "Powiat")),
    Na(Adm, N("LabelNazwa", 512, "Nazwa gminy")),
    Na(Stat, N("SBKopiujTabele", 525, "Kopiuj tabelę")),
    Na(Stat, N("SBZapiszCsv", 526, "Zapisz CSV ...")),
    N("SpeedButtonMon", 218, "Pokaż dane ...."),
    H("SBShowStatAdm", 217),
});

constexpr auto tabelaScenariusz = std::to_array<TWpisTekstu>({
    N("LabelDataSce", 87, "Data utworzenia"),
    N("LabelAutorSce", 88, "Autor scenariusza"),
    N("LabelOpis", 89, "Opis"),
    N("Label4", 90, "Nazwa scenariusza"),
    N("Label6", 91, "Scenariusz"),
    N("SpeedButton1", 166, "&Zatwierdź"),
    N("SpeedButton2", 92, "&Anuluj"),
    N("CheckBoxWczytajLegende", 156, "Wczytaj własną legendę z pliku"),
    N("sbUsunScenariusz", 157, "&Usuń scenariusz"),
    N("LabelObjasnienie", 524, "Pogrubione: scenariusz oficjalny (nie można go usunąć)."),
});

constexpr auto tabelaSearchDB = std::to_array<TWpisTekstu>({
    Okno(93, "Filtrowanie bazy"),
    N("Label2", 94, "Wybierz rekordy w bazie, które spełniają warunek:"),
    N("Label3", 95, "Pole"),
    N("Label4", 96, "jest"),
    N("RadioButton1", 97, "I"),
    N("RadioButton2", 98, "LUB"),
    N("BitBtn3", 99, "&Wyłącz filtr"),
    N("BitBtn2", 92, "Anuluj"),
});

constexpr auto tabelaWybSce = std::to_array<TWpisTekstu>({
    Okno(100, "Opis scenariusza"),
    N("Label1", 87, "Data utworzenia"),
    N("Label2", 88, "Autor scenariusza"),
    N("Label3", 89, "Opis"),
    N("Label4", 90, "Nazwa scenariusza"),
});

constexpr auto tabelaModKolor = std::to_array<TWpisTekstu>({
    Okno(69, "Modyfikacja legendy"),
    Dopisek(N("Label1", 102, "Tytuł 1"), " 1"),
    Dopisek(N("Label4", 102, "Tytuł 2"), " 2"),
    N("Label2", 103, "Liczba zakresów"),
    Naglowek("StringGrid1", 1, 49),
    Naglowek("StringGrid1", 2, 89),
    N("BitBtn2", 92, "Anuluj"),
    N("Label3", 101, "Dane poza zakresem"),
});

constexpr auto tabelaCalcDB = std::to_array<TWpisTekstu>({
    Okno(107, "Przeliczanie wartości"),
    N("Label2", 108, "Przelicz wybrane pole "),
    N("Label3", 95, "Pole"),
    N("BitBtn2", 92, "Anuluj"),
});

constexpr auto tabelaLogo = std::to_array<TWpisTekstu>({
    N("Label1", 117, "Label1"),
    N("Label2", 118, "Label2"),
    N("Label3", 119, "Label3"),
    N("Label4", 120, "Label4"),
    N("Label5", 121, "Label5"),
    N("Label6", 123, "Label6"),
    N("Label7", 124, "Label7"),
    Stale("Label8", "", "Label8"),
    N("Label9", 125, "Label9"),
    N("Label10", 126, "Label10"),
    N("Label11", 127, "Label11"),
    N("LabelVersion1", 837, "version"),
    N("LabelVersion2", 837, "version"),
});

}  // namespace

std::span<const TWpisTekstu> TabelaTekstow(TProceduraTekstow procedura) {
  switch (procedura) {
    case TProceduraTekstow::Form1: return tabelaForm1;
    case TProceduraTekstow::Quadro: return tabelaQuadro;
    case TProceduraTekstow::Scenariusz: return tabelaScenariusz;
    case TProceduraTekstow::SearchDB: return tabelaSearchDB;
    case TProceduraTekstow::WybSce: return tabelaWybSce;
    case TProceduraTekstow::ModKolor: return tabelaModKolor;
    case TProceduraTekstow::CalcDB: return tabelaCalcDB;
    case TProceduraTekstow::Logo: return tabelaLogo;
  }
  return {};
}

std::string TekstWpisu(const TWpisTekstu& wpis) {
  if (wpis.tekst == 0) return std::string(wpis.stale);
  std::string s = Tekst(wpis.tekst);
  s += wpis.dopisek;
  return s;
}

}  // namespace tervo
