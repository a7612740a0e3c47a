#include "maps/gdal_sesja.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

#include "platform/error.h"
#include "platform/teksty.h"

namespace tervo {

namespace {

void CPL_STDCALL przechwyc(CPLErr rodzaj, CPLErrorNum, const char* tekst) {
  if (auto* k = static_cast<TKomunikatyGdal*>(CPLGetErrorHandlerUserData()))
    k->dodaj(rodzaj == CE_Failure || rodzaj == CE_Fatal, tekst);
}

void dopisz(std::string& do_, const char* tekst) {
  if (!tekst || !*tekst) return;
  if (do_.find(tekst) != std::string::npos) return;  // GDAL often repeats itself
  if (!do_.empty()) do_ += "; ";
  do_ += tekst;
}

}  // namespace

void InicjujGdal() {
  static std::once_flag raz;
  std::call_once(raz, [] {
    CPLSetErrorHandler(CPLQuietErrorHandler);
    GDALAllRegister();
  });
}

TKomunikatyGdal::TKomunikatyGdal() {
  InicjujGdal();
  CPLPushErrorHandlerEx(przechwyc, this);
}

TKomunikatyGdal::~TKomunikatyGdal() { CPLPopErrorHandler(); }

void TKomunikatyGdal::dodaj(bool blad, const char* tekst) {
  if (blad) {
    blad_ = true;
    dopisz(bledy_, tekst);
  } else {
    dopisz(ostrzezenia_, tekst);
  }
}

std::string TKomunikatyGdal::Tekst() const {
  if (bledy_.empty()) return ostrzezenia_;
  if (ostrzezenia_.empty()) return bledy_;
  return bledy_ + "; " + ostrzezenia_;
}

void TKomunikatyGdal::Wyczysc() {
  blad_ = false;
  bledy_.clear();
  ostrzezenia_.clear();
}

void TKomunikatyGdal::Zglos(const std::string& komunikat) const {
  throw Blad(komunikat + LiniaSzczegolowGdal(Tekst()));
}

std::string LiniaSzczegolowGdal(const std::string& tekstGdal) {
  return tekstGdal.empty() ? std::string() : "\n" + TekstLub(1208, "Szczegóły (GDAL): %1", {tekstGdal});
}

}  // namespace tervo
