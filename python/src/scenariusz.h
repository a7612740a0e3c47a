#pragma once
// The scenario of a script: the scenario opened once (what its emitters and
// municipalities show) and the emission edits made on it, which every
// calculation replays on a document of its own.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dokument.h"

namespace tervo::skrypt {

// The emission totals of a document per emitter: the European ones as
// entered ("Polska", EU 4, being the Polish total) and the Polish ones, which
// the chain sums as S and N mass, as SO2, NOx, NH3 again.
struct TEmitory {
  std::vector<std::string> obszar, nazwa;  // "EU" / "PL"
  std::vector<int> emitor;
  std::array<std::vector<double>, 3> emisja;
};
TEmitory Emitory(const TQuadroDoc& doc);

// The municipalities of a municipality scenario as the emission editor
// lists them, with the factors of scaling on each (1 without).
struct TGminy {
  std::vector<int32_t> id, powiat, wojewodztwo, komorka, emitor;
  std::vector<std::string> nazwa;
  std::array<std::vector<int32_t>, 3> emisja;
  std::array<std::vector<double>, 3> czynnik;
  std::vector<bool> oblicz;
};

class TScenariusz {
public:
  // With the lock held: opens the scenario.
  TScenariusz(std::string nazwa, std::filesystem::path katalog, Ostrzezenia& ostrzezenia);

  const std::string& Nazwa() const { return nazwa_; }
  const std::filesystem::path& Katalog() const { return katalog_; }
  bool Gminny() const;
  const TRecSce& Naglowek() const { return zywy_->doc->ScenariuszOkna; }
  const std::vector<TEdycja>& Edycje() const { return edycje_; }

  // The edits, each with the lock held and the scenario's directory active.
  // Rows or municipalities that the scenario does not have throw
  // std::invalid_argument naming the argument; nothing is changed then.
  void Skaluj(std::vector<TZmianaWariantu> zmiany);
  void UstawEmisje(const std::vector<int32_t>& id, std::array<std::vector<std::optional<int32_t>>, 3> wartosci);
  void Zaznacz(const std::vector<int32_t>& id, bool znak);
  void ZaznaczWszystkie();

  // The state after the edits (the lock held, the directory active).
  TEmitory EmitoryTeraz();
  TGminy Gminy() const;

private:
  std::string nazwa_;
  std::filesystem::path katalog_;
  std::unique_ptr<TDokument> zywy_;
  std::vector<TEdycja> edycje_;
  bool czeka_ = false;  // values or marks changed since the last recalculation

  void wymagajGmin(const char* argument) const;
  std::vector<size_t> pozycjeGmin(const std::vector<int32_t>& id, const char* argument) const;
  void dodaj(TEdycja e);
};

}  // namespace tervo::skrypt
