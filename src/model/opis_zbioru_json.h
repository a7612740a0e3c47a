#pragma once
// The description of a data set in its JSON form, shared by the program's
// reader of DATA\dataset.json and the data kit, which writes it and adds its
// own sections to the same document.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "model/opis_zbioru.h"

namespace tervo {

// The document in `tekst`; a syntax error throws Blad naming the file, line and column.
nlohmann::ordered_json ParsujJson(std::string_view tekst, const std::filesystem::path& plik);
// The description's keys of a document (name, version, description, source,
// licence, coefficients); a key of the wrong kind throws Blad naming it.
TOpisZbioru OpisZJson(const nlohmann::ordered_json& j, const std::filesystem::path& plik);
// The same keys written into `j`, in that order.
void DopiszOpis(nlohmann::ordered_json& j, const TOpisZbioru& opis);

}  // namespace tervo
