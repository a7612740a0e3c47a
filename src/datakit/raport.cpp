#include "datakit/raport.h"

#include "platform/teksty.h"

namespace tervo::zestaw {

void TRaport::dodaj(TWaga w, std::string miejsce, std::string tresc, std::string klucz, long long ile) {
  std::lock_guard l(blokada_);
  if (!klucz.empty()) {
    const auto [it, nowy] = indeks_.try_emplace((w == TWaga::Blad ? "B|" : "U|") + klucz, z_.size());
    if (!nowy) {
      z_[it->second].ile += ile;
      return;
    }
  }
  z_.push_back({w, std::move(miejsce), std::move(tresc), ile, std::move(klucz)});
}

void TRaport::Dolacz(const TRaport& inny) {
  for (const TZgloszenie& z : inny.Zgloszenia()) dodaj(z.waga, z.miejsce, z.tresc, z.klucz, z.ile);
}

void TRaport::Blad(std::string miejsce, std::string tresc, std::string klucz) {
  dodaj(TWaga::Blad, std::move(miejsce), std::move(tresc), std::move(klucz));
}

void TRaport::Uwaga(std::string miejsce, std::string tresc, std::string klucz) {
  dodaj(TWaga::Uwaga, std::move(miejsce), std::move(tresc), std::move(klucz));
}

int TRaport::Bledow() const {
  std::lock_guard l(blokada_);
  int n = 0;
  for (const auto& z : z_) n += z.waga == TWaga::Blad;
  return n;
}

int TRaport::Uwag() const {
  std::lock_guard l(blokada_);
  int n = 0;
  for (const auto& z : z_) n += z.waga == TWaga::Uwaga;
  return n;
}

std::vector<TZgloszenie> TRaport::Zgloszenia() const {
  std::lock_guard l(blokada_);
  return z_;
}

std::string TRaport::Tekst() const {
  std::string t;
  for (TWaga w : {TWaga::Blad, TWaga::Uwaga})
    for (const TZgloszenie& z : Zgloszenia()) {
      if (z.waga != w) continue;
      t += w == TWaga::Blad ? TekstLub(1450, "BŁĄD: ") : TekstLub(1451, "UWAGA: ");
      if (!z.miejsce.empty()) t += z.miejsce + ": ";
      t += z.tresc;
      if (z.ile > 1) t += TekstLub(1452, " (tak samo w %1 dalszych miejscach)", {std::to_string(z.ile - 1)});
      t += "\n";
    }
  return t;
}

}  // namespace tervo::zestaw
