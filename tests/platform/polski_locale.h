#pragma once
// Switches LC_NUMERIC to a Polish locale (decimal comma) for the life of the
// object, the way a Qt program under a Polish desktop runs. When the system has
// no such locale, one is built with localedef into a private directory.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "katalog_testowy.h"

namespace tervo::test {

class PolskiLocale {
public:
  PolskiLocale() : stary_(std::setlocale(LC_NUMERIC, nullptr)) { ok_ = ustaw(); }
  ~PolskiLocale() { std::setlocale(LC_NUMERIC, stary_.c_str()); }
  PolskiLocale(const PolskiLocale&) = delete;
  PolskiLocale& operator=(const PolskiLocale&) = delete;

  bool ok() const { return ok_; }

private:
  static bool przecinek() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

  static bool ustaw() {
    for (const char* l : {"pl_PL.UTF-8", "pl_PL.utf8", "pl_PL"})
      if (std::setlocale(LC_NUMERIC, l) && przecinek()) return true;
    static std::unique_ptr<KatalogTestowy> dir;
    if (!dir) {
      dir = std::make_unique<KatalogTestowy>();
      const std::string polecenie = "localedef -i pl_PL -f UTF-8 --no-archive '" + (dir->path() / "pl_PL.UTF-8").string() +
                                    "' >/dev/null 2>&1";
      if (std::system(polecenie.c_str()) != 0 && !std::filesystem::exists(dir->path() / "pl_PL.UTF-8" / "LC_NUMERIC"))
        return false;
      setenv("LOCPATH", dir->path().c_str(), 1);
    }
    return std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") && przecinek();
  }

  std::string stary_;
  bool ok_ = false;
};

}  // namespace tervo::test
