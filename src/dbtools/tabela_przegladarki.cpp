#include "dbtools/tabela_przegladarki.h"

namespace tervo {

void TTabelaPrzegladarki::Otworz(const std::filesystem::path& plik, bool edytowalna, const std::string& filtr) {
  TBazaRobocza baza;
  baza.Plik = plik;
  Otworz(baza, edytowalna, filtr);
}

void TTabelaPrzegladarki::Otworz(const TBazaRobocza& baza, bool edytowalna, const std::string& filtr) {
  Zamknij();
  tabela_.emplace(DbfTable::open(baza.Plik, edytowalna ? DbfTable::Mode::ReadWrite : DbfTable::Mode::ReadOnly));
  tabela_->setNameInMessages(baza.Nazwa);
  edytowalna_ = edytowalna;
  iloscRekordow_ = tabela_->recordCount();
  rekordy_.resize(size_t(iloscRekordow_));
  for (int r = 1; r <= iloscRekordow_; ++r) rekordy_[size_t(r - 1)] = r;
  UstawFiltr(filtr);
}

void TTabelaPrzegladarki::Zamknij() {
  if (tabela_) tabela_->close();
  tabela_.reset();
  filtr_.clear();
  rekordy_.clear();
  iloscRekordow_ = 0;
}

void TTabelaPrzegladarki::UstawFiltr(const std::string& wyrazenie) {
  if (!tabela_) return;
  const DbfFilter f = DbfFilter::parse(wyrazenie, *tabela_);
  std::vector<int> wynik;
  wynik.reserve(size_t(tabela_->recordCount()));
  for (int r = 1; r <= tabela_->recordCount(); ++r)
    if (f.matches(*tabela_, r)) wynik.push_back(r);
  rekordy_ = std::move(wynik);
  filtr_ = wyrazenie;
}

std::string TTabelaPrzegladarki::IloscRecLabel() const {
  return std::to_string(rekordy_.size()) + " z " + std::to_string(iloscRekordow_);
}

void TTabelaPrzegladarki::Zapisz() {
  if (tabela_ && edytowalna_) tabela_->commit();
}

}  // namespace tervo
