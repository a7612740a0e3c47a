#include "platform/dbf_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "katalog_testowy.h"
#include "polski_locale.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/tekst_komunikatu.h"

#include <sys/stat.h>

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string bajty(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
void zapiszBajty(const fs::path& p, const std::string& b) { std::ofstream(p, std::ios::binary) << b; }

// The message of the Blad that f throws ("" when it throws none).
template <typename F>
std::string komunikat(F&& f) {
  try {
    f();
  } catch (const Blad& b) {
    return b.what();
  }
  return {};
}

class DbfTableTest : public ::testing::Test {
protected:
  // GMINA C20, ID N6.0, ID_EMIS N11.0, Long N12.6; three records.
  fs::path przykladowa() {
    const fs::path p = dir / "PRZYKLAD.DBF";
    DbfTable t = DbfTable::create(p, {FieldDef::character("GMINA", 20), FieldDef::smallInt("ID"),
                                      FieldDef::integer("ID_EMIS"), FieldDef::floating("Long", 12, 6)});
    const char* gminy[] = {"Łódź", "Kraków", "Żółkiewka"};
    for (int i = 0; i < 3; ++i) {
      const int r = t.append();
      t.writeString(r, 0, gminy[i]);
      t.writeInt(r, 1, 10 * (i + 1));
      t.writeInt(r, 2, i == 2 ? -1001001 : i);
      t.writeDouble(r, 3, 19.5 + i / 4.0);
    }
    t.close();
    return p;
  }

  test::KatalogTestowy dir;
};

TEST_F(DbfTableTest, WrittenTableReadsBack) {
  DbfTable t = DbfTable::open(przykladowa());
  ASSERT_EQ(t.recordCount(), 3);
  ASSERT_EQ(t.fieldCount(), 4);
  const auto& f = t.fields();
  EXPECT_EQ(f[0].name, "GMINA");
  EXPECT_EQ(f[0].type, FieldType::Character);
  EXPECT_EQ(f[0].width, 20);
  EXPECT_EQ(f[1].type, FieldType::SmallInt);
  EXPECT_EQ(f[1].width, 6);
  EXPECT_EQ(f[2].type, FieldType::Integer);
  EXPECT_EQ(f[2].width, 11);
  EXPECT_EQ(f[3].type, FieldType::Float);
  EXPECT_EQ(f[3].width, 12);
  EXPECT_EQ(f[3].decimals, 6);

  EXPECT_EQ(t.readString(1, 0), "Łódź");
  EXPECT_EQ(t.readString(3, 0), "Żółkiewka");
  EXPECT_EQ(t.readInt(2, 1), 20);
  EXPECT_EQ(t.readInt(3, 2), -1001001);
  EXPECT_DOUBLE_EQ(t.readDouble(2, 3), 19.75);
  EXPECT_DOUBLE_EQ(t.readDouble(1, 1), 10.0);  // integer fields read as numbers too
  EXPECT_EQ(t.readInt(2, 3), 20);              // 19.75 as an integer: rounded
  EXPECT_EQ(t.readString(2, 3), "19.750000");
  EXPECT_FALSE(t.isDeleted(1));
}

TEST_F(DbfTableTest, TextsAreWindows1250OnDisk) {
  const std::string plik = bajty(przykladowa());
  EXPECT_NE(plik.find("\xA3\xF3" "d\x9F"), std::string::npos);  // Łódź
  EXPECT_EQ(plik.find("Łódź"), std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(plik[29]), 0xC8);  // language driver: code page 1250
}

TEST_F(DbfTableTest, FieldsByNameWithoutRegardToCase) {
  DbfTable t = DbfTable::open(przykladowa());
  EXPECT_EQ(t.fieldIndex("gmina"), 0);
  EXPECT_EQ(t.fieldIndex("LONG"), 3);
  EXPECT_EQ(t.fieldIndex("Lat"), -1);
  EXPECT_EQ(t.requireField("id_emis"), 2);
  EXPECT_EQ(t.readString(1, "gmina"), "Łódź");
  EXPECT_EQ(t.readInt(3, "ID_EMIS"), -1001001);
  EXPECT_DOUBLE_EQ(t.readDouble(2, "long"), 19.75);
  EXPECT_THAT(komunikat([&] { t.readDouble(1, "Lat"); }), HasSubstr("„Lat”"));
  const std::string m = komunikat([&] { t.requireField("Lat"); });
  EXPECT_THAT(m, HasSubstr("PRZYKLAD.DBF"));
  EXPECT_THAT(m, HasSubstr("„Lat”"));
}

TEST_F(DbfTableTest, CursorWalksTheRecords) {
  DbfTable t = DbfTable::open(przykladowa());
  std::vector<int> numery;
  for (t.first(); !t.eof(); t.next()) numery.push_back(t.recNo());
  EXPECT_EQ(numery, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(t.recNo(), 3);  // stays on the last record at the end

  DbfTable pusta = DbfTable::create(dir / "PUSTA.DBF", {FieldDef::integer("ID")});
  pusta.first();
  EXPECT_TRUE(pusta.eof());
  EXPECT_EQ(pusta.recNo(), 0);
  EXPECT_EQ(pusta.append(), 1);
  EXPECT_FALSE(pusta.eof());
  EXPECT_EQ(pusta.recNo(), 1);
}

TEST_F(DbfTableTest, BlankAndStarFilledNumbersReadAsZero) {
  const fs::path p = dir / "NULE.DBF";
  {
    DbfTable t = DbfTable::create(p, {FieldDef::integer("A"), FieldDef::floating("B", 10, 3), FieldDef::character("C", 5)});
    t.append();
    const int r = t.append();
    t.writeInt(r, 0, 5);
    t.writeNull(r, 0);
    t.close();
  }
  // shapelib and GDAL write a null number as '*' fill.
  std::string b = bajty(p);
  const std::size_t rek2 = b.size() - 1 - 27;  // second record: flag + 11 + 10 + 5
  b.replace(rek2 + 12, 10, "**********");
  zapiszBajty(p, b);

  DbfTable t = DbfTable::open(p);
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(t.readInt(r, 0), 0);
    EXPECT_EQ(t.readDouble(r, 1), 0.0);
    EXPECT_TRUE(t.isNull(r, 0));
    EXPECT_TRUE(t.isNull(r, 1));
    EXPECT_TRUE(t.isNull(r, 2));
    EXPECT_EQ(t.readString(r, 2), "");
  }
}

TEST_F(DbfTableTest, WritesFormatNumbersForTheirField) {
  const fs::path p = dir / "LICZBY.DBF";
  DbfTable t = DbfTable::create(p, {FieldDef::smallInt("S"), FieldDef::integer("I"), FieldDef::floating("F", 10, 2),
                                    FieldDef::character("C", 8)});
  const int r = t.append();
  t.writeDouble(r, 0, 2.5);  // integer field: rounded, halves to even
  t.writeDouble(r, 1, 3.5);
  t.writeDouble(r, 2, 0.125);
  t.writeDouble(r, 3, 0.5);
  EXPECT_EQ(t.readString(r, 0), "2");
  EXPECT_EQ(t.readString(r, 1), "4");
  EXPECT_EQ(t.readString(r, 2), "0.12");
  EXPECT_EQ(t.readString(r, 3), "0.5");
  t.writeInt(r, 2, 7);
  EXPECT_EQ(t.readString(r, 2), "7.00");
  t.writeString(r, 2, " 12.345 ");  // a text is converted by the field
  EXPECT_DOUBLE_EQ(t.readDouble(r, 2), 12.34);
  t.writeString(r, 3, "Bardzo długi tekst");  // texts are cut to the width
  EXPECT_EQ(t.readString(r, 3), "Bardzo d");
  t.writeInt(r, 3, 1234);
  EXPECT_EQ(t.readString(r, 3), "1234");
}

TEST_F(DbfTableTest, RefusesValuesTheFieldCannotHold) {
  DbfTable t = DbfTable::create(dir / "ZAKRES.DBF", {FieldDef::smallInt("S"), FieldDef::floating("F", 8, 3),
                                                     FieldDef::character("C", 3)});
  const int r = t.append();
  struct Przypadek {
    const char* opis;
    std::function<void()> zapis;
  };
  for (const Przypadek& p : {
           Przypadek{"SmallInt -1001001", [&] { t.writeInt(r, 0, -1001001); }},
           {"SmallInt 1e6", [&] { t.writeDouble(r, 0, 1e6); }},
           {"Float 123456.5", [&] { t.writeDouble(r, 1, 123456.5); }},
           {"NaN", [&] { t.writeDouble(r, 1, std::nan("")); }},
           {"text as number", [&] { t.writeString(r, 1, "1,5"); }},
           {"number into short text", [&] { t.writeInt(r, 2, 12345); }},
       }) {
    const std::string m = komunikat(p.zapis);
    EXPECT_THAT(m, HasSubstr("ZAKRES.DBF")) << p.opis;
    EXPECT_THAT(m, HasSubstr("rekord 1")) << p.opis;
  }
  EXPECT_TRUE(t.isNull(r, 0));  // refused writes changed nothing
  EXPECT_TRUE(t.isNull(r, 1));
}

TEST_F(DbfTableTest, ReadsRefuseWrongTypesAndBadNumbers) {
  const fs::path p = przykladowa();
  std::string b = bajty(p);
  // Record 2, field Long (offset 1 + 20 + 6 + 11 = 38): not a number.
  const std::size_t naglowek = 32 + 4 * 32 + 1, rekord = 1 + 20 + 6 + 11 + 12;
  b.replace(naglowek + rekord + 38, 12, "  19,750000 ");
  zapiszBajty(p, b);
  DbfTable t = DbfTable::open(p);

  std::string m = komunikat([&] { t.readDouble(2, 3); });
  EXPECT_THAT(m, HasSubstr("PRZYKLAD.DBF"));
  EXPECT_THAT(m, HasSubstr("„Long”"));
  EXPECT_THAT(m, HasSubstr("rekord 2"));
  EXPECT_THAT(m, HasSubstr("19,750000"));
  EXPECT_THAT(komunikat([&] { t.readInt(2, 3); }), HasSubstr("rekord 2"));
  EXPECT_DOUBLE_EQ(t.readDouble(1, 3), 19.5);

  m = komunikat([&] { t.readInt(1, 0); });
  EXPECT_THAT(m, HasSubstr("„GMINA”"));
  EXPECT_THAT(m, HasSubstr("liczb"));
  EXPECT_THAT(komunikat([&] { t.readInt(4, 1); }), HasSubstr("rekord 4"));
  EXPECT_THAT(komunikat([&] { t.readInt(0, 1); }), HasSubstr("rekord 0"));
  EXPECT_THAT(komunikat([&] { t.readString(1, 4); }), HasSubstr("pola numer 5"));
}

// The bytes of a field reach a message decoded from Windows-1250, control
// characters shown as \xNN, so the message is readable UTF-8.
TEST_F(DbfTableTest, AFieldsBytesReachAMessageDecoded) {
  const fs::path p = przykladowa();
  std::string b = bajty(p);
  const std::size_t naglowek = 32 + 4 * 32 + 1, rekord = 1 + 20 + 6 + 11 + 12;
  b.replace(naglowek + rekord + 38, 12, std::string("  19\xB3\x00\x1B[1m\x81 ", 12));
  zapiszBajty(p, b);
  DbfTable t = DbfTable::open(p);
  const std::string m = komunikat([&] { t.readDouble(2, 3); });
  EXPECT_THAT(m, HasSubstr("wartość „19ł\\x00\\x1B[1m\\x81” nie jest liczbą"));
  EXPECT_TRUE(KomunikatDoPokazania(m)) << m;
}

// A working table is named in its messages as the user knows it, never by
// the file in the program's working directory: reads, writes, a save.
TEST_F(DbfTableTest, ANameSetForMessagesReplacesTheFile) {
  const fs::path p = przykladowa();
  DbfTable t = DbfTable::open(p, DbfTable::Mode::ReadWrite);
  t.setNameInMessages("mapy „Emisja SO2”");
  EXPECT_EQ(t.nameInMessages(), "mapy „Emisja SO2”");
  for (const std::string& m : {komunikat([&] { t.readInt(1, 0); }), komunikat([&] { t.writeString(1, 1, "abc"); }),
                               komunikat([&] { t.requireField("BRAK"); })}) {
    EXPECT_THAT(m, HasSubstr("Tabela mapy „Emisja SO2”: ")) << m;
    EXPECT_THAT(m, Not(HasSubstr(p.string()))) << m;
  }
  t.writeInt(1, 1, 5);
  SymulujPelnyDysk(0);
  const std::string m = komunikat([&] { t.commit(); });
  SymulujPelnyDysk(std::nullopt);
  EXPECT_THAT(m, HasSubstr("Nie można zapisać tabeli mapy „Emisja SO2”: błąd zapisu (brak miejsca na dysku)"));
  EXPECT_THAT(m, Not(HasSubstr(p.string())));
}

// A whole column read in one pass gives what the field reads record by
// record give, for every form a number field can hold.
TEST_F(DbfTableTest, ColumnReadsGiveWhatFieldReadsGive) {
  const fs::path p = dir / "KOLUMNA.DBF";
  const char* teksty[] = {"      190.00", "   -0.00    ", "            ", "************", "-1001001    ",
                          "   2.5      ", "  3.5       ", "  +7.25     ", "  1.5e2     ", "0.1234567890",
                          "    12345678", " -.5        ", "99999999999.",
                          // right-aligned with the header's two decimals, as dBase writers give them
                          "       -0.00", "        0.07", " 12345678.99", "123456789.12", "    -1234.50",
                          "     1234.5 ", "      1234.5", "    .25     ", "        -.25", "         .25",
                          "1234567890.1", "   0000012.5", " 00000001.25", "  9.99999999", "    99999.99"};
  {
    DbfTable t = DbfTable::create(p, {FieldDef::floating("X", 12, 2)});
    for (size_t i = 0; i < std::size(teksty); ++i) t.append();
    t.close();
  }
  std::string b = bajty(p);
  const std::size_t naglowek = 32 + 32 + 1;
  for (size_t i = 0; i < std::size(teksty); ++i) b.replace(naglowek + i * 13 + 1, 12, teksty[i]);
  zapiszBajty(p, b);
  DbfTable t = DbfTable::open(p);
  const int n = t.recordCount();
  for (bool calkowite : {false, true}) {
    std::vector<double> v(size_t(n), 42.0);
    t.readNumberColumn(0, v.data(), calkowite);
    for (int r = 1; r <= n; ++r) {
      const double oczekiwana = calkowite ? double(t.readInt(r, 0)) : t.readDouble(r, 0);
      EXPECT_EQ(std::bit_cast<uint64_t>(v[size_t(r - 1)]), std::bit_cast<uint64_t>(oczekiwana))
          << teksty[r - 1] << (calkowite ? " (całkowita)" : "");
    }
  }
  // A value that is no number is refused naming its record, as readDouble does.
  b.replace(naglowek + 4 * 13 + 1, 12, "  12 34     ");
  zapiszBajty(p, b);
  DbfTable z = DbfTable::open(p);
  std::vector<double> w(static_cast<size_t>(n));
  const std::string m = komunikat([&] { z.readNumberColumn(0, w.data()); });
  EXPECT_THAT(m, HasSubstr("KOLUMNA.DBF"));
  EXPECT_THAT(m, HasSubstr("rekord 5"));
  EXPECT_THAT(komunikat([&] { z.readNumberColumn(1, w.data()); }), HasSubstr("pola numer 2"));
}

TEST_F(DbfTableTest, DamagedFilesAreRefusedWithTheirName) {
  const std::string dobry = bajty(przykladowa());
  struct Przypadek {
    const char* opis;
    std::function<std::string(std::string)> zepsuj;
    const char* fragment;
  };
  auto ustaw16 = [](std::string b, std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
    return b;
  };
  for (const Przypadek& p : {
           Przypadek{"empty file", [](std::string) { return std::string(); }, "krótszy niż nagłówek"},
           {"header only half there", [](std::string b) { return b.substr(0, 20); }, "krótszy niż nagłówek"},
           {"records cut off", [](std::string b) { return b.substr(0, b.size() - 30); }, "krótszy, niż podaje nagłówek"},
           {"record count too large", [](std::string b) { return b.replace(4, 1, "d"); }, "krótszy, niż podaje nagłówek"},
           {"header length beyond file", [&](std::string b) { return ustaw16(b, 8, 60000); }, "długość nagłówka"},
           {"header length too small", [&](std::string b) { return ustaw16(b, 8, 10); }, "długość nagłówka"},
           {"record length wrong", [&](std::string b) { return ustaw16(b, 10, 40); }, "długość rekordu"},
           {"terminator missing", [](std::string b) { return b.replace(32 + 4 * 32, 1, "X"); }, "znacznika końca"},
           {"unknown field type", [](std::string b) { return b.replace(32 + 11, 1, "I"); }, "nieobsługiwany typ"},
       }) {
    const fs::path plik = dir / "ZEPSUTA.DBF";
    zapiszBajty(plik, p.zepsuj(dobry));
    const std::string m = komunikat([&] { DbfTable::open(plik); });
    EXPECT_THAT(m, HasSubstr("ZEPSUTA.DBF")) << p.opis;
    EXPECT_THAT(m, HasSubstr(p.fragment)) << p.opis << ": " << m;
  }
  EXPECT_THAT(komunikat([&] { DbfTable::open(dir / "BRAK.DBF"); }), HasSubstr("nie istnieje"));
  EXPECT_THAT(komunikat([&] { DbfTable::open(dir.path()); }), HasSubstr("katalog"));
}

// Whatever byte of the header is damaged, the table is either refused with
// a message or read; nothing crashes and nothing reads outside the file.
TEST_F(DbfTableTest, AnyDamagedHeaderByteIsHandled) {
  const std::string dobry = bajty(przykladowa());
  const std::size_t naglowek = 32 + 4 * 32 + 1;
  const fs::path plik = dir / "BAJT.DBF";
  int odrzucone = 0;
  for (std::size_t i = 0; i < naglowek; ++i)
    for (unsigned char v : {0x00, 0x01, 0x7F, 0xFF}) {
      std::string b = dobry;
      b[i] = static_cast<char>(v);
      zapiszBajty(plik, b);
      try {
        DbfTable t = DbfTable::open(plik);
        for (int r = 1; r <= t.recordCount(); ++r)
          for (int f = 0; f < t.fieldCount(); ++f) {
            try {
              (void)t.readString(r, f);
              (void)t.readDouble(r, f);
            } catch (const Blad&) {
            }
          }
      } catch (const Blad& e) {
        ++odrzucone;
        EXPECT_THAT(e.what(), HasSubstr("BAJT.DBF"));
      }
    }
  EXPECT_GT(odrzucone, 0);
}

TEST_F(DbfTableTest, CreatedTableAppearsOnlyOnCommit) {
  const fs::path p = dir / "NOWA.DBF";
  {
    DbfTable t = DbfTable::create(p, {FieldDef::integer("ID")});
    t.writeInt(t.append(), 0, 1);
    EXPECT_FALSE(fs::exists(p));
  }  // never committed: dropped
  EXPECT_FALSE(fs::exists(p));
  {
    DbfTable t = DbfTable::create(p, {FieldDef::integer("ID")});
    t.writeInt(t.append(), 0, 1);
    t.commit();
    EXPECT_TRUE(fs::exists(p));
    t.writeInt(t.append(), 0, 2);
    t.commit();
  }
  EXPECT_EQ(DbfTable::open(p).recordCount(), 2);
  // Creating again replaces the old table at commit, not before.
  {
    DbfTable t = DbfTable::create(p, {FieldDef::character("NAME", 4)});
    EXPECT_EQ(DbfTable::open(p).recordCount(), 2);
    t.close();
  }
  DbfTable t = DbfTable::open(p);
  EXPECT_EQ(t.recordCount(), 0);
  EXPECT_EQ(t.fields()[0].name, "NAME");
  // Only the table itself is left in the directory: no temporary files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(DbfTableTest, OpenedTableWritesItsChangesBack) {
  const fs::path p = przykladowa();
  {
    DbfTable t = DbfTable::open(p, DbfTable::Mode::ReadWrite);
    t.writeInt(2, 1, 99);
    t.writeString(1, 0, "Łęczyca");
    const int r = t.append();
    t.writeDouble(r, 3, -1.5);
  }  // the destructor writes the changes
  DbfTable t = DbfTable::open(p);
  EXPECT_EQ(t.recordCount(), 4);
  EXPECT_EQ(t.readInt(2, 1), 99);
  EXPECT_EQ(t.readString(1, 0), "Łęczyca");
  EXPECT_EQ(t.readString(3, 0), "Żółkiewka");
  EXPECT_DOUBLE_EQ(t.readDouble(4, 3), -1.5);
  EXPECT_TRUE(t.isNull(4, 1));
}

TEST_F(DbfTableTest, ReadOnlyTableRefusesWrites) {
  const fs::path p = przykladowa();
  const std::string przed = bajty(p);
  DbfTable t = DbfTable::open(p);
  EXPECT_THAT(komunikat([&] { t.writeInt(1, 1, 5); }), HasSubstr("tylko do odczytu"));
  EXPECT_THAT(komunikat([&] { t.append(); }), HasSubstr("tylko do odczytu"));
  t.close();
  EXPECT_EQ(bajty(p), przed);
  EXPECT_THAT(komunikat([&] { t.recordCount(); }), HasSubstr("zamknięta"));
}

TEST_F(DbfTableTest, FailedCommitLeavesNothingBehind) {
  // The target name is taken by a directory: the rename fails.
  const fs::path zajete = dir / "ZAJETE.DBF";
  fs::create_directories(zajete / "x");
  DbfTable t = DbfTable::create(zajete, {FieldDef::integer("ID")});
  t.writeInt(t.append(), 0, 7);
  EXPECT_THAT(komunikat([&] { t.commit(); }), HasSubstr("Nie można zapisać tabeli"));
  EXPECT_TRUE(fs::is_directory(zajete / "x"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);  // no temporary file
}

// A directory that cannot be written: the old table stays as it was.
TEST_F(DbfTableTest, FailedCommitKeepsTheOldTable) {
  const fs::path p = dir / "T.DBF";
  {
    DbfTable nowa = DbfTable::create(p, {FieldDef::integer("ID")});
    nowa.writeInt(nowa.append(), 0, 7);
    nowa.close();
  }
  const std::string przed = bajty(p);
  {
    DbfTable stara = DbfTable::open(p, DbfTable::Mode::ReadWrite);
    stara.writeInt(1, 0, 8);
    SymulujPelnyDysk(10);
    const std::string m = komunikat([&] { stara.commit(); });
    SymulujPelnyDysk(std::nullopt);
    EXPECT_THAT(m, HasSubstr("Nie można zapisać tabeli"));
    EXPECT_THAT(m, HasSubstr("brak miejsca na dysku"));
    EXPECT_EQ(bajty(p), przed);
    testing::internal::CaptureStderr();
  }  // the failure was reported once: the destructor does not try again
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(bajty(p), przed);
  // With room again an explicit commit writes the change.
  DbfTable stara = DbfTable::open(p, DbfTable::Mode::ReadWrite);
  stara.writeInt(1, 0, 9);
  stara.commit();
  EXPECT_EQ(DbfTable::open(p).readInt(1, 0), 9);
}

// What a dBase header cannot hold, and what a save must not change around
// the table: each case says its own reason once.
TEST_F(DbfTableTest, SavesSayTheRealReasonAndKeepLinksAndModes) {
  // A text field of 300 characters (high byte in the decimals byte) and a
  // field name of 11 characters, both readable.
  auto tabela = [&](const std::string& nazwa, int szerokosc, const std::string& pole) {
    std::string b(32, '\0');
    b[0] = 0x03;
    b[4] = 1;
    const int naglowek = 32 + 32 + 1, rekord = 1 + szerokosc;
    b[8] = char(naglowek & 0xFF);
    b[9] = char(naglowek >> 8);
    b[10] = char(rekord & 0xFF);
    b[11] = char(rekord >> 8);
    std::string opis(32, '\0');
    opis.replace(0, pole.size(), pole);
    opis[11] = 'C';
    opis[16] = char(szerokosc & 0xFF);
    opis[17] = char(szerokosc >> 8);
    b += opis + "\r" + " " + std::string(size_t(szerokosc), 'a') + "\x1a";
    zapiszBajty(dir / nazwa, b);
    return dir / nazwa;
  };
  struct Przypadek {
    const char* opis;
    fs::path plik;
    const char* fragment;
  };
  for (const Przypadek& p : {Przypadek{"wide text", tabela("SZEROKA.DBF", 300, "OPIS"), "szerokość 300"},
                             {"long name", tabela("NAZWA.DBF", 5, "ABCDEFGHIJK"), "„ABCDEFGHIJK” ma 11 znaków"}}) {
    const std::string przed = bajty(p.plik);
    std::string m;
    testing::internal::CaptureStderr();
    {
      DbfTable t = DbfTable::open(p.plik, DbfTable::Mode::ReadWrite);
      EXPECT_EQ(t.readString(1, 0).substr(0, 3), "aaa") << p.opis;
      t.writeString(1, 0, "b");
      m = komunikat([&] { t.commit(); });
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << p.opis;  // said once, by commit()
    EXPECT_THAT(m, HasSubstr(p.fragment)) << p.opis;
    EXPECT_THAT(m, Not(HasSubstr("miejsca"))) << p.opis;
    EXPECT_EQ(bajty(p.plik), przed) << p.opis;
  }

  // A table behind a symbolic link: the link stays, its target changes; the
  // mode stays; a read-only table is refused, not rewritten.
  const fs::path p = przykladowa();
  fs::create_symlink(p.filename(), dir / "LINK.DBF");
  ::chmod(p.c_str(), 0640);
  {
    DbfTable t = DbfTable::open(dir / "LINK.DBF", DbfTable::Mode::ReadWrite);
    t.writeInt(1, 1, 99);
    t.close();
  }
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.DBF"));
  EXPECT_EQ(DbfTable::open(p).readInt(1, 1), 99);
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ::chmod(p.c_str(), 0444);
  const std::string przed = bajty(p);
  DbfTable t = DbfTable::open(p, DbfTable::Mode::ReadWrite);
  t.writeInt(1, 1, 5);
  EXPECT_THAT(komunikat([&] { t.commit(); }), HasSubstr("tylko do odczytu"));
  EXPECT_EQ(bajty(p), przed);
}

// The record count of the header against the data that follow it.
TEST_F(DbfTableTest, ARecordCountThatDoesNotMatchTheDataIsRefused) {
  const fs::path p = przykladowa();  // 3 records
  const std::string dobre = bajty(p);
  const int rekord = static_cast<unsigned char>(dobre[10]) | (static_cast<unsigned char>(dobre[11]) << 8);
  struct Przypadek {
    const char* opis;
    int liczba;          // record count written into the header
    std::string koniec;  // what follows the three records instead of the 0x1A mark
    const char* fragment;  // empty: opens
  };
  const std::string jeden(size_t(rekord), ' ');
  for (const Przypadek& c : {Przypadek{"as written", 3, "\x1a", ""},
                             {"no end mark", 3, "", ""},
                             {"part of a record after the mark", 3, "\x1a" + jeden.substr(1), ""},
                             {"count 0", 0, "\x1a", "nagłówek podaje 0 rekordów"},
                             {"count 2", 2, "\x1a", "mieszczą 3 rekordów"},
                             {"one record more, no mark", 3, jeden, "dłuższy"},
                             {"count 4", 4, "\x1a", "krótszy"}}) {
    std::string b = dobre.substr(0, dobre.size() - 1) + c.koniec;
    b[4] = char(c.liczba);
    zapiszBajty(p, b);
    const std::string m = komunikat([&] { DbfTable::open(p); });
    if (*c.fragment) {
      EXPECT_THAT(m, HasSubstr(c.fragment)) << c.opis;
      EXPECT_THAT(m, HasSubstr("PRZYKLAD.DBF")) << c.opis;
    } else {
      EXPECT_EQ(m, "") << c.opis;
    }
  }
}

TEST_F(DbfTableTest, CreateRefusesBadFieldLists) {
  struct Przypadek {
    const char* opis;
    std::vector<FieldDef> pola;
  };
  for (const Przypadek& p : {
           Przypadek{"no fields", {}},
           {"name too long", {FieldDef::integer("ABCDEFGHIJK")}},
           {"empty name", {FieldDef::integer("")}},
           {"name with blank", {FieldDef::integer("A B")}},
           {"duplicate", {FieldDef::integer("ID"), FieldDef::character("id", 3)}},
           {"text too wide", {FieldDef::character("C", 300)}},
           {"decimals too many", {FieldDef::floating("F", 5, 4)}},
       })
    EXPECT_THAT(komunikat([&] { DbfTable::create(dir / "X.DBF", p.pola); }), HasSubstr("X.DBF")) << p.opis;
}

// Numbers are written and read the same under a locale with a decimal comma.
TEST_F(DbfTableTest, NumbersDoNotDependOnTheCLocale) {
  test::PolskiLocale polski;
  if (!polski.ok()) GTEST_SKIP() << "no Polish locale can be had";
  const fs::path p = przykladowa();
  EXPECT_NE(bajty(p).find("   19.750000"), std::string::npos);
  DbfTable t = DbfTable::open(p);
  EXPECT_DOUBLE_EQ(t.readDouble(2, 3), 19.75);
  EXPECT_EQ(t.readString(2, 3), "19.750000");
}

// The tables written here open in the common dBase tools with the same values.
std::string uruchom(const std::string& polecenie) {
  std::string wynik;
  if (FILE* f = popen(polecenie.c_str(), "r")) {
    char bufor[4096];
    std::size_t n;
    while ((n = std::fread(bufor, 1, sizeof bufor, f)) > 0) wynik.append(bufor, n);
    pclose(f);
  }
  return wynik;
}

bool jestProgram(const char* nazwa) { return std::system(("command -v " + std::string(nazwa) + " >/dev/null 2>&1").c_str()) == 0; }

TEST_F(DbfTableTest, OgrinfoReadsTheSameValues) {
  if (!jestProgram("ogrinfo")) GTEST_SKIP() << "ogrinfo is not installed";
  const std::string w = uruchom("ogrinfo -ro -al '" + przykladowa().string() + "' 2>&1");
  EXPECT_THAT(w, HasSubstr("Feature Count: 3"));
  EXPECT_THAT(w, HasSubstr("GMINA (String) = Łódź"));
  EXPECT_THAT(w, HasSubstr("GMINA (String) = Żółkiewka"));
  EXPECT_THAT(w, HasSubstr("ID (Integer) = 20"));
  EXPECT_THAT(w, HasSubstr("= -1001001"));
  EXPECT_THAT(w, HasSubstr("Long (Real) = 19.750000"));
}

TEST_F(DbfTableTest, DbviewReadsTheSameValues) {
  if (!jestProgram("dbview")) GTEST_SKIP() << "dbview is not installed";
  const std::string w = uruchom("dbview '" + przykladowa().string() + "' 2>&1");
  EXPECT_THAT(w, HasSubstr("Krak\xF3w"));  // dbview prints the Windows-1250 bytes
  EXPECT_THAT(w, HasSubstr("-1001001"));
  EXPECT_THAT(w, HasSubstr("19.750000"));
  EXPECT_THAT(w, HasSubstr("20.000000"));
}

// A table written by GDAL (its own number layout, '*' for a null number).
TEST_F(DbfTableTest, ReadsTablesWrittenByGdal) {
  if (!jestProgram("ogr2ogr")) GTEST_SKIP() << "ogr2ogr is not installed";
  const fs::path csv = dir / "g.csv", dbf = dir / "g.dbf";
  std::ofstream(csv) << "nazwa,wartosc,ile\nŁódź,1.25,3\nKraków,,7\nZażółć,-1001001.5,\n";
  uruchom("ogr2ogr -f 'ESRI Shapefile' -oo AUTODETECT_TYPE=YES -lco ENCODING=CP1250 '" + dbf.string() + "' '" +
          csv.string() + "' 2>&1");
  DbfTable t = DbfTable::open(dbf);
  ASSERT_EQ(t.recordCount(), 3);
  const int nazwa = t.requireField("NAZWA"), wartosc = t.requireField("wartosc"), ile = t.requireField("ile");
  EXPECT_EQ(t.fields()[static_cast<std::size_t>(wartosc)].type, FieldType::Float);
  EXPECT_EQ(t.readString(1, nazwa), "Łódź");
  EXPECT_EQ(t.readString(3, nazwa), "Zażółć");
  EXPECT_DOUBLE_EQ(t.readDouble(1, wartosc), 1.25);
  EXPECT_DOUBLE_EQ(t.readDouble(3, wartosc), -1001001.5);
  EXPECT_TRUE(t.isNull(2, wartosc));
  EXPECT_EQ(t.readDouble(2, wartosc), 0.0);
  EXPECT_EQ(t.readInt(2, ile), 7);
  EXPECT_TRUE(t.isNull(3, ile));
}

}  // namespace
}  // namespace tervo
