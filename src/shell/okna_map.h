#pragma once
// The registry of open map windows: 100 numbered slots (`OknaMap`), the
// count of open windows (`LicznikOkien`) and the lowest free number
// (`WolneOkno`). A window's number is its slot; it is shown in the caption
// as "[%d] " and names the window's working tables.
#include <array>
#include <string>
#include <string_view>

namespace tervo {

inline constexpr int MaksOkienMap = 100;

template <class T>
class TOknaMap {
public:
  // Lowest empty slot 1..100; 0 when all are taken.
  int WolneOkno() const {
    for (int nr = 1; nr <= MaksOkienMap; ++nr)
      if (sloty_[nr] == nullptr) return nr;
    return 0;
  }
  // Puts a window into slot nr. False (nothing changed) when nr is outside
  // 1..100, the slot is taken or okno is null.
  bool Zajmij(int nr, T* okno) {
    if (nr < 1 || nr > MaksOkienMap || okno == nullptr || sloty_[nr] != nullptr) return false;
    sloty_[nr] = okno;
    ++licznik_;
    return true;
  }
  // Empties slot nr; an empty or invalid slot is left alone.
  void Zwolnij(int nr) {
    if (nr < 1 || nr > MaksOkienMap || sloty_[nr] == nullptr) return;
    sloty_[nr] = nullptr;
    --licznik_;
  }
  T* operator[](int nr) const { return nr >= 1 && nr <= MaksOkienMap ? sloty_[nr] : nullptr; }
  // Slot of a window; 0 when it is not registered.
  int NrOkna(const T* okno) const {
    if (okno == nullptr) return 0;
    for (int nr = 1; nr <= MaksOkienMap; ++nr)
      if (sloty_[nr] == okno) return nr;
    return 0;
  }
  int LicznikOkien() const { return licznik_; }
  void Wyczysc() {
    sloty_.fill(nullptr);
    licznik_ = 0;
  }

private:
  std::array<T*, MaksOkienMap + 1> sloty_{};  // [0] unused
  int licznik_ = 0;
};

// The description as it goes into a caption: its first 100 characters (a
// line break pair counts two), each line break (CR LF, CR or LF) one blank,
// none at the end.
std::string OpisDoTytulu(std::string_view opis);
// "[nr] " + name + " - " + cleaned description; the name "[BRAK]" is shown
// as interface text 1.
std::string TytulOknaMapy(int nr, std::string_view nazwaScenariusza, std::string_view opis);

}  // namespace tervo
