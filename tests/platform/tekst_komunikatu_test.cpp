#include "platform/tekst_komunikatu.h"

#include <gtest/gtest.h>

#include <string>

namespace tervo {
namespace {

struct Przypadek {
  std::string wejscie, wyjscie;
};

TEST(TekstKomunikatu, Windows1250IsDecodedAndControlsShown) {
  const Przypadek przypadki[] = {
      {"Wroc\xB3" "aw \xA3\xF3" "d\x9F", "Wrocław Łódź"},
      {std::string("12\x00", 3), "12\\x00"},
      {"a\r\nb\tc", "a\\x0D\\x0Ab\\x09c"},
      {"\x1B[31m", "\\x1B[31m"},
      {"\x7F\x81\x98", "\\x7F\\x81\\x98"},  // DEL and bytes the code page leaves undefined
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(DoKomunikatu(p.wejscie), p.wyjscie) << p.wejscie;
    EXPECT_TRUE(KomunikatDoPokazania(DoKomunikatu(p.wejscie))) << p.wejscie;
  }
}

TEST(TekstKomunikatu, InvalidUtf8IsShownByteByByte) {
  const Przypadek przypadki[] = {
      {"Łódź µg/m³ →", "Łódź µg/m³ →"},
      {"Wroc\xB3" "aw", "Wroc\\xB3aw"},           // Windows-1250 in a UTF-8 file
      {"ko\xC5", "ko\\xC5"},                        // cut in the middle of a character
      {"\xC0\x80", "\\xC0\\x80"},                   // an overlong NUL
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
      {"\xC2\x85 \xF4\x90\x80\x80", "\\xC2\\x85 \\xF4\\x90\\x80\\x80"},  // C1 control, beyond U+10FFFF
      {std::string("a\x00\nb", 4), "a\\x00\\x0Ab"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(DoKomunikatuUtf8(p.wejscie), p.wyjscie) << p.wejscie;
    EXPECT_TRUE(KomunikatDoPokazania(DoKomunikatuUtf8(p.wejscie))) << p.wejscie;
  }
}

TEST(TekstKomunikatu, AMessageMayHoldLineBreaksAndTabsOnly) {
  EXPECT_TRUE(KomunikatDoPokazania("Tabela „Łódź”:\n\tpole ID"));
  for (const std::string zly : {std::string("a\x00", 2), std::string("\x1B[2J"), std::string("a\rb"),
                                std::string("Wroc\xB3" "aw"), std::string("\xC2\x85")})
    EXPECT_FALSE(KomunikatDoPokazania(zly)) << zly;
}

}  // namespace
}  // namespace tervo
