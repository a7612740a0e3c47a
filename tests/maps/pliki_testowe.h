#pragma once
// Small MDL fixtures written by the tests themselves, in a private directory.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

#include "maps/mdl.h"

namespace tervo::test {

// A directory of its own under the system temporary directory, removed at the end.
class KatalogTymczasowy {
public:
  KatalogTymczasowy() {
    std::string wzor = (std::filesystem::temp_directory_path() / "tervo_maps_XXXXXX").string();
    std::vector<char> b(wzor.begin(), wzor.end());
    b.push_back('\0');
    if (!::mkdtemp(b.data())) throw std::runtime_error("mkdtemp");
    sciezka_ = b.data();
  }
  ~KatalogTymczasowy() {
    std::error_code ec;
    std::filesystem::remove_all(sciezka_, ec);
  }
  const std::filesystem::path& operator()() const { return sciezka_; }
  std::filesystem::path operator/(const std::string& nazwa) const { return sciezka_ / nazwa; }

private:
  std::filesystem::path sciezka_;
};

// Raw little-endian doubles, exactly as given.
inline void zapiszLiczby(const std::filesystem::path& plik, const std::vector<double>& liczby) {
  std::ofstream f(plik, std::ios::binary | std::ios::trunc);
  for (double v : liczby) {
    unsigned char b[8];
    std::memcpy(b, &v, 8);  // the test hosts are little-endian
    f.write(reinterpret_cast<const char*>(b), 8);
  }
}

inline std::vector<double> naglowek(double typ, double ile, double xmin = 0, double ymin = 0, double xmax = 1,
                                    double ymax = 1) {
  return {100.0, typ, xmin, ymin, xmax, ymax, ile, 0.0, 0.0, 0.0};
}

inline void dopisz(std::vector<double>& v, std::initializer_list<TPunkt> punkty) {
  for (const auto& p : punkty) {
    v.push_back(p.X);
    v.push_back(p.Y);
  }
}

inline std::vector<TPunkt> punktyObiektu(const TMapa& m, int i) {
  auto s = m.Punkty(i);
  return {s.begin(), s.end()};
}

}  // namespace tervo::test
