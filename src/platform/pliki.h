#pragma once
// Whole files written safely through the atomic writer (atomic_file.h): a
// failure leaves the previous target (or none) and no partial file. Failures
// throw tervo::Blad naming the file; the source of a copy must be a regular file.
#include <filesystem>
#include <string_view>

namespace tervo {

// Copies a file byte for byte.
void KopiujPlik(const std::filesystem::path& zrodlo, const std::filesystem::path& cel);
// The same for a working copy in the program's private temporary folder,
// which goes with the program: not flushed to the disk.
void KopiujPlikRoboczy(const std::filesystem::path& zrodlo, const std::filesystem::path& cel);

// Writes `tresc` as the whole content of `cel`.
void ZapiszPlik(const std::filesystem::path& cel, std::string_view tresc);

}  // namespace tervo
