#include "mapwindow/ui/porownanie_okna.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "mapwindow/teksty_porownania.h"
#include "mapwindow/ui/okno_mapy.h"
#include "platform/error.h"
#include "shell/ui/komunikaty.h"

namespace tervo::ui {

namespace {

// Every window's comparison, so a window can tell those comparing with it.
std::vector<TPorownanieOkna*>& rejestr() {
  static std::vector<TPorownanieOkna*> r;
  return r;
}

std::string nazwaScenariusza(const TOknoMapy& o) { return o.MaDokument() ? o.Doc().ScenariuszOkna.NazwaScenariusza : ""; }

std::string zNumerem(const TOknoMapy& o) { return "[" + std::to_string(o.Doc().NrOkna) + "] " + nazwaScenariusza(o); }

}  // namespace

TPorownanieOkna::TPorownanieOkna(TOknoMapy& okno) : okno_(okno) { rejestr().push_back(this); }

TPorownanieOkna::~TPorownanieOkna() { std::erase(rejestr(), this); }

std::function<void(TPorownanieOkna&)>& TPorownanieOkna::PokazTabele() {
  static std::function<void(TPorownanieOkna&)> f;
  return f;
}

std::vector<TOknoMapy*> TPorownanieOkna::InneOkna() const {
  std::vector<TOknoMapy*> w;
  for (TPorownanieOkna* p : rejestr())
    if (p != this && p->okno_.MaDokument()) w.push_back(&p->okno_);
  std::sort(w.begin(), w.end(), [](const TOknoMapy* a, const TOknoMapy* b) { return a->Doc().NrOkna < b->Doc().NrOkna; });
  return w;
}

// ---------------------------------------------------------------- the choice of the reference

void TPorownanieOkna::ustawOdniesienie(TOknoMapy* inne) {
  QObject::disconnect(zamkniecie_);
  odniesienie_ = inne;
  if (!inne) return;
  // The reference window closing takes its document with it: the
  // comparison goes at once, the message when the closing is over.
  const std::string nazwa = NazwaOdniesienia();
  zamkniecie_ = QObject::connect(&inne->Widget(), &QObject::destroyed, this, [this, nazwa] {
    odniesienie_ = nullptr;
    wylaczZPowodem(TekstPorownania(tekst::ZamknietoOdniesienie, nazwa));
    odrysuj();
  });
}

void TPorownanieOkna::PorownajZOknem(TOknoMapy& inne) {
  if (!okno_.MaDokument() || !inne.MaDokument() || &inne == &okno_) return;
  if (inne.Zajety()) throw Blad(TekstPorownania(tekst::OknoZajete, zNumerem(inne)));
  stan_.PorownajZ(okno_.Doc(), inne.Doc());
  wybrano(&inne);
}

void TPorownanieOkna::PorownajZeStanemWyjsciowym() {
  if (!okno_.MaDokument()) return;
  stan_.PorownajZeStanemWyjsciowym(okno_.Doc());
  wybrano(nullptr);
}

void TPorownanieOkna::wybrano(TOknoMapy* inne) {
  ustawOdniesienie(inne);
  // A reference chosen shows the differences.
  stan_.Roznica = true;
  sladOkna_ = slad(okno_);
  if (inne) sladOdniesienia_ = slad(*inne);
  nieaktualne_ = false;
  okno_.Model().Odrysuj = true;
  zmiana();
}

void TPorownanieOkna::Wylacz() {
  stan_.Wylacz();
  ustawOdniesienie(nullptr);
  nieaktualne_ = false;
  okno_.Model().Odrysuj = true;
  zmiana();
}

void TPorownanieOkna::UstawRoznice(bool on) {
  stan_.Roznica = on && stan_.Jest();
  okno_.Model().Odrysuj = true;
}

void TPorownanieOkna::UstawTryb(TTrybRoznicy t) {
  stan_.Tryb = t;
  okno_.Model().Odrysuj = true;
}

void TPorownanieOkna::wylaczZPowodem(const std::string& powod) {
  Wylacz();
  // Shown once the handler or the closing that caused it is over.
  QMetaObject::invokeMethod(
      &okno_.Widget(), [w = QPointer<QWidget>(&okno_.Widget()), powod] {
        if (w) Ostrzezenie(QString::fromStdString(powod), w);
      },
      Qt::QueuedConnection);
}

void TPorownanieOkna::zmiana() {
  // A handler of this window tells at its end (PoObsludze), when the
  // comparison window can read it.
  if (okno_.Zajety())
    powiadom_ = true;
  else
    emit zmieniono();
}

void TPorownanieOkna::odrysuj() {
  if (okno_.Zajety())
    okno_.Model().Odrysuj = true;  // the handler under way repaints at its end
  else
    okno_.Wykonaj([this] { okno_.Model().Odrysuj = true; });
}

// ---------------------------------------------------------------- keeping it current

TPorownanieOkna::TSlad TPorownanieOkna::slad(const TOknoMapy& o) {
  TSlad s;
  if (!o.MaDokument()) return s;
  for (const TMapsObj& m : o.Doc().Mapy)
    for (int k = 1; k <= TMapsObj::IleWarstw; ++k) {
      const std::vector<double>* v = m.Wartosci(k);
      s.emplace_back(v ? static_cast<const void*>(v->data()) : nullptr, v ? v->size() : 0, m.NrMapy(k));
    }
  return s;
}

bool TPorownanieOkna::Aktualne() const {
  return stan_.Porownanie() && !nieaktualne_ && !(odniesienie_ && odniesienie_->Zajety());
}

const TPorownanie* TPorownanieOkna::Porownanie() const { return Aktualne() ? stan_.Porownanie() : nullptr; }

TMapyRoznic* TPorownanieOkna::Mapy() { return Aktualne() ? &stan_.Mapy() : nullptr; }

void TPorownanieOkna::odswiez() {
  // Neither document is read in the middle of a calculation: the one under
  // way computes the comparison when it ends.
  if (okno_.Zajety() || (odniesienie_ && odniesienie_->Zajety())) {
    nieaktualne_ = true;
    return;
  }
  try {
    stan_.Odswiez();
  } catch (const std::exception& e) {
    wylaczZPowodem(TekstPorownania(tekst::PorownanieWylaczone, e.what()));
    return;
  }
  nieaktualne_ = false;
  sladOkna_ = slad(okno_);
  if (odniesienie_) sladOdniesienia_ = slad(*odniesienie_);
  zmiana();
}

void TPorownanieOkna::dopasuj() {
  dopasowanieZaplanowane_ = false;
  const bool ladunki = ladunkiPrzeliczone_;
  ladunkiPrzeliczone_ = false;
  try {
    stan_.Dopasuj(ladunki);
  } catch (const std::exception& e) {
    wylaczZPowodem(TekstPorownania(tekst::PorownanieWylaczone, e.what()));
  }
  // The end of this handler computes the comparison (nieaktualne_ is set).
}

void TPorownanieOkna::PoObsludze(const std::bitset<34>& zmienione) {
  const bool przeliczone = zmienione.any();
  for (int m = 9; m <= 12; ++m) ladunkiPrzeliczone_ = ladunkiPrzeliczone_ || zmienione.test(size_t(m));
  if (stan_.Jest() && !dopasowanieZaplanowane_ &&
      (przeliczone || nieaktualne_ || slad(okno_) != sladOkna_ ||
       (odniesienie_ && slad(*odniesienie_) != sladOdniesienia_))) {
    if (stan_.DoDopasowania(ladunkiPrzeliczone_)) {
      // The state as opened takes the scenario's new settings, a calculation
      // the busy indicator lets events through: as a handler of the window,
      // which takes no other command meanwhile.
      nieaktualne_ = dopasowanieZaplanowane_ = true;
      QMetaObject::invokeMethod(this, [this] { okno_.Wykonaj([this] { dopasuj(); }); }, Qt::QueuedConnection);
    } else {
      ladunkiPrzeliczone_ = false;
      odswiez();
    }
    // This window's handler is ending: its repaint follows.
    if (PokazujeRoznice() || !stan_.Jest()) okno_.Model().Odrysuj = true;
  }
  for (TPorownanieOkna* p : rejestr())
    if (p != this && p->odniesienie_ == &okno_) p->odniesienieZmienione(przeliczone);
  if (powiadom_) {
    powiadom_ = false;
    emit zmieniono();
  }
}

void TPorownanieOkna::odniesienieZmienione(bool przeliczone) {
  if (!stan_.Jest() || (!przeliczone && !nieaktualne_ && slad(*odniesienie_) == sladOdniesienia_)) return;
  const bool pokazywane = PokazujeRoznice();
  odswiez();
  if (!nieaktualne_ && (pokazywane || PokazujeRoznice())) odrysuj();
}

// ---------------------------------------------------------------- names and captions

std::string TPorownanieOkna::NazwaOkna() const {
  if (odniesienie_ && nazwaScenariusza(*odniesienie_) == nazwaScenariusza(okno_)) return zNumerem(okno_);
  return nazwaScenariusza(okno_);
}

std::string TPorownanieOkna::NazwaOdniesienia() const {
  switch (stan_.Odniesienie()) {
    case TOdniesienie::Dokument:
      if (!odniesienie_) return {};
      return nazwaScenariusza(*odniesienie_) == nazwaScenariusza(okno_) ? zNumerem(*odniesienie_)
                                                                          : nazwaScenariusza(*odniesienie_);
    case TOdniesienie::StanWyjsciowy:
      return nazwaScenariusza(okno_) + " (" + TekstPorownania(tekst::StanWyjsciowy) + ")";
    case TOdniesienie::Brak: break;
  }
  return {};
}

std::string TPorownanieOkna::OpisRoznicy() const {
  return TekstPorownania(tekst::TytulRoznicy, NazwaOkna(), NazwaOdniesienia());
}

std::string TPorownanieOkna::TytulPanelu(int m, const std::string& tytul) const {
  const std::string tryb = MapaPrzejsc(m) ? TekstPorownania(tekst::PrzejsciaPrzekroczen)
                                          : stan_.Tryb == TTrybRoznicy::Procent ? "Δ%" : "Δ";
  return tytul + " — " + OpisRoznicy() + " (" + tryb + ")";
}

std::string TPorownanieOkna::OpisUstawien() const {
  if (!stan_.Jest()) return {};
  std::string t = " · " + OpisRoznicy();
  if (stan_.Roznica) t += stan_.Tryb == TTrybRoznicy::Procent ? " (Δ%)" : " (Δ)";
  return t;
}

}  // namespace tervo::ui
