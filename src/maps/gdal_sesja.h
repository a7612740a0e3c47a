#pragma once
// GDAL/OGR for the whole program, in one place: the drivers are registered
// once, and GDAL's messages are caught on the calling thread while a
// TKomunikatyGdal lives, so that a failure is told in Polish and GDAL's own
// (English) text appears only as a line of details. Nothing outside the
// readers and writers built on GDAL sees its headers.
#include <string>

namespace tervo {

// Registers every GDAL driver once (safe from any thread) and silences
// GDAL's messages outside a TKomunikatyGdal.
void InicjujGdal();

// Collects the messages GDAL reports on this thread during its lifetime (a
// scope: the newest instance of the thread receives them).
class TKomunikatyGdal {
public:
  TKomunikatyGdal();  // calls InicjujGdal()
  ~TKomunikatyGdal();
  TKomunikatyGdal(const TKomunikatyGdal&) = delete;
  TKomunikatyGdal& operator=(const TKomunikatyGdal&) = delete;

  // A failure (CE_Failure or CE_Fatal) was reported since the start or Wyczysc().
  bool JestBlad() const { return blad_; }
  // GDAL's messages since then, failures first, joined by "; ".
  std::string Tekst() const;
  void Wyczysc();

  // Throws tervo::Blad: `komunikat` (Polish, whole) followed by the details
  // line of GDAL's text when there is one.
  [[noreturn]] void Zglos(const std::string& komunikat) const;

  void dodaj(bool blad, const char* tekst);  // for the handler

private:
  bool blad_ = false;
  std::string bledy_, ostrzezenia_;
};

// The line added under a Polish message for GDAL's own text: "" for an empty text.
std::string LiniaSzczegolowGdal(const std::string& tekstGdal);

}  // namespace tervo
