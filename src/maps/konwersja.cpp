#include "maps/konwersja.h"

#include <cctype>
#include <system_error>

#include "maps/import_shp.h"
#include "maps/mapinfo.h"
#include "platform/error.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string rozszerzenie(const fs::path& p) {
  std::string e = p.extension().string();
  for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

std::string naWielkie(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string opisImportu(const TWynikImportu& w, const fs::path& mdl) {
  static const char* rodzaje[] = {"", "punktów", "", "linii", "", "wieloboków"};
  std::string t = "Zapisano mapę " + mdl.string() + ": " + std::to_string(w.obiekty) + " obiektów (" +
                  rodzaje[w.typ] + ")";
  if (w.puste > 0) t += ", w tym " + std::to_string(w.puste) + " bez punktów";
  if (w.tabela) t += "; tabela " + TabelaMapy(mdl).string();
  return t + ".";
}

}  // namespace

fs::path PlikObok(const fs::path& p, std::string_view ext) {
  const std::string wlasne = p.extension().string();
  bool male = !wlasne.empty();
  for (char c : wlasne)
    if (std::isupper(static_cast<unsigned char>(c))) male = false;
  fs::path r = p;
  r.replace_extension("." + (male ? std::string(ext) : naWielkie(ext)));
  return r;
}

fs::path IstniejacyPlikObok(const fs::path& p, std::string_view ext) {
  const std::string wielkie = naWielkie(ext);
  std::string mieszane(ext);
  if (!mieszane.empty()) mieszane[0] = char(std::toupper(static_cast<unsigned char>(mieszane[0])));
  for (const std::string& e : {std::string(ext), wielkie, mieszane}) {
    fs::path r = p;
    r.replace_extension("." + e);
    std::error_code ec;
    if (fs::is_regular_file(r, ec)) return r;
  }
  return {};
}

TKonwersja RodzajKonwersji(const fs::path& wejscie, const fs::path& wyjscie) {
  const std::string we = rozszerzenie(wejscie), wy = rozszerzenie(wyjscie);
  if (we == ".shp" && wy == ".mdl") return TKonwersja::ShapefileNaMDL;
  if (we == ".mif" && wy == ".mdl") return TKonwersja::MapInfoNaMDL;
  if (we == ".mdl" && wy == ".mif") return TKonwersja::MDLNaMapInfo;
  return TKonwersja::Nieznana;
}

std::string Konwertuj(const fs::path& wejscie, const fs::path& wyjscie) {
  switch (RodzajKonwersji(wejscie, wyjscie)) {
    case TKonwersja::ShapefileNaMDL: return opisImportu(ImportujShapefile(wejscie, wyjscie), wyjscie);
    case TKonwersja::MapInfoNaMDL: return opisImportu(ImportujMapInfo(wejscie, wyjscie), wyjscie);
    case TKonwersja::MDLNaMapInfo:
      EksportujMapInfo(wejscie, wyjscie);
      return "Zapisano " + wyjscie.string() + " i " + PlikObok(wyjscie, "mid").string() + ".";
    case TKonwersja::Nieznana: break;
  }
  throw Blad("Nie wiadomo, jak zamienić " + wejscie.string() + " na " + wyjscie.string() +
             ": dopuszczalne .shp lub .mif na .mdl oraz .mdl na .mif.");
}

}  // namespace tervo
