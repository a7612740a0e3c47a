#include "vsd/biblioteka_vsd.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/data_path.h"
#include "platform/error.h"

namespace tervo {

TBibliotekaVSD::TBibliotekaVSD(const std::string& nazwa) {
  const std::filesystem::path plik = dataPath(nazwa);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(plik, ec))
    throw Blad("Nie znaleziono biblioteki modelu VSD: " + plik.string() + ".");
  // An absolute path, so that dlopen takes this file and no other of that name.
  const std::filesystem::path pelna = std::filesystem::absolute(plik, ec);
  uchwyt_ = ::dlopen(pelna.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!uchwyt_) {
    const char* powod = ::dlerror();
    throw Blad("Nie można wczytać biblioteki modelu VSD " + plik.string() + (powod ? std::string(" (") + powod + ")" : "") +
               ".");
  }
  ::dlerror();
  void* adres = ::dlsym(uchwyt_, VSD_NAZWA_FUNKCJI);
  if (!adres) {
    ::dlclose(uchwyt_);
    uchwyt_ = nullptr;
    throw Blad(std::string("Biblioteka modelu VSD ") + plik.string() + " nie zawiera procedury „" + VSD_NAZWA_FUNKCJI +
               "”.");
  }
  funkcja_ = reinterpret_cast<TFunkcjaVSD>(adres);
}

TBibliotekaVSD::~TBibliotekaVSD() {
  if (uchwyt_) ::dlclose(uchwyt_);
}

}  // namespace tervo
