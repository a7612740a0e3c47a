#include "scenarios/edytor_emisji.h"

#include <limits>
#include <optional>

#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

// An interface text, or its design text when the language file has none.
std::string TekstLubDomyslny(int n, std::string_view domyslny) {
  const std::string& t = Tekst(n);
  return t.empty() ? std::string(domyslny) : t;
}

constexpr std::array<const char*, 3> NazwyPol = {"SO2", "NOx", "NH3"};

int32_t& Pole(TEmisjaGminy& e, int s) { return s == 0 ? e.SO2 : s == 1 ? e.NOX : e.NH3; }
int32_t Pole(const TEmisjaGminy& e, int s) { return s == 0 ? e.SO2 : s == 1 ? e.NOX : e.NH3; }

// A value the array can hold: a whole number within 32 bits.
std::optional<int32_t> WartoscCalkowita(std::string_view tekst) {
  const auto v = parseInt(tekst);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return int32_t(*v);
}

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
  GridEmis = 0;
}

void TEdytorEmisji::Otworz(TTabOfEmisGmin& emisjaGmin, const TTabOfEmitor& tabOfEmitor) {
  emisja_ = &emisjaGmin;
  emitory_ = &tabOfEmitor;
  wiersze_.reserve(emisjaGmin.size());
  PokazListeEmitorow();
}

void TEdytorEmisji::Zamknij() {
  wiersze_.clear();
  wiersze_.shrink_to_fit();
  wybrany_ = -1;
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
  const bool kandydat = !TylkoEmisja || e.SO2 >= 1 || e.NOX >= 1 || e.NH3 >= 1;
  if (ZawszeResztaPL && i == 0) return true;
  if (!kandydat) return false;
  if (GridEmis <= 0) return true;
  const TRecEmitor* c = komorka(i);
  return c != nullptr && int64_t(GridEmis) == int64_t(c->ID_EMIS) + 1;
}

void TEdytorEmisji::PokazListeEmitorow() {
  wiersze_.clear();
  wybrany_ = -1;
  if (emisja_ == nullptr) return;
  for (std::size_t i = 0; i < emisja_->size(); ++i) {
    if (!isEmisjaCheck(i)) continue;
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
    for (int s = 0; s < 3; ++s) w.Teksty[size_t(KolumnaSO2 + s)] = std::to_string(Pole(e, s));
    wiersze_.push_back(std::move(w));
  }
  PokazWybraneEmitory();
  if (!wiersze_.empty()) wybrany_ = 0;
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
  // The shown sums add what the rows show; a text typed into a row that the
  // array could not take adds nothing.
  for (const TWierszGminy& w : wiersze_)
    for (int s = 0; s < 3; ++s)
      if (const auto v = WartoscCalkowita(w.Teksty[size_t(KolumnaSO2 + s)])) sumy_.Widoczne[size_t(s)] += *v;
}

std::string TEdytorEmisji::EdytujWartoscFloat(int kolumna, std::string_view tekst) {
  if (emisja_ == nullptr || wybrany_ < 0 || kolumna < KolumnaSO2 || kolumna > KolumnaNH3) return {};
  TWierszGminy& w = wiersze_[size_t(wybrany_)];
  w.Teksty[size_t(kolumna)] = std::string(tekst);
  PokazStatystyki();
  const int s = kolumna - KolumnaSO2;
  const auto v = WartoscCalkowita(tekst);
  TEmisjaGminy& e = (*emisja_)[w.Gmina];
  if (!v)
    return "Wartość " + std::string(NazwyPol[size_t(s)]) + " „" + std::string(tekst) +
           "” nie jest liczbą całkowitą (od -2147483648 do 2147483647). „" +
           (w.Teksty[KolumnaGmina].empty() ? "gmina " + std::to_string(w.Gmina) : w.Teksty[KolumnaGmina]) +
           "” zachowuje wartość " + std::to_string(Pole(e, s)) + ".";
  Pole(e, s) = *v;
  PokazStatystyki();
  return {};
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

std::string TEdytorEmisji::NapisSumy(int64_t suma) { return std::to_string(suma) + " " + TekstLubDomyslny(24, "[kt/rok]"); }

}  // namespace tervo
