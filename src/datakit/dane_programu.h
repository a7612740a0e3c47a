#pragma once
// A data set as the program keeps it: DATA (dBase tables, MDL maps, lists,
// pictures, dataset.json) and the scenarios of SCE/PL under a program
// directory, read into a TZbior and written back.
#include <filesystem>

#include "datakit/raport.h"
#include "datakit/zbior.h"

namespace tervo::zestaw {

// Reads everything of `home`/DATA but the program files (VSD library,
// language files) and every scenario of `home`/SCE/PL. A file that cannot
// be read is an error of the report and is left out; the rest is read.
TZbior CzytajZainstalowany(const std::filesystem::path& home, TRaport& raport);
// The scenarios of `home`/SCE/PL alone, as CzytajZainstalowany reads them.
std::vector<TScenariuszDanych> CzytajScenariusze(const std::filesystem::path& home, TRaport& raport);

// Writes the set into the folder `data` (as a DATA folder) and its scenarios
// into `scePl` (when the set brings them): dBase tables in the described
// layouts, MDL maps, the files as they are, the description as
// dataset.json. Each file goes through the atomic writer and is on the disk
// when this returns. Throws Blad naming the file.
void ZapiszZainstalowany(const TZbior& zbior, const std::filesystem::path& data, const std::filesystem::path& scePl);

// The fields of a described table as the program writes it: the described
// columns the set has, in the described order, then the others.
std::vector<const TKolumnaDanych*> KolumnyDoZapisu(const TTabelaDanych& t);

}  // namespace tervo::zestaw
