#pragma once
// Vector sources written by the tests: shapefiles through shapelib, any
// other format by GDAL's own ogr2ogr (package gdal-bin), and the parts of
// the MDL objects they import into.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "maps/mdl.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo::test {

// One shape: its parts, each a list of points; no parts = a null shape.
using Ksztalt = std::vector<std::vector<TPunkt>>;

// A shapefile of `typ` (SHPT_*) with, when `zTabela`, the table ID, NAZWA
// written by the program's own dBase engine (Windows-1250, code-page mark).
inline void zapiszShapefile(const std::filesystem::path& shp, int typ, const std::vector<Ksztalt>& ksztalty,
                            bool zTabela = true) {
  SHPHandle h = SHPCreate(shp.c_str(), typ);
  ASSERT_NE(h, nullptr);
  for (const Ksztalt& k : ksztalty) {
    std::vector<int> starty;
    std::vector<double> x, y, z;
    for (const auto& czesc : k) {
      starty.push_back(int(x.size()));
      for (const auto& p : czesc) {
        x.push_back(p.X);
        y.push_back(p.Y);
        z.push_back(7.0);
      }
    }
    SHPObject* o = k.empty() ? SHPCreateObject(SHPT_NULL, -1, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr)
                             : SHPCreateObject(typ, -1, int(starty.size()), starty.data(), nullptr, int(x.size()),
                                               x.data(), y.data(), z.data(), nullptr);
    SHPWriteObject(h, -1, o);
    SHPDestroyObject(o);
  }
  SHPClose(h);
  if (zTabela) {
    std::filesystem::path dbf = shp;
    dbf.replace_extension(".dbf");
    DbfTable t = DbfTable::create(dbf, {FieldDef::integer("ID"), FieldDef::character("NAZWA", 20)});
    for (std::size_t i = 0; i < ksztalty.size(); ++i) {
      const int r = t.append();
      t.writeInt(r, 0, long(i + 1) * 10);
      t.writeString(r, 1, "Łódź \"" + std::to_string(i + 1) + "\"");
    }
    t.commit();
  }
}

inline std::string wczytaj(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void zapisz(const std::filesystem::path& p, const std::string& tresc) {
  std::ofstream(p, std::ios::binary) << tresc;
}

inline std::string cytat(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// ogr2ogr with its arguments (quiet); true when it succeeded.
inline bool ogr2ogr(const std::string& argumenty) {
  return std::system(("ogr2ogr -q " + argumenty + " 2>/dev/null").c_str()) == 0;
}

inline TMapa czytajMape(const std::filesystem::path& mdl) {
  TMapa m;
  CzytajPlikMDL(m, mdl);
  return m;
}

// The parts of object i: the runs of points between separators, empty runs left out.
inline Ksztalt czesci(const TMapa& m, int i) {
  Ksztalt k;
  std::vector<TPunkt> biezaca;
  for (const TPunkt& p : m.Punkty(i)) {
    if (p == SeparatorCzesci) {
      if (!biezaca.empty()) k.push_back(std::move(biezaca));
      biezaca.clear();
    } else {
      biezaca.push_back(p);
    }
  }
  if (!biezaca.empty()) k.push_back(std::move(biezaca));
  return k;
}

// Whether two objects of a map of type `typ` hold the same parts within
// `tolerancja`. Rings of polygons compare as closed cycles in any order,
// from any start, in either direction (formats close, rewind and reorder
// them); lines and points as they stand.
inline bool tenSamKsztalt(Ksztalt a, Ksztalt b, int typ, double tolerancja) {
  if (a.size() != b.size()) return false;
  auto mniejszy = [](const TPunkt& p, const TPunkt& q) { return p.X < q.X || (p.X == q.X && p.Y < q.Y); };
  if (typ == 5) {
    auto pierscien = [&](std::vector<TPunkt>& r) {
      if (r.size() > 1 && r.front() == r.back()) r.pop_back();
      std::rotate(r.begin(), std::min_element(r.begin(), r.end(), mniejszy), r.end());
      if (r.size() > 2 && mniejszy(r.back(), r[1])) std::reverse(r.begin() + 1, r.end());
    };
    auto porzadek = [&](const std::vector<TPunkt>& x, const std::vector<TPunkt>& y) {
      return !x.empty() && !y.empty() && mniejszy(x[0], y[0]);
    };
    for (Ksztalt* k : {&a, &b}) {
      for (auto& r : *k) pierscien(r);
      std::sort(k->begin(), k->end(), porzadek);
    }
  }
  for (std::size_t c = 0; c < a.size(); ++c) {
    if (a[c].size() != b[c].size()) return false;
    for (std::size_t i = 0; i < a[c].size(); ++i)
      if (std::fabs(a[c][i].X - b[c][i].X) > tolerancja || std::fabs(a[c][i].Y - b[c][i].Y) > tolerancja) return false;
  }
  return true;
}

inline std::string bladOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Blad& b) {
    return b.what();
  }
  return "";
}

}  // namespace tervo::test
