#include "scenarios/zapis_sce.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <set>
#include <system_error>

#include "platform/cp1250.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

// The Polish letters beside the ASCII ones.
constexpr std::string_view LiteryPolskie[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż",
                                              "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};

bool dozwolonyAscii(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

std::string blok(std::string_view utf8, size_t dlugosc) {
  std::string b = utf8ToCp1250(utf8);
  if (b.size() >= dlugosc) b.resize(dlugosc - 1);
  b += '\x01';
  b.resize(dlugosc, 'X');
  return b;
}

}  // namespace

std::string SprawdzNazweScenariusza(std::string_view nazwa) {
  if (nazwa.empty()) return TekstLub(2418, "Nie została podana nazwa scenariusza");
  bool tylkoKropki = true;
  for (size_t i = 0; i < nazwa.size();) {
    const char c = nazwa[i];
    if (dozwolonyAscii(c)) {
      if (c != '.' && c != ' ') tylkoKropki = false;
      ++i;
      continue;
    }
    bool polska = false;
    for (std::string_view l : LiteryPolskie)
      if (nazwa.substr(i, l.size()) == l) {
        polska = true;
        i += l.size();
        break;
      }
    if (!polska)
      return TekstLub(2419,
                      "Nazwa scenariusza „%1” zawiera niedozwolone znaki. Nazwa może zawierać tylko litery, cyfry, "
                      "spacje oraz znaki „_”, „-” i „.”.",
                      {nazwa});
    tylkoKropki = false;
  }
  if (tylkoKropki) return TekstLub(2420, "Nazwa scenariusza „%1” nie może składać się z samych kropek i spacji.", {nazwa});
  // A leading dot would make hidden files, which the list never shows.
  if (nazwa.front() == '.')
    return TekstLub(2421, "Nazwa scenariusza „%1” nie może zaczynać się kropką (pliki byłyby ukryte).", {nazwa});
  if (nazwa.front() == ' ' || nazwa.back() == ' ' || nazwa.back() == '.')
    return TekstLub(2422, "Nazwa scenariusza „%1” nie może zaczynać się spacją ani kończyć spacją lub kropką.", {nazwa});
  return {};
}

std::string SprawdzAutoraIOpis(std::string_view autor, std::string_view opis) {
  const std::string a = utf8ToCp1250(autor), o = utf8ToCp1250(opis);
  if (cp1250ToUtf8(a) != autor)
    return TekstLub(2423, "Autor scenariusza zawiera znaki, których nie można zapisać w pliku scenariusza.");
  if (cp1250ToUtf8(o) != opis)
    return TekstLub(2424, "Opis scenariusza zawiera znaki, których nie można zapisać w pliku scenariusza.");
  if (a.size() > MaksDlugoscAutora)
    return TekstLub(2425, "Autor scenariusza może mieć najwyżej %1 znaków (podano %2).",
                    {std::to_string(MaksDlugoscAutora), std::to_string(a.size())});
  if (o.size() > MaksDlugoscOpisu)
    return TekstLub(2426,
                    "Opis scenariusza może mieć najwyżej %1 znaków, licząc każde przejście do nowej linii jako dwa "
                    "(podano %2).",
                    {std::to_string(MaksDlugoscOpisu), std::to_string(o.size())});
  return {};
}

std::string IstniejacyScenariusz(const std::string& nazwa) {
  // dataPath matches every existing component without regard to case.
  const fs::path p = dataPath(NazwaPlikuSce(nazwa));
  std::error_code ec;
  return fs::is_regular_file(p, ec) ? p.filename().string() : std::string();
}


unsigned ZiarnoNaglowkaSce(std::string_view nazwa) {
  uint64_t ziarno = 1469598103934665603ull;  // FNV-1a
  for (char c : nazwa) ziarno = (ziarno ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return unsigned(ziarno ^ (ziarno >> 32));
}

std::string DzisiejszaDataSce() {
  const std::time_t teraz = std::time(nullptr);
  std::tm t{};
  localtime_r(&teraz, &t);
  char b[16];
  std::snprintf(b, sizeof b, "%02d-%02d-%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday);
  return b;
}

std::string NaglowekSce(std::string_view data, std::string_view autor, uint8_t rodzaj, std::string_view opis,
                        unsigned losowe) {
  std::minstd_rand los(losowe);
  std::string b = "SCE";
  std::string d(data.substr(0, 8));
  d.resize(8, ' ');
  b += d;
  b += blok(autor, 50);
  b += char(los() % 100);
  b += char(rodzaj);
  b += char(los() % 200);
  b += char(los() % 150);
  b += blok(opis, 3000);
  return b;
}

TSumyEmitorow CzytajZestawienieEmitorow(const std::filesystem::path& plik) {
  const DbfTable t = DbfTable::open(plik);
  if (t.recordCount() != 11)
    throw Blad(TekstLub(2427, "Tabela %1: zestawienie emitorów ma %2 rekordów zamiast 11.",
                        {plik.string(), std::to_string(t.recordCount())}));
  const int f[3] = {t.requireField("SO2"), t.requireField("NOX"), t.requireField("NH3")};
  TSumyEmitorow s{};
  for (int e = 0; e <= 10; ++e)
    for (int k = 0; k < 3; ++k) s[size_t(e)][size_t(k)] = t.readDouble(e + 1, f[k]);
  return s;
}

namespace {

void zapiszEmitory(DbfTable& t, const TSumyEmitorow& s, const char* poleEmitora, const std::array<const char*, 3>& pola) {
  const std::string nazwa = t.file().string();
  if (t.recordCount() < 11)
    throw Blad(TekstLub(2428, "Tabela emisji %1 ma %2 rekordów", {nazwa, std::to_string(t.recordCount())}) + "; " +
               TekstLub(2429, "potrzeba 11."));
  const int fe = t.requireField(poleEmitora);
  const int f[3] = {t.requireField(pola[0]), t.requireField(pola[1]), t.requireField(pola[2])};
  std::array<int, 11> emitor{};
  std::set<long long> uzyte;
  for (int r = 1; r <= 11; ++r) {
    const long long e = t.readInt(r, fe);
    if (e < 0 || e > 10)
      throw Blad(TekstLub(2430, "Tabela emisji %1, rekord %2: pole %3 = %4 nie jest numerem emitora 0..10.",
                          {nazwa, std::to_string(r), poleEmitora, std::to_string(e)}));
    if (!uzyte.insert(e).second)
      throw Blad(TekstLub(2431, "Tabela emisji %1, rekord %2: emitor %3 występuje w polu %4 dwa razy.",
                          {nazwa, std::to_string(r), std::to_string(e), poleEmitora}));
    emitor[size_t(r - 1)] = int(e);
  }
  for (int r = 1; r <= 11; ++r)
    for (int k = 0; k < 3; ++k) t.writeDouble(r, f[k], s[size_t(emitor[size_t(r - 1)])][size_t(k)]);
}

}  // namespace

void ZapiszEmisjePL(DbfTable& tabela, const TSumyEmitorow& pl) { zapiszEmitory(tabela, pl, "ID_REG_PL", {"P1", "P2", "P3"}); }

void ZapiszEmisjeEU(DbfTable& tabela, const TSumyEmitorow& eu) {
  zapiszEmitory(tabela, eu, "ID_REG_EU", {"EU_SO2", "EU_NOX", "EU_NH3"});
}

int MiejscaDziesietne(const std::vector<double>& wartosci) {
  constexpr int Szerokosc = 20;
  double najwieksza = 0;
  for (double v : wartosci) najwieksza = std::max(najwieksza, std::fabs(v));
  int cyfry = 1;
  for (double p = 10; p <= najwieksza && cyfry < Szerokosc; p *= 10) ++cyfry;
  const int najwiecej = std::clamp(Szerokosc - 2 - cyfry, 0, 15);
  for (int d = 0; d < najwiecej; ++d) {
    const std::string wzor = "%." + std::to_string(d) + "f";
    bool wszystkie = true;
    for (double v : wartosci) {
      const auto z = parseDouble(FormatC(wzor, v));
      if (!z || *z != v) {
        wszystkie = false;
        break;
      }
    }
    if (wszystkie) return d;
  }
  return najwiecej;
}

void ZapiszTabeleGmin(const fs::path& zrodlo, const fs::path& cel, const TTabOfEmisGmin& gminy) {
  const DbfTable z = DbfTable::open(zrodlo);
  if (size_t(z.recordCount()) < gminy.size())
    throw Blad(TekstLub(2432, "Tabela emisji %1 ma %2 rekordów, a gmin jest %3.",
                        {zrodlo.string(), std::to_string(z.recordCount()), std::to_string(gminy.size())}));
  const int f[3] = {z.requireField("SO2"), z.requireField("NOX"), z.requireField("NH3")};
  std::vector<FieldDef> pola = z.fields();
  for (int s = 0; s < 3; ++s) {
    std::vector<double> v(gminy.size());
    for (size_t i = 0; i < gminy.size(); ++i) v[i] = s == 0 ? gminy[i].SO2 : s == 1 ? gminy[i].NOX : gminy[i].NH3;
    bool calkowite = true;
    for (double x : v) calkowite = calkowite && x == std::floor(x);
    if (!calkowite) pola[size_t(f[s])] = FieldDef::floating(pola[size_t(f[s])].name, 20, MiejscaDziesietne(v));
  }
  int fO = z.fieldIndex(PoleOblicz);
  if (fO < 0) {
    fO = int(pola.size());
    pola.push_back(FieldDef::logical(PoleOblicz));
  } else {
    pola[size_t(fO)] = FieldDef::logical(pola[size_t(fO)].name);
  }
  DbfTable t = DbfTable::create(cel, pola);
  for (int r = 1; r <= z.recordCount(); ++r) {
    t.append();
    for (int p = 0; p < z.fieldCount(); ++p) {
      if (z.isNull(r, p))
        t.writeNull(r, p);
      else
        t.writeString(r, p, z.readString(r, p));
    }
    const size_t i = size_t(r - 1);
    if (i < gminy.size()) {
      t.writeDouble(r, f[0], gminy[i].SO2);
      t.writeDouble(r, f[1], gminy[i].NOX);
      t.writeDouble(r, f[2], gminy[i].NH3);
    }
    t.writeString(r, fO, i < gminy.size() && gminy[i].Oblicz ? "T" : "F");
  }
  t.commit();
}

}  // namespace tervo
