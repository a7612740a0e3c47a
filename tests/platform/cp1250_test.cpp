#include "platform/cp1250.h"

#include <gtest/gtest.h>

namespace tervo {
namespace {

TEST(Cp1250, PolishLettersBothWays) {
  const std::string bajty = "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF";
  const std::string tekst = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
  EXPECT_EQ(cp1250ToUtf8(bajty), tekst);
  EXPECT_EQ(utf8ToCp1250(tekst), bajty);
  EXPECT_EQ(cp1250ToUtf8("Bia\xB3ystok"), "Białystok");
  EXPECT_EQ(utf8ToCp1250("Proszę czekać"), "Prosz\xEA czeka\xE6");
  EXPECT_EQ(cp1250ToUtf8("\x80 \x84 \x96 \xA7 \xB0"), "€ „ – § °");
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
  std::string wszystkie;
  for (int b = 1; b < 256; ++b) wszystkie.push_back(static_cast<char>(b));
  EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(wszystkie)), wszystkie);
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(utf8ToCp1250("a€b"), "a\x80" "b");
  EXPECT_EQ(utf8ToCp1250("x→y"), "x?y");         // arrow: not in Windows-1250
  EXPECT_EQ(utf8ToCp1250("日本"), "??");
  EXPECT_EQ(utf8ToCp1250("😀"), "?");            // four-byte sequence, one character
  EXPECT_EQ(utf8ToCp1250("a\xC3"), "a?");         // truncated sequence
  EXPECT_EQ(utf8ToCp1250("\xFF\xFE"), "??");      // not UTF-8 at all
  EXPECT_EQ(utf8ToCp1250("\xC4\x41"), "?A");      // broken continuation keeps the next character
}

}  // namespace
}  // namespace tervo
