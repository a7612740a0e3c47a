#pragma once
// The table the browser shows (the main window's Table1): a working table
// held open with its filter, the record numbers that pass the filter, and
// the record count taken when it was opened.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf_filter.h"
#include "platform/dbf_table.h"
#include "scenarios/baza_robocza.h"

namespace tervo {

class TTabelaPrzegladarki {
public:
  // Opens the table (Table1AfterOpen): IloscRekordow := its record count,
  // then the filter `filtr` is applied. A filter the engine cannot parse
  // throws Blad; the table is then open without a filter.
  void Otworz(const std::filesystem::path& plik, bool edytowalna, const std::string& filtr = {});
  // A window's working table: its messages name it as baza.Nazwa does.
  void Otworz(const TBazaRobocza& baza, bool edytowalna, const std::string& filtr = {});
  void Zamknij();
  bool Otwarta() const { return tabela_.has_value(); }
  bool Edytowalna() const { return edytowalna_; }

  DbfTable& Tabela() { return *tabela_; }
  const DbfTable& Tabela() const { return *tabela_; }

  // Sets the filter (empty: none). An expression the engine cannot parse
  // throws Blad naming what is wrong, and the previous filter stays.
  void UstawFiltr(const std::string& wyrazenie);
  const std::string& Filtr() const { return filtr_; }
  // Records passing the filter, in order (record numbers from 1).
  const std::vector<int>& Rekordy() const { return rekordy_; }
  int IloscRekordow() const { return iloscRekordow_; }
  // LabelIloscRec: "<records passing the filter> z <IloscRekordow>".
  std::string IloscRecLabel() const;

  // Writes edits to the file (post).
  void Zapisz();

private:
  std::optional<DbfTable> tabela_;
  bool edytowalna_ = false;
  std::string filtr_;
  std::vector<int> rekordy_;
  int iloscRekordow_ = 0;
};

}  // namespace tervo
