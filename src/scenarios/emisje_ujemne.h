#pragma once
// The one check of a scenario's emission table for negative emissions, run
// when a scenario opens (in the window, the batch and the Python module).
#include <filesystem>
#include <string>

namespace tervo {

// Refuses (Blad) a negative emission in an emission table, as the emission
// editor refuses one typed in: the message names the table by
// `nazwaWKomunikacie`, the first record and field, and how many there are.
// The no-data mark -1001001 is no emission and passes.
void SprawdzEmisje(const std::filesystem::path& tabela, const std::string& nazwaWKomunikacie);

}  // namespace tervo
