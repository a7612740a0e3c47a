#include "platform/dbf_table.h"

#include <cmath>
#include <limits>

#include "platform/cp1250.h"
#include "platform/dbf_table_impl.h"
#include "platform/teksty.h"

// The table's fields, records and cursor; reading a file is dbf_reader.cpp,
// writing one dbf_writer.cpp, whole numeric columns dbf_columns.cpp.

namespace tervo {

FieldDef FieldDef::character(std::string name, int width) {
  return FieldDef{std::move(name), FieldType::Character, width, 0};
}
FieldDef FieldDef::smallInt(std::string name) { return FieldDef{std::move(name), FieldType::SmallInt, 6, 0}; }
FieldDef FieldDef::integer(std::string name) { return FieldDef{std::move(name), FieldType::Integer, 11, 0}; }
bool logicalTrue(std::string_view t) { return t == "T" || t == "t" || t == "Y" || t == "y"; }

FieldDef FieldDef::logical(std::string name) { return FieldDef{std::move(name), FieldType::Logical, 1, 0}; }
FieldDef FieldDef::floating(std::string name, int width, int decimals) {
  return FieldDef{std::move(name), FieldType::Float, width, decimals};
}

DbfTable::DbfTable(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
DbfTable::DbfTable(DbfTable&&) noexcept = default;
DbfTable& DbfTable::operator=(DbfTable&& inna) noexcept {
  if (this != &inna) {
    if (d) d->zakonczCicho();
    d = std::move(inna.d);
  }
  return *this;
}

DbfTable::~DbfTable() {
  if (d) d->zakonczCicho();
}

const fs::path& DbfTable::file() const { return d->plik; }
std::string DbfTable::nameInMessages() const { return d->nazwa(); }
void DbfTable::setNameInMessages(std::string name) { d->nazwaWKomunikatach = std::move(name); }

int DbfTable::recordCount() const {
  d->sprawdzOtwarta();
  return d->liczbaRekordow;
}

int DbfTable::fieldCount() const { return static_cast<int>(d->pola.size()); }

const std::vector<FieldDef>& DbfTable::fields() const { return d->pola; }

int DbfTable::fieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < d->pola.size(); ++i)
    if (rowneBezWielkosci(d->pola[i].name, name)) return static_cast<int>(i);
  return -1;
}

int DbfTable::requireField(std::string_view name) const {
  const int i = fieldIndex(name);
  if (i < 0) d->blad(TekstLub(2057, "brak pola %1.", {cudzyUtf8(name)}));
  return i;
}

// Each number is parsed once: parseInt and parseDouble are one
// std::from_chars each. A text with decimals read as an integer is taken as
// a whole number first, which stops at its "." (or exponent), then as a
// decimal number.
long long DbfTable::readInt(int record, int field) const {
  const std::string_view t = d->tekstLiczby(record, field);
  if (bezLiczby(t)) return 0;
  if (const auto calkowita = parseInt(t)) return *calkowita;
  if (const auto rzeczywista = parseDouble(t)) {
    const double r = roundHalfEven(*rzeczywista);
    if (std::fabs(r) < 9.2e18) return static_cast<long long>(r);
  }
  d->bladLiczby(record, field, t, true);
}

double DbfTable::readDouble(int record, int field) const {
  const std::string_view t = d->tekstLiczby(record, field);
  if (double v; parsePlainDecimal(t, v)) return v;
  if (bezLiczby(t)) return 0.0;
  if (const auto v = parseDouble(t)) return *v;
  d->bladLiczby(record, field, t, false);
}

std::string DbfTable::readString(int record, int field) const {
  d->sprawdz(record, field);
  return cp1250ToUtf8(przytnij(d->surowe(record, field)));
}

bool DbfTable::isNull(int record, int field) const {
  d->sprawdz(record, field);
  const std::string_view t = przytnij(d->surowe(record, field));
  return d->numeryczne(field) ? bezLiczby(t) : t.empty();
}

void DbfTable::writeInt(int record, int field, long long value) {
  d->sprawdzZapisPola(record, field);
  if (!d->numeryczne(field)) {
    d->wstawLiczbe(record, field, std::to_string(value));
    return;
  }
  const FieldDef& f = d->pola[static_cast<std::size_t>(field)];
  std::string tekst = std::to_string(value);
  if (f.decimals > 0) tekst += "." + std::string(static_cast<std::size_t>(f.decimals), '0');
  d->wstawLiczbe(record, field, tekst);
}

void DbfTable::writeDouble(int record, int field, double value) {
  d->sprawdzZapisPola(record, field);
  if (!std::isfinite(value))
    d->blad(TekstLub(2060, "%1: wartość %2 nie może być zapisana.", {d->opisPola(record, field), LiczbaNaTekst(value, 0)}));
  if (!d->numeryczne(field)) {
    d->wstawLiczbe(record, field, FormatFloat("", value));
    return;
  }
  d->wstawLiczbe(record, field, d->tekstDlaPola(field, value));
}

void DbfTable::writeString(int record, int field, std::string_view utf8) {
  d->sprawdzZapisPola(record, field);
  if (!d->numeryczne(field)) {
    // Texts longer than the field are cut to its width, as dBase does.
    d->wstaw(record, field, utf8ToCp1250(utf8), false);
    return;
  }
  const std::string_view t = przytnij(utf8);
  if (t.empty()) {
    d->wstaw(record, field, {}, true);
    return;
  }
  const auto v = parseDouble(t);
  if (!v) d->blad(TekstLub(2061, "%1: wartość %2 nie jest liczbą.", {d->opisPola(record, field), cudzyUtf8(t)}));
  writeDouble(record, field, *v);
}

void DbfTable::writeNull(int record, int field) {
  d->sprawdzZapisPola(record, field);
  d->wstaw(record, field, {}, true);
}

int DbfTable::append() {
  d->sprawdzZapis();
  if (d->liczbaRekordow == std::numeric_limits<int>::max()) d->blad(TekstLub(2062, "za dużo rekordów."));
  d->bufor.resize(d->bufor.size() + static_cast<std::size_t>(d->dlugoscRekordu), ' ');
  ++d->liczbaRekordow;
  d->zmieniona = true;
  d->bladZgloszony = false;
  d->kursor = d->liczbaRekordow;
  d->koniec = false;
  return d->liczbaRekordow;
}

bool DbfTable::isDeleted(int record) const {
  d->sprawdz(record, 0);
  return d->rekordy()[static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(d->dlugoscRekordu)] == '*';
}

void DbfTable::first() {
  d->sprawdzOtwarta();
  d->kursor = d->liczbaRekordow > 0 ? 1 : 0;
  d->koniec = d->liczbaRekordow == 0;
}

void DbfTable::next() {
  d->sprawdzOtwarta();
  if (d->kursor < d->liczbaRekordow)
    ++d->kursor;
  else
    d->koniec = true;
}

bool DbfTable::eof() const { return d->koniec; }

int DbfTable::recNo() const { return d->kursor; }

void DbfTable::commit() {
  d->sprawdzOtwarta();
  if (d->tryb == Mode::ReadOnly || !d->zmieniona) return;
  d->zapisz();
}

void DbfTable::close() {
  if (!d || d->zamknieta) return;
  commit();
  d->zamknieta = true;
  d->bufor.clear();
  d->bufor.shrink_to_fit();
  d->poczatekRekordow = 0;
  d->liczbaRekordow = 0;
  d->kursor = 0;
  d->koniec = true;
}

}  // namespace tervo
