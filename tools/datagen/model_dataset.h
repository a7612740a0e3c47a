#pragma once
// The whole data set: builds the geography from the source directory, writes
// the geography files and the model data into a private working directory
// under `out`, checks the result and only then moves it into place, file by
// file. A failed run leaves the previous set untouched; files of `out` that
// the generator does not make (user scenarios, libraries) are left alone.
// The output is the same, byte for byte, on every run.
#include <filesystem>

#include "verify_dataset.h"

namespace tervo::datagen {

RaportZbioru generujZbiorDanych(const std::filesystem::path& src, const std::filesystem::path& out);

}  // namespace tervo::datagen
