#pragma once
// Data names keep their documented form ("DATA\EMEP_50.MDL", "SCE\PL\").
// dataPath turns one into a file under the program root: '\' becomes '/',
// and each component is matched without regard to case.
#include <filesystem>
#include <string>
#include <string_view>

namespace tervo {

// The executable's directory, unless TERVO_DAL_HOME names another;
// setRootDir overrides both (tests, the batch program's --home).
std::filesystem::path rootDir();
void setRootDir(const std::filesystem::path& dir);
// Sets the root from argv[0] / /proc/self/exe, then TERVO_DAL_HOME.
void initRootDir();

// The real file for a data name. Existing components are matched
// case-insensitively; components that do not exist are kept as written,
// so the result can also name a file about to be created.
std::filesystem::path dataPath(std::string_view dataName);
bool dataExists(std::string_view dataName);
// A data name as messages name it: the resolved full path of its file, the
// one form of path every message uses.
std::string nazwaPliku(std::string_view dataName);

// A data name read from the contents of a file must stay inside the program
// directory. The check is lexical (symbolic links inside the directory keep
// working): an absolute name, a drive ("C:") or a ".." component is refused.
// Returns what is wrong, in Polish, or an empty text when the name is fine.
std::string PowodNazwySpozaKatalogu(std::string_view dataName);

}  // namespace tervo
