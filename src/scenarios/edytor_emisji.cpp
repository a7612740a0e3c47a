#include "scenarios/edytor_emisji.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/nazwa_do_porownania.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

// An interface text, or its design text when the language file has none.
std::string TekstLubDomyslny(int n, std::string_view domyslny) {
  const std::string& t = Tekst(n);
  return t.empty() ? std::string(domyslny) : t;
}

double& Pole(TEmisjaGminy& e, int s) { return s == 0 ? e.SO2 : s == 1 ? e.NOX : e.NH3; }
double Pole(const TEmisjaGminy& e, int s) { return s == 0 ? e.SO2 : s == 1 ? e.NOX : e.NH3; }

std::string TekstWartosci(double v) { return FormatFloat("", v); }

}  // namespace

void TEdytorEmisji::Init(const TTabOfEmitor& tab) {
  pozycje_.clear();
  pozycje_.push_back(TekstLubDomyslny(210, "Wszystkie regiony emisyjne"));
  const std::string region = TekstLubDomyslny(211, "Region emisyjny");
  for (int k = 0; k <= 10; ++k) {
    std::string p = region + " " + std::to_string(k) + " - " + NazwyEmitorowPL()[size_t(k)];
    if (k >= 1)
      for (const TRecEmitor& r : tab)
        if (r.ID_EMIS == k) {
          p += "  EMEP (" + std::to_string(r.EMEP_X) + ", " + std::to_string(r.EMEP_Y) + ")";
          break;
        }
    pozycje_.push_back(std::move(p));
  }
  Filtry.GridEmis = 0;
}

void TEdytorEmisji::Otworz(TTabOfEmisGmin& emisjaGmin, const TTabOfEmitor& tabOfEmitor) {
  emisja_ = &emisjaGmin;
  emitory_ = &tabOfEmitor;
  wiersze_.reserve(emisjaGmin.size());
  granica_ = {1, 1, 1};
  for (const TEmisjaGminy& e : emisjaGmin)
    for (int s = 0; s < 3; ++s) granica_[size_t(s)] = std::max(granica_[size_t(s)], 10 * Pole(e, s));
  cofniecie_.clear();
  PokazListeEmitorow();
}

void TEdytorEmisji::Zamknij() {
  wiersze_.clear();
  wiersze_.shrink_to_fit();
  wybrany_ = -1;
  cofniecie_.clear();
  emisja_ = nullptr;
  emitory_ = nullptr;
}

int TEdytorEmisji::IleGmin() const { return emisja_ ? int(emisja_->size()) : 0; }

const TRecEmitor* TEdytorEmisji::komorka(std::size_t i) const {
  if (emitory_ == nullptr || i >= emitory_->size()) return nullptr;
  const std::size_t k = (*emitory_)[i].ID_EMEP50;
  return k < emitory_->size() ? &(*emitory_)[k] : nullptr;
}

bool TEdytorEmisji::isEmisjaCheck(std::size_t i) const {
  if (emisja_ == nullptr || i >= emisja_->size()) return false;
  const TEmisjaGminy& e = (*emisja_)[i];
  // An emission is any value above 0 (a factor makes fractions of the
  // delivered whole kilotonnes; 0.5 kt is an emission too).
  const bool kandydat = !Filtry.TylkoEmisja || e.SO2 > 0 || e.NOX > 0 || e.NH3 > 0;
  if (Filtry.ZawszeResztaPL && i == 0) return true;
  if (!kandydat) return false;
  if (Filtry.GridEmis > 0) {
    const TRecEmitor* c = komorka(i);
    if (c == nullptr || int64_t(Filtry.GridEmis) != int64_t(c->ID_EMIS) + 1) return false;
  }
  const TRecEmitor* g = i < emitory_->size() ? &(*emitory_)[i] : nullptr;
  if (Filtry.Wojewodztwo > 0 && (g == nullptr || g->ID_WOJEW != Filtry.Wojewodztwo)) return false;
  if (Filtry.Powiat > 0 && (g == nullptr || g->ID_POWIATY != Filtry.Powiat)) return false;
  if (!Filtry.Nazwa.empty() &&
      (g == nullptr || NazwaDoPorownania(g->GMINA).find(NazwaDoPorownania(Filtry.Nazwa)) == std::string::npos))
    return false;
  return true;
}

