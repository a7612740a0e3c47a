#pragma once
// Progress of long operations. core reports through this interface; the
// desktop program installs one that drives the status panel and lets pending
// events run; without one, the calls do nothing.
namespace tervo {

class Postep {
public:
  virtual ~Postep() = default;
  virtual void StartObliczen() = 0;
  virtual void KrokObliczen() = 0;
  virtual void KoniecObliczen() = 0;
  // n ticks in a row, for a loop that is given n records at once.
  virtual void KrokiObliczen(long long n) {
    for (long long i = 0; i < n; ++i) KrokObliczen();
  }
};

// nullptr restores the silent default. Not owned.
void UstawPostep(Postep* postep);

void StartObliczen();
void KrokObliczen();
void KoniecObliczen();
void KrokiObliczen(long long n);

// Brackets a scope with StartObliczen/KoniecObliczen, so the indicator is
// ended also when the operation fails half-way.
class Obliczenia {
public:
  Obliczenia() { StartObliczen(); }
  ~Obliczenia() { KoniecObliczen(); }
  Obliczenia(const Obliczenia&) = delete;
  Obliczenia& operator=(const Obliczenia&) = delete;
};

}  // namespace tervo
