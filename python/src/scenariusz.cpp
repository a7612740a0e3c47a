#include "scenariusz.h"

#include <stdexcept>
#include <unordered_map>

#include "mapwindow/baza_wariantow.h"
#include "model/deposition.h"
#include "model/reference_data.h"
#include "platform/error.h"
#include "scenarios/scenario_file.h"

namespace tervo::skrypt {

namespace fs = std::filesystem;

TEmitory Emitory(const TQuadroDoc& doc) {
  TEmitory e;
  constexpr double udzial[3] = {UdzialS, UdzialNOx, UdzialNH3};
  for (int obszar = 0; obszar < 2; ++obszar) {
    const TEmisjaEmitorow& em = obszar == 0 ? doc.EmisjaEU : doc.EmisjaPL;
    const auto& nazwy = obszar == 0 ? NazwyEmitorowEU() : NazwyEmitorowPL();
    for (int i = 0; i <= 10; ++i) {
      e.obszar.emplace_back(obszar == 0 ? "EU" : "PL");
      e.emitor.push_back(i);
      e.nazwa.push_back(nazwy[size_t(i)]);
      for (int s = 0; s < 3; ++s) {
        const double x = em[size_t(i)][size_t(s + 1)];
        e.emisja[size_t(s)].push_back(obszar == 0 ? x : x / udzial[s]);
      }
    }
  }
  return e;
}

TScenariusz::TScenariusz(std::string nazwa, fs::path katalog, Ostrzezenia& ostrzezenia)
    : nazwa_(std::move(nazwa)), katalog_(std::move(katalog)) {
  zywy_ = OtworzDokument(nazwa_, katalog_, ostrzezenia);
  for (auto& w : zywy_->doc->Ostrzezenia) ostrzezenia.push_back(std::move(w));
  zywy_->doc->Ostrzezenia.clear();
}

bool TScenariusz::Gminny() const { return CzyScenariuszGminny(zywy_->doc->ScenariuszOkna); }

void TScenariusz::dodaj(TEdycja e) {
  Zastosuj(*zywy_->doc, e);
  czeka_ = CzekaNaPrzeliczenie(e);
  edycje_.push_back(std::move(e));
}

void TScenariusz::Skaluj(std::vector<TZmianaWariantu> zmiany) {
  TEdycja e;
  e.rodzaj = TEdycja::Rodzaj::Skaluj;
  e.zmiany.nazwa = "scale";
  e.zmiany.zmiany = std::move(zmiany);
  try {
    CeleWariantow(*zywy_->doc).Sprawdz(e.zmiany, "target");
  } catch (const Blad& b) {
    throw std::invalid_argument(b.what());
  }
  dodaj(std::move(e));
}

void TScenariusz::wymagajGmin(const char* argument) const {
  if (!Gminny())
    throw std::invalid_argument(std::string(argument) + ": scenariusz " + nazwa_ +
                                " jest siatkowy; gminy mają tylko scenariusze gminne.");
}

std::vector<size_t> TScenariusz::pozycjeGmin(const std::vector<int32_t>& id, const char* argument) const {
  wymagajGmin(argument);
  const TTabOfEmisGmin& gminy = zywy_->doc->EmisjaGmin;
  std::unordered_map<int32_t, size_t> pozycja;
  for (size_t i = gminy.size(); i-- > 0;) pozycja[gminy[i].ID_GMINY] = i;
  std::vector<size_t> w;
  w.reserve(id.size());
  for (const int32_t g : id) {
    const auto it = pozycja.find(g);
    if (it == pozycja.end())
      throw std::invalid_argument(std::string(argument) + ": scenariusz " + nazwa_ + " nie ma gminy o ID_GMINY " +
                                  std::to_string(g) + ".");
    w.push_back(it->second);
  }
  return w;
}

void TScenariusz::UstawEmisje(const std::vector<int32_t>& id,
                              std::array<std::vector<std::optional<int32_t>>, 3> wartosci) {
  for (const auto& w : wartosci)
    if (w.size() != id.size()) throw std::invalid_argument("emissions: każda gmina potrzebuje trzech wartości.");
  TEdycja e;
  e.rodzaj = TEdycja::Rodzaj::Ustaw;
  e.gminy = pozycjeGmin(id, "municipality");
  e.wartosci = std::move(wartosci);
  dodaj(std::move(e));
}

void TScenariusz::Zaznacz(const std::vector<int32_t>& id, bool znak) {
  TEdycja e;
  e.rodzaj = TEdycja::Rodzaj::Zaznacz;
  e.gminy = pozycjeGmin(id, "municipalities");
  e.znak = znak;
  dodaj(std::move(e));
}

void TScenariusz::ZaznaczWszystkie() {
  wymagajGmin("mark_all");
  TEdycja e;
  e.rodzaj = TEdycja::Rodzaj::ZaznaczWszystkie;
  dodaj(std::move(e));
}

TEmitory TScenariusz::EmitoryTeraz() {
  if (czeka_) {
    Przelicz(*zywy_->doc);
    czeka_ = false;
  }
  return Emitory(*zywy_->doc);
}

TGminy TScenariusz::Gminy() const {
  TGminy w;
  const TQuadroDoc& doc = *zywy_->doc;
  const TTabOfEmitor& em = Ref().TabOfEmitor;
  if (doc.EmisjaGmin.size() > em.size())
    throw Blad("Tabela " + std::string(PlikTabEmis) + " ma mniej rekordów niż scenariusz gmin.");
  const bool czynniki = doc.CzynnikiGmin.size() == doc.EmisjaGmin.size();
  for (size_t i = 0; i < doc.EmisjaGmin.size(); ++i) {
    const TEmisjaGminy& g = doc.EmisjaGmin[i];
    const TRecEmitor& r = em[i];
    w.id.push_back(g.ID_GMINY);
    w.nazwa.push_back(r.GMINA);
    w.powiat.push_back(r.ID_POWIATY);
    w.wojewodztwo.push_back(r.ID_WOJEW);
    w.komorka.push_back(r.ID_EMEP50);
    w.emitor.push_back(r.ID_EMEP50 < em.size() ? em[r.ID_EMEP50].ID_EMIS : NoDataInt);
    const int32_t e[3] = {g.SO2, g.NOX, g.NH3};
    for (size_t s = 0; s < 3; ++s) {
      w.emisja[s].push_back(e[s]);
      w.czynnik[s].push_back(czynniki ? doc.CzynnikiGmin[i][s] : 1.0);
    }
    w.oblicz.push_back(g.Oblicz);
  }
  return w;
}

}  // namespace tervo::skrypt