void TEdytorEmisji::PokazListeEmitorow() {
  wiersze_.clear();
  wybrany_ = -1;
  if (emisja_ == nullptr) return;
  widoczna_.assign(emisja_->size(), 0);
  for (std::size_t i = 0; i < emisja_->size(); ++i) {
    if (!isEmisjaCheck(i)) continue;
    widoczna_[i] = 1;
    const TEmisjaGminy& e = (*emisja_)[i];
    TWierszGminy w;
    w.Gmina = i;
    w.Zaznaczony = e.Oblicz;
    if (i < emitory_->size()) w.Teksty[0] = (*emitory_)[i].GMINA;
    if (const TRecEmitor* c = komorka(i)) {
      w.Teksty[1] = std::to_string(c->ID_EMIS);
      w.Teksty[2] = std::to_string(c->EMEP_X);
      w.Teksty[3] = std::to_string(c->EMEP_Y);
    }
    for (int s = 0; s < 3; ++s) {
      w.Wartosci[size_t(s)] = Pole(e, s);
      w.Teksty[size_t(KolumnaSO2 + s)] = TekstWartosci(Pole(e, s));
    }
    wiersze_.push_back(std::move(w));
  }
  sortujWiersze();
  PokazWybraneEmitory();
  if (!wiersze_.empty()) wybrany_ = 0;
}

void TEdytorEmisji::sortujWiersze() {
  const int k = Filtry.KolumnaSortu;
  if (k < 0 || k > 7) return;
  // The key of a row in list column k: the mark, the name, or a number.
  auto klucz = [k](const TWierszGminy& w) -> std::pair<double, std::string> {
    if (k == 0) return {w.Zaznaczony ? 1.0 : 0.0, {}};
    if (k == 1) return {0.0, NazwaDoPorownania(w.Teksty[0])};
    if (k >= 1 + KolumnaSO2) return {w.Wartosci[size_t(k - 1 - KolumnaSO2)], {}};
    const auto v = parseDouble(w.Teksty[size_t(k - 1)]);
    return {v ? *v : -1.0, {}};
  };
  std::vector<std::pair<std::pair<double, std::string>, size_t>> klucze;
  klucze.reserve(wiersze_.size());
  for (size_t r = 0; r < wiersze_.size(); ++r) klucze.push_back({klucz(wiersze_[r]), r});
  std::stable_sort(klucze.begin(), klucze.end(), [this](const auto& a, const auto& b) {
    return Filtry.Malejaco ? b.first < a.first : a.first < b.first;
  });
  std::vector<TWierszGminy> w;
  w.reserve(wiersze_.size());
  for (const auto& kl : klucze) w.push_back(std::move(wiersze_[kl.second]));
  wiersze_ = std::move(w);
}

void TEdytorEmisji::Sortuj(int kolumna) {
  if (kolumna < 0 || kolumna > 7) return;
  Filtry.Malejaco = Filtry.KolumnaSortu == kolumna ? !Filtry.Malejaco : false;
  Filtry.KolumnaSortu = kolumna;
  const std::size_t wybrana = wybrany_ >= 0 ? wiersze_[size_t(wybrany_)].Gmina : std::size_t(-1);
  sortujWiersze();
  wybrany_ = wiersze_.empty() ? -1 : 0;
  for (size_t r = 0; r < wiersze_.size(); ++r)
    if (wiersze_[r].Gmina == wybrana) wybrany_ = int(r);
}

void TEdytorEmisji::PokazWybraneEmitory() {
  if (emisja_ == nullptr) return;
  for (const TWierszGminy& w : wiersze_) (*emisja_)[w.Gmina].Oblicz = w.Zaznaczony;
  ileObliczanych_ = 0;
  for (const TEmisjaGminy& e : *emisja_) ileObliczanych_ += e.Oblicz ? 1 : 0;
  PokazStatystyki();
}

void TEdytorEmisji::PokazStatystyki() {
  sumy_ = {};
  if (emisja_ == nullptr) return;
  for (const TEmisjaGminy& e : *emisja_)
    for (int s = 0; s < 3; ++s) {
      sumy_.Wszystkie[size_t(s)] += Pole(e, s);
      if (e.Oblicz) sumy_.Wybrane[size_t(s)] += Pole(e, s);
    }
  for (const TWierszGminy& w : wiersze_)
    for (int s = 0; s < 3; ++s) sumy_.Widoczne[size_t(s)] += w.Wartosci[size_t(s)];
}

TWartoscWpisana TEdytorEmisji::SprawdzWartosc(int kolumna, std::string_view tekst) const {
  TWartoscWpisana w;
  const auto v = parseTypedNumber(tekst);
  if (!v || !std::isfinite(*v)) {
    w.Stan = TWartoscWpisana::NieLiczba;
    return w;
  }
  w.Wartosc = *v == 0 ? 0.0 : *v;  // "-0" is 0
  if (w.Wartosc < 0) w.Stan = TWartoscWpisana::Ujemna;
  const int s = kolumna - KolumnaSO2;
  w.PowyzejGranicy = s >= 0 && s < 3 && w.Wartosc > granica_[size_t(s)];
  return w;
}

