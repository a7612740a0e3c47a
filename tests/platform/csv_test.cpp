// The fields of the CSV files: the plain form for scripts and the
// spreadsheet form of the windows' tables.
#include <gtest/gtest.h>

#include "platform/csv.h"

namespace tervo {
namespace {

TEST(Csv, PlainFieldsQuoteWhatWouldSplitThem) {
  EXPECT_EQ(PoleCsv("Niemcy"), "Niemcy");
  EXPECT_EQ(PoleCsv("a,b"), "\"a,b\"");
  EXPECT_EQ(PoleCsv("cal \"x\""), "\"cal \"\"x\"\"\"");
  EXPECT_EQ(PoleCsv("a;b"), "a;b");
}

TEST(Csv, SpreadsheetFormUsesSemicolonsAndKeepsTheShownTexts) {
  EXPECT_EQ(ArkuszPL({{"Nazwa emitora", "S [t/rok]"}, {"Polska (źródła krajowe)", "12,5"}, {"a;b", "x\"y"}}),
            "\xEF\xBB\xBFNazwa emitora;S [t/rok]\r\nPolska (źródła krajowe);12,5\r\n\"a;b\";\"x\"\"y\"\r\n");
  EXPECT_EQ(ArkuszPL({}), "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace tervo
