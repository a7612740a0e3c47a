#pragma once
// The numbered texts of the results exports and the scenario report (650 to
// 699 of the language file), each with the design text the program shows
// without a language file; "%1".."%9" take the arguments in order.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tervo {

enum class TTekstRaportu : int {
  MenuEksportWynikow = 650,
  MenuRaport = 651,
  ZapiszMape = 652,
  ZapiszWidok = 653,
  TytulEksportu = 654,
  MapyWPanelach = 655,
  WszystkieMapy = 656,
  ZapisanoGeoPackage = 657,
  PozaZakresem = 658,
  SiatkaWektorowo = 659,
  SiatkaObrazem = 660,
  Stopka = 661,
  TworzenieRaportu = 662,
  ZapisanoRaport = 663,
  Raport = 664,
  SpisTresci = 665,
  Strona = 666,
  ZbiorDanych = 667,
  DataRaportu = 668,
  WersjaProgramu = 669,
  Ustawienia = 670,
  Emisje = 671,
  EmisjaPolski = 672,
  EmisjaEuropy = 673,
  MapyDepozycji = 674,
  MapyStezen = 675,
  LadunkiKrytyczne = 676,
  DepozycjaWgEmitorow = 677,
  Wojewodztwa = 678,
  MapyRoznic = 679,
  Porownanie = 680,
  Jednostka = 681,
  Wskaznik = 682,
  Odniesienie = 683,
  TytulRoznicy = 684,
  Region = 685,
  Udzial = 686,
  NazwyWskaznikow = 687,
  WykresDepozycjiJednostki = 688,
  WykresStezeniaJednostki = 689,
  FiltrSvg = 690,
  FiltrPdf = 691,
  FiltrGeoPackage = 692,
  BrakMap = 694,
  Przerwij = 695,
  ZapisanoMape = 696,
  Przekroczenia = 697,
  ZrzutEkranu = 698,
};

// The text with its arguments put in.
std::string TekstRaportu(TTekstRaportu t, std::initializer_list<std::string_view> argumenty = {});
// The parts of a text whose parts are separated by "|" (lists of names).
std::vector<std::string> CzesciTekstu(TTekstRaportu t);

}  // namespace tervo
