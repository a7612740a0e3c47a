#pragma once
// The language file "DATA\language.lng": the numbered interface texts, kept
// as UTF-8 in data-src/language/language_pl.txt and delivered in Windows-1250
// with CR LF line ends.
#include <filesystem>
#include <string>

namespace tervo::datagen {

// The source file under the data-source directory.
std::filesystem::path plikJezykaZrodlowy(const std::filesystem::path& dataSrcDir);

// The delivered bytes of the file. A missing or unreadable source, or a
// character that Windows-1250 cannot hold, throws tervo::Blad naming the file.
std::string zbudujPlikJezyka(const std::filesystem::path& dataSrcDir);

void zapiszPlikJezyka(const std::filesystem::path& dataSrcDir, const std::filesystem::path& katalogData);

}  // namespace tervo::datagen