TWartoscWpisana TEdytorEmisji::EdytujWartoscFloat(int kolumna, std::string_view tekst, bool potwierdzona) {
  const TWartoscWpisana w = SprawdzWartosc(kolumna, tekst);
  if (emisja_ == nullptr || wybrany_ < 0 || kolumna < KolumnaSO2 || kolumna > KolumnaNH3 ||
      w.Stan != TWartoscWpisana::Dobra || (w.PowyzejGranicy && !potwierdzona))
    return w;
  const int s = kolumna - KolumnaSO2;
  TWierszGminy& r = wiersze_[size_t(wybrany_)];
  Pole((*emisja_)[r.Gmina], s) = w.Wartosc;
  r.Wartosci[size_t(s)] = w.Wartosc;
  r.Teksty[size_t(kolumna)] = TekstWartosci(w.Wartosc);
  PokazStatystyki();
  return w;
}

bool TEdytorEmisji::wZakresie(std::size_t i, ZakresEdycji zakres) const {
  switch (zakres) {
    case ZakresEdycji::Wszystkie: return true;
    case ZakresEdycji::Zaznaczone: return (*emisja_)[i].Oblicz;
    case ZakresEdycji::Widoczne: return i < widoczna_.size() && widoczna_[i];
  }
  return false;
}

int TEdytorEmisji::IleWZakresie(ZakresEdycji zakres) const {
  int n = 0;
  if (emisja_)
    for (std::size_t i = 0; i < emisja_->size(); ++i) n += wZakresie(i, zakres) ? 1 : 0;
  return n;
}

bool TEdytorEmisji::ZbiorczaPowyzejGranicy(const std::array<double, 3>& f, ZakresEdycji zakres) const {
  if (emisja_ == nullptr) return false;
  for (std::size_t i = 0; i < emisja_->size(); ++i)
    if (wZakresie(i, zakres))
      for (int s = 0; s < 3; ++s)
        if (Pole((*emisja_)[i], s) * f[size_t(s)] > granica_[size_t(s)]) return true;
  return false;
}

int TEdytorEmisji::EdytujZbiorczo(const std::array<double, 3>& f, ZakresEdycji zakres) {
  if (emisja_ == nullptr) return 0;
  for (double c : f)
    if (!(c >= 0) || !std::isfinite(c)) return 0;
  cofniecie_.clear();
  for (std::size_t i = 0; i < emisja_->size(); ++i) {
    if (!wZakresie(i, zakres)) continue;
    TEmisjaGminy& e = (*emisja_)[i];
    cofniecie_.push_back({i, {e.SO2, e.NOX, e.NH3}});
    for (int s = 0; s < 3; ++s) Pole(e, s) *= f[size_t(s)];
  }
  OdswiezWartosciWierszy();
  return int(cofniecie_.size());
}

// The rows stay (as after an edit of one value) and show the new values.
void TEdytorEmisji::OdswiezWartosciWierszy() {
  for (TWierszGminy& w : wiersze_)
    for (int s = 0; s < 3; ++s) {
      w.Wartosci[size_t(s)] = Pole((*emisja_)[w.Gmina], s);
      w.Teksty[size_t(KolumnaSO2 + s)] = TekstWartosci(w.Wartosci[size_t(s)]);
    }
  PokazStatystyki();
}

void TEdytorEmisji::Cofnij() {
  if (emisja_ == nullptr || cofniecie_.empty()) return;
  for (const auto& [i, v] : cofniecie_)
    for (int s = 0; s < 3; ++s) Pole((*emisja_)[i], s) = v[size_t(s)];
  cofniecie_.clear();
  OdswiezWartosciWierszy();
}

void TEdytorEmisji::Select(bool wartosc, bool odwroc) {
  if (emisja_ == nullptr) return;
  for (TWierszGminy& w : wiersze_) {
    TEmisjaGminy& e = (*emisja_)[w.Gmina];
    e.Oblicz = w.Zaznaczony;
    e.Oblicz = odwroc ? !e.Oblicz : wartosc;
    w.Zaznaczony = e.Oblicz;
  }
  PokazWybraneEmitory();
}

void TEdytorEmisji::UstawZaznaczenie(int wiersz, bool zaznaczony) {
  if (wiersz < 0 || wiersz >= int(wiersze_.size())) return;
  wiersze_[size_t(wiersz)].Zaznaczony = zaznaczony;
  PokazWybraneEmitory();
}

void TEdytorEmisji::PrzelaczWybrany() {
  if (wybrany_ < 0) return;
  UstawZaznaczenie(wybrany_, !wiersze_[size_t(wybrany_)].Zaznaczony);
}

void TEdytorEmisji::Wybierz(int wiersz) { wybrany_ = wiersz >= 0 && wiersz < int(wiersze_.size()) ? wiersz : -1; }

std::string TEdytorEmisji::NapisSumy(double suma) { return FormatFloat("", suma) + " " + TekstLubDomyslny(24, "[kt/rok]"); }

}  // namespace tervo
