#pragma once
// `KatalogTemp`: the program's private working directory. It is created on
// first use inside the system temporary directory (TMPDIR, else /tmp) with a
// unique name ("tervo-dal-roboczy-XXXXXX") and mode 0700, so two running
// programs never share working tables, and it is removed when the program
// ends. The program holds it locked while it runs: the working directories
// of programs that were killed are removed when the next one makes its own.
#include <filesystem>
#include <string>

namespace tervo {

// The directory with a trailing '/'. Throws tervo::Blad when it cannot be
// created.
const std::string& KatalogTemp();
std::filesystem::path KatalogTempPath();

// Working tables of map window nr: KatalogTemp + "~%d_EMIS.DBF" / "~%d_ROB.DBF".
std::string PlikEmisOkna(int nr);
std::string PlikRobOkna(int nr);

// Deletes every file of KatalogTemp whose name matches "~*.dbf" (case
// ignored), one by one; files that cannot be deleted are left. Returns the
// number deleted. Does nothing when the directory was never created.
int UsunTabliceRobocze();
// Removes the directory and everything in it (also run at program exit).
void UsunKatalogTemp();
// Removes a folder whole even while another thread still writes into it
// (the cleanup after a signal): emptied and removed again until it is gone,
// for at most a second.
void UsunKatalogDoSkutku(const std::filesystem::path& katalog);

}  // namespace tervo
