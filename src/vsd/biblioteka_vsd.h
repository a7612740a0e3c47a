#pragma once
// The VSD model library loaded at run time: "DATA\VSD.so" beside the data,
// its routine "vsd". Loaded for one run and unloaded after it.
#include <string>

#include "vsd/vsd_model.h"

namespace tervo {

class TBibliotekaVSD {
public:
  static constexpr const char* NazwaBibliotekiVSD = "DATA\\VSD.so";

  // Loads the library file of the data name `nazwa` and looks up the
  // routine. Throws tervo::Blad with a Polish message naming the real file
  // when it is missing, cannot be loaded or lacks the routine.
  explicit TBibliotekaVSD(const std::string& nazwa = NazwaBibliotekiVSD);
  ~TBibliotekaVSD();
  TBibliotekaVSD(const TBibliotekaVSD&) = delete;
  TBibliotekaVSD& operator=(const TBibliotekaVSD&) = delete;

  TFunkcjaVSD Funkcja() const { return funkcja_; }

private:
  void* uchwyt_ = nullptr;
  TFunkcjaVSD funkcja_ = nullptr;
};

}  // namespace tervo
