#pragma once
// The rule of the busy indicator, apart from the widgets that show it: the
// label may move only after 100 ticks since it last moved (or since the
// start), and at most once per clock second.
#include <string>
#include <string_view>

namespace tervo {

class TLicznikObliczen {
public:
  static constexpr int Progi = 100;

  // StartObliczen: counter 0, remember the clock second.
  void Start(int sekunda) {
    licznik_ = 0;
    ostatniaSekunda_ = sekunda;
  }
  // KrokObliczen: true when the label is to move now (the counter is then
  // back at 0 and the second remembered). Below 100 ticks the clock is not
  // needed: pass any value.
  bool Krok(int sekunda) {
    if (licznik_ < Progi) {
      ++licznik_;
      return false;
    }
    if (sekunda == ostatniaSekunda_) return false;
    ostatniaSekunda_ = sekunda;
    licznik_ = 0;
    return true;
  }
  bool CzekaNaZegar() const { return licznik_ >= Progi; }
  // KoniecObliczen.
  void Koniec() { licznik_ = 0; }
  int Licznik() const { return licznik_; }

private:
  int licznik_ = 0;
  int ostatniaSekunda_ = 0;
};

// The text rotated by one character to the left: the first character (a
// whole UTF-8 sequence) moves to the end.
std::string ObrocTekst(std::string_view tekst);

}  // namespace tervo
