// Numbers shown in the windows carry the Polish decimal comma and are rounded
// as the program's formatters round; a box takes a comma or a point.
#include "shell/ui/liczby_okna.h"

#include <gtest/gtest.h>

namespace tervo::ui {
namespace {

TEST(LiczbyOkna, ShowACommaAndReadBothSeparators) {
  EXPECT_EQ(LiczbaWOknie(1.5, 2), QStringLiteral("1,50"));
  EXPECT_EQ(LiczbaWOknie(0.25, 1), QStringLiteral("0,2"));  // halves to even
  EXPECT_EQ(LiczbaWOknie(1234567.0, 0), QStringLiteral("1234567"));
  EXPECT_EQ(LiczbaWOknieKrotko(0.1), QStringLiteral("0,1"));
  EXPECT_EQ(LiczbaWOknieWzorem(0.025, "0.000###"), QStringLiteral("0,025"));
  EXPECT_EQ(LiczbaWOknieWzorem(0.0123456, "0.000###"), QStringLiteral("0,012346"));
  EXPECT_EQ(LiczbaZOkna(QStringLiteral("1,5")), 1.5);
  EXPECT_EQ(LiczbaZOkna(QStringLiteral("1.5")), 1.5);
  EXPECT_EQ(LiczbaZOkna(QStringLiteral("1,5 kt")), std::nullopt);
  // What the window shows reads back as the same number.
  for (double x : {0.1, -2.75, 1e-7, 123456.789})
    EXPECT_EQ(LiczbaZOkna(LiczbaWOknieKrotko(x)), x) << x;
}

}  // namespace
}  // namespace tervo::ui
