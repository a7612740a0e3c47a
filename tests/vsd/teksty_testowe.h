#pragma once
// The program's own Polish texts (data-src/language/language_pl.txt) as the
// text table, so the messages and captions under test are the delivered ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/jezyki.h"

namespace tervo::test {

inline void WczytajTekstyProgramu() {
  const auto plik =
      (std::filesystem::path(TERVO_TEST_FIXTURES) / "../../../data-src/language/language_pl.txt").lexically_normal();
  std::ifstream we(plik, std::ios::binary);
  const std::string zrodlo{std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(zrodlo.empty()) << plik;
  ASSERT_TRUE(WczytajJezykZTekstu(KodujPlikJezyka(zrodlo), plik.string()).empty());
}

}  // namespace tervo::test
