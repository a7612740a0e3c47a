#pragma once
// The table of an imported map: the source's fields and values, collected
// feature by feature, written as a dBase table in the program's code page
// (Windows-1250) whatever encoding the source declares.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "maps/zrodlo_wektorowe.h"
#include "platform/dbf_table.h"

namespace tervo {

class TTabelaImportu {
public:
  // `pola` of the source; `utf8`: its texts are UTF-8 (OGR recoded them).
  // Texts of a source that declares no encoding are taken as UTF-8 when
  // every one of them is well-formed UTF-8, else as Windows-1250.
  TTabelaImportu(const std::vector<TPoleZrodla>& pola, bool utf8);

  void Dodaj(const TObiektZrodla& o);  // the next record
  int Rekordy() const { return rekordy_; }

  // The whole table file. Field names become dBase names (letters, digits,
  // "_", at most 10, unique; Polish letters without their marks); widths fit
  // every value (texts at most 254 bytes, longer ones are cut); a source
  // without fields gets the field ID with the object number. What was
  // changed on the way is added to `uwagi`, one Polish sentence each. The
  // table is built as a working table of the program; a failure names
  // `cel`, the table it is meant for, not the working table.
  std::string Bajty(const std::filesystem::path& cel, std::vector<std::string>& uwagi) const;

private:
  struct Kolumna {
    TPoleZrodla pole;
    std::vector<char> puste;
    std::vector<long long> calkowite;
    std::vector<double> rzeczywiste;
    std::string teksty;             // the texts one after another
    std::vector<uint32_t> konce;    // end of each record's text in `teksty`
    std::string_view tekst(int r) const;  // of record r, from 0
  };
  // What was cut or left out on the way, for the remarks.
  struct TLiczniki {
    int obciete = 0, zastapione = 0, nieliczby = 0;
  };
  bool tekstyWUtf8(std::vector<std::string>& uwagi) const;
  FieldDef pole(const Kolumna& k, bool utf8, TLiczniki& liczniki) const;  // type and size, without the name
  void zapisz(DbfTable& t, bool utf8, TLiczniki& liczniki) const;

  std::vector<Kolumna> kolumny_;
  bool utf8_;
  int rekordy_ = 0;
};

// A field name as dBase holds it: "Powierzchnia_km2" -> "Powierzchn",
// "Łąka" -> "Laka", other characters as "_"; `zajete` (upper case) makes it
// unique by a number at its end ("NAZWA_2").
std::string NazwaPolaDbf(const std::string& nazwa, std::vector<std::string>& zajete);

}  // namespace tervo
