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
};

// nullptr restores the silent default. Not owned.
void UstawPostep(Postep* postep);

void StartObliczen();
void KrokObliczen();
void KoniecObliczen();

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
