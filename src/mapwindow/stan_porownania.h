#pragma once
// The comparison a map window shows, without widgets: its reference (none,
// another window's document, or the window's scenario as it was opened,
// "stan wyjściowy", kept here), the comparison of the two documents
// (TPorownanie), the difference maps made of it, and whether the panels show
// the differences and which (Δ or Δ%). The window computes it anew whenever
// either document has changed; it refuses a reference that does not match
// and, when a change makes the two stop matching, turns itself off naming
// why.
#include <memory>

#include "mapwindow/mapy_roznic.h"
#include "mapwindow/porownanie.h"
#include "model/parametry_cl.h"

namespace tervo {

class TQuadroDoc;

enum class TOdniesienie { Brak, Dokument, StanWyjsciowy };

class TStanPorownania {
public:
  TStanPorownania() = default;
  TStanPorownania(const TStanPorownania&) = delete;
  TStanPorownania& operator=(const TStanPorownania&) = delete;

  // The reference: document b (another window's; it must outlive the
  // comparison or be dropped with Wylacz first), or a's state as opened.
  // A reference that does not match is refused with the reason (Blad) and
  // the comparison stays as it was.
  void PorownajZ(TQuadroDoc& a, const TQuadroDoc& b);
  void PorownajZeStanemWyjsciowym(TQuadroDoc& a);
  // No reference: the panels show the values.
  void Wylacz();

  TOdniesienie Odniesienie() const { return odniesienie_; }
  // A reference is set (its comparison may be waiting to be computed).
  bool Jest() const { return odniesienie_ != TOdniesienie::Brak; }
  // The reference document (a window's, or the state as opened); nullptr without one.
  const TQuadroDoc* DokumentOdniesienia() const { return b_; }
  // The comparison as last computed; nullptr without one, and while the
  // state as opened takes new settings.
  const TPorownanie* Porownanie() const { return porownanie_.get(); }
  TMapyRoznic& Mapy() { return mapy_; }

  // After a or the reference changed. The state as opened first takes a's
  // settings and, when a's critical loads were computed again with other
  // parameters, computes its own again (Dopasuj; as long as a calculation,
  // DoDopasowania tells whether it is due); then the comparison and its
  // maps are made anew (Odswiez, no calculation). When the two no longer
  // match, or Dopasuj fails, the comparison is turned off and Blad says why.
  bool DoDopasowania(bool ladunkiPrzeliczone) const;
  void Dopasuj(bool ladunkiPrzeliczone);
  void Odswiez();

  // The panels show the differences ("Różnica"), in the map's unit or in per cent.
  bool Roznica = false;
  TTrybRoznicy Tryb = TTrybRoznicy::Delta;
  bool PokazujeRoznice() const { return Roznica && Jest(); }

private:
  void porownaj();

  TQuadroDoc* a_ = nullptr;
  const TQuadroDoc* b_ = nullptr;
  std::unique_ptr<TQuadroDoc> stanWyjsciowy_;
  TParametryCL parametryStanu_;  // the critical-load parameters the state as opened was computed with
  TOdniesienie odniesienie_ = TOdniesienie::Brak;
  std::unique_ptr<TPorownanie> porownanie_;
  TMapyRoznic mapy_;
};

}  // namespace tervo
