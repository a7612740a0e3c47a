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
#include <vector>

#include "model/reference_data.h"
#include "model/stan_okna.h"

namespace tervo {

// One row of the list: the municipality it shows (the row map) and what the
// row shows, its check mark and its texts after the check box.
struct TWierszGminy {
  std::size_t Gmina = 0;
  bool Zaznaczony = false;
  std::array<std::string, 7> Teksty;  // Gmina, ID_emis, X, Y, SO2, NOx, NH3
};

// Sums of SO2, NOx, NH3: of every municipality, of the marked ones, and of
// the numbers the listed rows show.
struct TSumyEmisji {
  std::array<int64_t, 3> Wszystkie{}, Wybrane{}, Widoczne{};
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

  // The list filters: only municipalities with an emission, always the rest
  // of Poland, the emitter chosen (0 = all). The list follows them at the
  // next PokazListeEmitorow.
  bool TylkoEmisja = true;
  bool ZawszeResztaPL = true;
  int GridEmis = 0;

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

  // Puts `tekst` into text column `kolumna` (SO2, NOx or NH3) of the selected
  // row and recomputes the sums; then stores it as the municipality's value
  // when it is a whole number. Returns the message for a text that is not a
  // whole number of the field's range (the municipality keeps its value, the
  // row shows the text until the list is refilled); empty otherwise, also
  // when no row is selected (nothing changes then).
  std::string EdytujWartoscFloat(int kolumna, std::string_view tekst);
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
  static std::string NapisSumy(int64_t suma);

private:
  // The row of TabOfEmitor that describes the cell of municipality i; null
  // when the municipality or its cell is outside the table.
  const TRecEmitor* komorka(std::size_t i) const;

  TTabOfEmisGmin* emisja_ = nullptr;
  const TTabOfEmitor* emitory_ = nullptr;
  std::vector<std::string> pozycje_;
  std::vector<TWierszGminy> wiersze_;
  int wybrany_ = -1;
  int ileObliczanych_ = 0;
  TSumyEmisji sumy_;
};

}  // namespace tervo
