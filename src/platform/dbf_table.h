#pragma once
// dBase table engine (on shapelib). String fields are Windows-1250 on disk and
// UTF-8 here. Every failure throws tervo::Blad with a Polish message naming the
// table file (and field, and record where one is concerned).
//
// A table is held in memory while it is open: reads and writes work on that
// copy, and commit() writes it out through shapelib into a temporary file
// beside the target, then renames it into place, so the file on disk is always
// either the old or the new table. Numbers are read and written with "." in
// any C locale. Opened tables report N fields with decimals (and F fields) as
// Float, N w.0 as SmallInt up to width 6, Integer up to width 11 and Float
// beyond; C, L, D and M fields as Character. A created table may have
// logical fields (L, width 1: "T" or "F"), read and written as texts.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tervo {

enum class FieldType { Character, SmallInt, Integer, Float, Logical };

struct FieldDef {
  std::string name;         // at most 10 characters
  FieldType type = FieldType::Character;
  int width = 10;           // Character: width; SmallInt 6, Integer 11 by default
  int decimals = 0;         // Float only
  static FieldDef character(std::string name, int width);
  static FieldDef smallInt(std::string name);
  static FieldDef integer(std::string name);
  static FieldDef floating(std::string name, int width = 19, int decimals = 8);
  static FieldDef logical(std::string name);
};

// Whether the text of a logical field means true ("T", "t", "Y", "y", as
// dBase writes and reads them); "F", "N", "?" and blank are false.
bool logicalTrue(std::string_view text);

class DbfTable {
public:
  enum class Mode { ReadOnly, ReadWrite };

  // Opens an existing table. A missing file, a damaged header or a file
  // shorter than its header claims is refused.
  static DbfTable open(const std::filesystem::path& file, Mode mode = Mode::ReadOnly);
  // Creates a new, empty table (replacing a file of that name when commit() runs:
  // the table is written to a temporary file beside it and renamed into place).
  static DbfTable create(const std::filesystem::path& file, const std::vector<FieldDef>& fields);

  // The record count of a table's header alone, for a quick check before
  // the whole table is read (open() then checks it against the data).
  static int recordCountOf(const std::filesystem::path& file);

  DbfTable(DbfTable&&) noexcept;
  DbfTable& operator=(DbfTable&&) noexcept;
  ~DbfTable();  // closes; a created table not yet committed is discarded

  const std::filesystem::path& file() const;
  // How messages name the table ("Tabela <name>: ..."): its file, unless a
  // name is set (a working table named as the user knows it, "mapy „…”").
  std::string nameInMessages() const;
  void setNameInMessages(std::string name);
  int recordCount() const;
  int fieldCount() const;
  const std::vector<FieldDef>& fields() const;
  // Field number (0-based) by name without regard to case; -1 when there is none.
  int fieldIndex(std::string_view name) const;
  // Like fieldIndex, but a missing field throws a message naming table and field.
  int requireField(std::string_view name) const;

  // Records are numbered from 1. Reading a numeric field as a number that holds
  // no number (blank, or the '*' fill other tools write for null) gives 0; text
  // that is not a number, or a Character field read as a number, throws naming
  // the table, field and record. readInt of a number with decimals rounds it,
  // halves to even.
  long long readInt(int record, int field) const;
  double readDouble(int record, int field) const;
  std::string readString(int record, int field) const;  // trimmed, UTF-8; numbers as written
  bool isNull(int record, int field) const;
  // Numeric field `field` of every record into out[r - 1] (out holds
  // recordCount() values) in one pass over the records, as readDouble reads
  // it, or as readInt with asInteger. The plain numbers of fixed-width
  // columns (blanks, an optional sign, digits, one point) are parsed in
  // place; anything else takes the path of readDouble / readInt, with its
  // message naming the table, field and record.
  void readNumberColumn(int field, double* out, bool asInteger = false) const;
  struct NumberColumn {
    int field = 0;
    double* out = nullptr;
    bool asInteger = false;
  };
  // Several columns at once, record by record, a large table in ranges of
  // records on a thread each (it is only read); a failure is thrown (when
  // several ranges fail, that of the first range).
  void readNumberColumns(const std::vector<NumberColumn>& columns) const;
  // Records marked deleted in the file are kept in place (record numbers are
  // physical); this tells them apart.
  bool isDeleted(int record) const;

  void writeInt(int record, int field, long long value);
  void writeDouble(int record, int field, double value);
  // A text is cut to the field's width; a number that does not fit, or a
  // text written into a numeric field that is not a number, throws.
  void writeString(int record, int field, std::string_view utf8);
  // Blanks the field (a numeric field then reads as 0 and isNull is true).
  void writeNull(int record, int field);
  // The same by field name (without regard to case; a missing field throws).
  long long readInt(int record, std::string_view field) const { return readInt(record, requireField(field)); }
  double readDouble(int record, std::string_view field) const { return readDouble(record, requireField(field)); }
  std::string readString(int record, std::string_view field) const { return readString(record, requireField(field)); }
  bool isNull(int record, std::string_view field) const { return isNull(record, requireField(field)); }
  void writeInt(int record, std::string_view field, long long value) { writeInt(record, requireField(field), value); }
  void writeDouble(int record, std::string_view field, double value) { writeDouble(record, requireField(field), value); }
  void writeString(int record, std::string_view field, std::string_view utf8) {
    writeString(record, requireField(field), utf8);
  }

  // Appends an empty record and returns its number.
  int append();

  // Cursor in the manner of the documented Table1: first(), next(), eof(), recNo().
  // next() on the last record sets eof() and stays there; append() moves the
  // cursor to the new record; an empty table is at eof() with recNo() 0.
  void first();
  void next();
  bool eof() const;
  int recNo() const;

  // Writes everything out; for a created table, renames the temporary file
  // into place. Called by close() and the destructor of an opened table.
  void commit();
  void close();

private:
  struct Impl;
  explicit DbfTable(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d;
};

}  // namespace tervo
