#pragma once
// The numbered interface texts of scenario comparisons (600..649 of the
// language file), each with the design text it stands for when the language
// file has none.
#include <string>
#include <string_view>

namespace tervo {

namespace tekst {
inline constexpr int PorownajZ = 600, PodpowiedzPorownajZ = 601, Roznica = 602, PodpowiedzRoznicy = 603,
                     PodpowiedzDelty = 604, PodpowiedzDeltyProc = 605, Brak = 606, StanWyjsciowy = 607,
                     PorownanieScenariuszy = 608, TytulRoznicy = 609, BezZmian = 610, Przestaje = 611, StajeSie = 612,
                     NadalPrzekroczony = 613, NadalChroniony = 614, ZamknietoOdniesienie = 615,
                     PorownanieWylaczone = 616, BrakDanychPorownania = 617, Wartosc = 618, Odniesienie = 619,
                     Tabela = 620, ObliczeniaOdniesienia = 621, PierwszyWskaznik = 622, KolumnaJednostki = 637, Jednostki = 638,
                     PolskaIWojewodztwa = 639, PolskaWojewodztwaI = 640, Wykres = 641, KopiujTabele = 642,
                     ZapiszCsv = 643, Zamknij = 644, PierwszeJednostki = 645, BrakPorownania = 646,
                     OpisPorownania = 647, PrzejsciaPrzekroczen = 648, OknoZajete = 649;
}  // namespace tekst

// Text n of the comparison texts: the language file's, else its design text.
std::string TekstPorownania(int n);
// The same with "%1" and "%2" replaced by a1 and a2.
std::string TekstPorownania(int n, std::string_view a1, std::string_view a2 = {});

}  // namespace tervo
