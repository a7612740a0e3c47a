#pragma once
// The emission editor "Baza emisji" without its widgets: the list of
// municipalities with its filters, the marks for calculation, the three
// counts and nine sums, and the edits of one municipality's emissions. It
// works directly on the per-municipality emission array of a map window: a
// changed mark or value is in the array at once; the window recalculates only
// when the user confirms ("Zatwierdź").
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/reference_data.h"
#include "model/stan_okna.h"

namespace tervo {

// One row of the list: the municipality it shows (the row map) and what the
// row shows, its check mark and its texts after the check box (the emissions
// in their shortest form with "."; the window shows them with its decimal
// comma from Wartosci).
struct TWierszGminy {
  std::size_t Gmina = 0;
  bool Zaznaczony = false;
  std::array<std::string, 7> Teksty;  // Gmina, ID_emis, X, Y, SO2, NOx, NH3
  std::array<double, 3> Wartosci{};   // SO2, NOx, NH3
};

// The list's filters and order: only municipalities with an emission,
// always the rest of Poland, one emitter (0 all, else 1 + its number), one
// voivodeship and district (ID_WOJEW, ID_POWIATY; 0 all), a part of the name
// (without regard to case and Polish marks), and the sort column (-1 the
// array's order, 0 the mark, 1 + a text column), descending or not. Each map
// window keeps its own.
struct TFiltryEdytora {
  bool TylkoEmisja = true;
  bool ZawszeResztaPL = true;
  int GridEmis = 0;
  int Wojewodztwo = 0;
  int Powiat = 0;
  std::string Nazwa;
  int KolumnaSortu = -1;
  bool Malejaco = false;
};

// Which municipalities a bulk edit changes.
enum class ZakresEdycji { Wszystkie, Zaznaczone, Widoczne };

// A typed value checked against its field: the number, or why it is
// refused (not a number, negative), and whether it lies above the
// plausibility bound of its substance (the user is asked then).
struct TWartoscWpisana {
  enum Rodzaj { Dobra, NieLiczba, Ujemna } Stan = Dobra;
  double Wartosc = 0;
  bool PowyzejGranicy = false;
};

// Sums of SO2, NOx, NH3: of every municipality, of the marked ones, and of
// the listed rows.
struct TSumyEmisji {
  std::array<double, 3> Wszystkie{}, Wybrane{}, Widoczne{};
};

class TEdytorEmisji {
public:
  // Text columns of a row (counted after the check box).
  static constexpr int KolumnaGmina = 0, KolumnaSO2 = 4, KolumnaNOx = 5, KolumnaNH3 = 6;

  // The items of the emitter choice: "all" first, then emitter 0..10 by
  // name, from emitter 1 on with the EMEP cell of the first row of
  // `tabOfEmitor` that belongs to it. Item 0 is selected.
  void Init(const TTabOfEmitor& tabOfEmitor);
  const std::vector<std::string>& PozycjeGridEmis() const { return pozycje_; }

  // The list follows the filters at the next PokazListeEmitorow.
  TFiltryEdytora Filtry;

  // Takes the emission array of a window (entry i belongs to row i of
  // `tabOfEmitor`) and fills the list from it; both must outlive Zamknij.
  void Otworz(TTabOfEmisGmin& emisjaGmin, const TTabOfEmitor& tabOfEmitor);
  // Empties the row map and lets the array go.
  void Zamknij();
  bool Otwarty() const { return emisja_ != nullptr; }

  // Whether municipality i is listed under the current filters.
  bool isEmisjaCheck(std::size_t i) const;
  // Refills the list from the array; selects row 0 when there is one.
  void PokazListeEmitorow();
  // The check marks of the rows into the array; counts and sums.
  void PokazWybraneEmitory();
  void PokazStatystyki();

  // A text typed into the box of text column `kolumna` (SO2, NOx or NH3),
  // read with a comma or a point.
  TWartoscWpisana SprawdzWartosc(int kolumna, std::string_view tekst) const;
  // The typed text as the selected row's value of text column `kolumna`:
  // stored, with the sums, when SprawdzWartosc finds it good and not above
  // the bound (above it only `potwierdzona`, once the user said yes);
  // returns the check. Nothing without a selected row.
  TWartoscWpisana EdytujWartoscFloat(int kolumna, std::string_view tekst, bool potwierdzona = false);
  // Ten times the largest value of each substance when the editor opened
  // (at least 1 kt/yr): above it a typed value or a factor's result is asked
  // about.
  double GranicaWiarygodnosci(int substancja) const { return granica_[size_t(substancja)]; }

  // Bulk edit: every municipality of the scope gets each of its three values
  // times the substance's factor (factors checked: not negative); the rows
  // (the same rows, in their order) and the sums follow. Returns how many
  // municipalities changed. The values before are kept for Cofnij (one step).
  int EdytujZbiorczo(const std::array<double, 3>& czynniki, ZakresEdycji zakres);
  // Whether a bulk edit of these factors takes some value above its bound.
  bool ZbiorczaPowyzejGranicy(const std::array<double, 3>& czynniki, ZakresEdycji zakres) const;
  // The municipalities of a scope.
  int IleWZakresie(ZakresEdycji zakres) const;
  bool MoznaCofnac() const { return !cofniecie_.empty(); }
  // Puts back the values the last bulk edit changed.
  void Cofnij();
  // A percentage change as the factor it is (-50 % -> 0.5).
  static double CzynnikZProcentu(double procent) { return 1 + procent / 100; }

  // Sorts the list by list column `kolumna` (0 the mark, 1 + a text
  // column); the same column again reverses the order.
  void Sortuj(int kolumna);

  // Sets (or, with `odwroc`, inverts) the marks of the listed municipalities.
  void Select(bool wartosc, bool odwroc);
  // The check box of row `wiersz` set to `zaznaczony` by the user.
  void UstawZaznaczenie(int wiersz, bool zaznaczony);
  // The space key: the selected row's mark turned over.
  void PrzelaczWybrany();

  // The selected row, -1 for none.
  int Wybrany() const { return wybrany_; }
  void Wybierz(int wiersz);

  const std::vector<TWierszGminy>& Wiersze() const { return wiersze_; }
  bool MaWiersze() const { return !wiersze_.empty(); }
  int IleGmin() const;
  int IleObliczanych() const { return ileObliczanych_; }
  int IleWidocznych() const { return int(wiersze_.size()); }
  const TSumyEmisji& Sumy() const { return sumy_; }

  // A sum as its label shows it: the number, a blank and the emission unit.
  static std::string NapisSumy(double suma);

private:
  // The row of TabOfEmitor that describes the cell of municipality i; null
  // when the municipality or its cell is outside the table.
  const TRecEmitor* komorka(std::size_t i) const;

  TTabOfEmisGmin* emisja_ = nullptr;
  const TTabOfEmitor* emitory_ = nullptr;
  std::vector<std::string> pozycje_;
  bool wZakresie(std::size_t i, ZakresEdycji zakres) const;
  void OdswiezWartosciWierszy();
  void sortujWiersze();

  std::vector<TWierszGminy> wiersze_;
  std::vector<uint8_t> widoczna_;  // per municipality: listed
  std::array<double, 3> granica_{1, 1, 1};
  // The values a bulk edit changed: municipality, SO2, NOx, NH3 before.
  std::vector<std::pair<std::size_t, std::array<double, 3>>> cofniecie_;
  int wybrany_ = -1;
  int ileObliczanych_ = 0;
  TSumyEmisji sumy_;
};

}  // namespace tervo
