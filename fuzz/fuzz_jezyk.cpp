// The language file.
#include "plik_wejscia.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "shell/jezyki.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  static const bool katalog = [] {
    std::filesystem::create_directories(tervo::fuzz::KatalogWejscia() / "DATA");
    tervo::setRootDir(tervo::fuzz::KatalogWejscia());
    return true;
  }();
  (void)katalog;
  tervo::fuzz::ZapiszWejscie("DATA/language.lng", dane, n);
  try {
    for (const auto& w : tervo::WczytajJezyk("DATA\\language.lng")) tervo::fuzz::SprawdzKomunikat(w);
    for (int i = 0; i <= 1001; ++i) (void)tervo::Tekst(i);
  } catch (const tervo::Blad& b) {
    tervo::fuzz::SprawdzKomunikat(b.what());
  }
  return 0;
}
