#include "maps/pliki_obok.h"

#include <cctype>
#include <string>
#include <system_error>

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string naWielkie(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace

std::string RozszerzenieMalymi(const fs::path& p) {
  std::string e = p.extension().string();
  for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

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
  std::string mieszane(ext);
  if (!mieszane.empty()) mieszane[0] = char(std::toupper(static_cast<unsigned char>(mieszane[0])));
  for (const std::string& e : {std::string(ext), naWielkie(ext), mieszane}) {
    fs::path r = p;
    r.replace_extension("." + e);
    std::error_code ec;
    if (fs::is_regular_file(r, ec)) return r;
  }
  return {};
}

}  // namespace tervo
