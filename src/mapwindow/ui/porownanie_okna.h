#pragma once
// TPorownanieOkna: the comparison of a map window with its reference ("Porównaj
// z …"), the window's side of TStanPorownania. It holds the reference window
// safely: the window closing, or a change that makes the two stop matching,
// turns the comparison off with a message naming why. It computes the
// comparison anew at the end of every handler of either window that changed
// a document (an edit in the emission editor, the table browser, any
// setting), never while either is in the middle of a calculation (then it
// waits for that one to end), and tells the comparison window. The state as
// opened takes the window's new settings in a handler of the window queued
// for it, as it takes as long as a calculation.
//
// What the exports and other parts read: Porownanie() (the comparison of the
// two documents, nullptr when there is none to be read now), Tryb() and
// PokazujeRoznice() (the panels show Δ or Δ%), Mapy() (the difference maps
// drawn), the names and captions.
#include <QMetaObject>
#include <QObject>
#include <bitset>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "mapwindow/stan_porownania.h"

class QWidget;

namespace tervo::ui {

class TOknoMapy;

class TPorownanieOkna : public QObject {
  Q_OBJECT
public:
  explicit TPorownanieOkna(TOknoMapy& okno);
  ~TPorownanieOkna() override;

  TOknoMapy& Okno() const { return okno_; }
  // The other map windows with a scenario, by their numbers.
  std::vector<TOknoMapy*> InneOkna() const;

  // The choices of "Porównaj z …", run as handlers of the window: another
  // window (refused with the reason, Blad, when the two do not match or it
  // is calculating), the window's scenario as it was opened, none. A
  // reference chosen shows the differences.
  void PorownajZOknem(TOknoMapy& inne);
  void PorownajZeStanemWyjsciowym();
  void Wylacz();
  // "Różnica" and its mode.
  void UstawRoznice(bool on);
  void UstawTryb(TTrybRoznicy t);

  TOdniesienie Odniesienie() const { return stan_.Odniesienie(); }
  const TOknoMapy* OknoOdniesienia() const { return odniesienie_; }
  bool JestPorownanie() const { return stan_.Jest(); }
  bool Roznica() const { return stan_.Roznica; }
  TTrybRoznicy Tryb() const { return stan_.Tryb; }
  // The panels show differences; Aktualne(): they can be read now (the
  // reference is not calculating and nothing waits to be computed). Whether
  // this window is in the middle of a calculation its caller knows: code the
  // events run while it calculates (the read-out, the comparison window)
  // asks TOknoMapy::Zajety first.
  bool PokazujeRoznice() const { return stan_.PokazujeRoznice(); }
  bool Aktualne() const;
  // The comparison and its difference maps, when they can be read now; nullptr otherwise.
  const TPorownanie* Porownanie() const;
  TMapyRoznic* Mapy();

  // "GMINY_2010", and the reference: another window's scenario ("[2] GMINY_2000"
  // where both are the same scenario), or "GMINY_2010 (stan wyjściowy)".
  std::string NazwaOkna() const;
  std::string NazwaOdniesienia() const;
  // "Różnica: GMINY_2010 − GMINY_2000".
  std::string OpisRoznicy() const;
  // The caption of a panel showing map m with title `tytul` while the
  // differences are shown: "… — Różnica: A − B (Δ%)".
  std::string TytulPanelu(int m, const std::string& tytul) const;
  // The comparison for the status line under the legend ("" without one).
  std::string OpisUstawien() const;

  // At the end of every handler of the window, with the maps it recoloured:
  // the comparison computed anew when either document changed; the windows
  // comparing with this one are told.
  void PoObsludze(const std::bitset<34>& zmienione);

  // The comparison window ("Tabela"), set by the program; without it the
  // button stays disabled.
  static std::function<void(TPorownanieOkna&)>& PokazTabele();

signals:
  // The comparison was computed anew, changed its reference or went off.
  void zmieniono();

private:
  // The documents' layers as they stand (values and maps), to tell a change.
  using TSlad = std::vector<std::tuple<const void*, size_t, int>>;
  static TSlad slad(const TOknoMapy& o);
  void odswiez();
  void dopasuj();
  void odniesienieZmienione(bool przeliczone);
  void ustawOdniesienie(TOknoMapy* inne);
  void wybrano(TOknoMapy* inne);  // the comparison with the reference just chosen
  void wylaczZPowodem(const std::string& powod);
  void odrysuj();
  void zmiana();

  TOknoMapy& okno_;
  TStanPorownania stan_;
  TOknoMapy* odniesienie_ = nullptr;
  QMetaObject::Connection zamkniecie_;
  bool nieaktualne_ = false;
  bool powiadom_ = false;  // zmieniono() due at the end of the window's handler
  bool dopasowanieZaplanowane_ = false;  // the state as opened takes the settings next
  bool ladunkiPrzeliczone_ = false;      // the window computed its critical loads since

  TSlad sladOkna_, sladOdniesienia_;
};

}  // namespace tervo::ui
