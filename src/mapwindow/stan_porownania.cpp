#include "mapwindow/stan_porownania.h"

#include "mapwindow/quadro_doc.h"

namespace tervo {

void TStanPorownania::porownaj() {
  // The maps point into the comparison: they go before it is replaced.
  mapy_.Ustaw(nullptr, nullptr);
  porownanie_.reset();
  porownanie_ = std::make_unique<TPorownanie>(*a_, *b_);
  mapy_.Ustaw(porownanie_.get(), a_);
}

void TStanPorownania::PorownajZ(TQuadroDoc& a, const TQuadroDoc& b) {
  SprawdzZgodnosc(a, b);
  Wylacz();
  a_ = &a;
  b_ = &b;
  odniesienie_ = TOdniesienie::Dokument;
  porownaj();
}

void TStanPorownania::PorownajZeStanemWyjsciowym(TQuadroDoc& a) {
  std::unique_ptr<TQuadroDoc> s = StanWyjsciowy(a);
  Wylacz();
  a_ = &a;
  stanWyjsciowy_ = std::move(s);
  parametryStanu_ = ParametryObliczenCL();
  b_ = stanWyjsciowy_.get();
  odniesienie_ = TOdniesienie::StanWyjsciowy;
  porownaj();
}

void TStanPorownania::Wylacz() {
  mapy_.Ustaw(nullptr, nullptr);
  porownanie_.reset();
  stanWyjsciowy_.reset();
  a_ = nullptr;
  b_ = nullptr;
  odniesienie_ = TOdniesienie::Brak;
  Roznica = false;
}

bool TStanPorownania::DoDopasowania(bool ladunkiPrzeliczone) const {
  if (!stanWyjsciowy_) return false;
  return !UstawieniaJakW(*stanWyjsciowy_, *a_) ||
         (ladunkiPrzeliczone && stanWyjsciowy_->JestLadunek && !(parametryStanu_ == ParametryObliczenCL()));
}

void TStanPorownania::Dopasuj(bool ladunkiPrzeliczone) {
  if (!stanWyjsciowy_) return;
  try {
    mapy_.Ustaw(nullptr, nullptr);
    porownanie_.reset();
    DopasujUstawienia(*stanWyjsciowy_, *a_);
    // The scenario's critical loads were computed again, with the program's
    // parameters as they now are: the state as opened follows.
    if (ladunkiPrzeliczone) {
      if (stanWyjsciowy_->JestLadunek && !(parametryStanu_ == ParametryObliczenCL())) {
        stanWyjsciowy_->RecalcCL();
        stanWyjsciowy_->PodliczStatDep();
      }
      parametryStanu_ = ParametryObliczenCL();
    }
  } catch (...) {
    Wylacz();
    throw;
  }
}

void TStanPorownania::Odswiez() {
  if (odniesienie_ == TOdniesienie::Brak) return;
  try {
    porownaj();
  } catch (...) {
    Wylacz();
    throw;
  }
}

}  // namespace tervo
