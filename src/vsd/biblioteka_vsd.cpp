#include "vsd/biblioteka_vsd.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "vsd/teksty_vsd.h"

namespace tervo {

TBibliotekaVSD::TBibliotekaVSD(const std::string& nazwa) {
  const std::filesystem::path plik = dataPath(nazwa);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(plik, ec))
    throw Blad(TekstZ(TekstyVSD::BrakBiblioteki, {plik.string()}));
  // An absolute path, so that dlopen takes this file and no other of that name.
  const std::filesystem::path pelna = std::filesystem::absolute(plik, ec);
  uchwyt_ = ::dlopen(pelna.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!uchwyt_) {
    const char* powod = ::dlerror();
    throw Blad(TekstZ(TekstyVSD::BibliotekaNieWczytana, {plik.string(), powod ? powod : ""}));
  }
  ::dlerror();
  void* adres = ::dlsym(uchwyt_, VSD_NAZWA_FUNKCJI);
  if (!adres) {
    ::dlclose(uchwyt_);
    uchwyt_ = nullptr;
    throw Blad(TekstZ(TekstyVSD::BrakProcedury, {plik.string(), VSD_NAZWA_FUNKCJI}));
  }
  funkcja_ = reinterpret_cast<TFunkcjaVSD>(adres);
}

TBibliotekaVSD::~TBibliotekaVSD() {
  if (uchwyt_) ::dlclose(uchwyt_);
}

}  // namespace tervo
