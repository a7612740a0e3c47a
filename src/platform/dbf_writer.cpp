#include <shapefil.h>

#include <ctime>
#include <iostream>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/dbf_table_impl.h"
#include "platform/teksty.h"

// Writing goes through shapelib: commit() writes every record into a new table
// beside the target and renames it into place, so a failure never leaves a
// half-written table behind.

namespace tervo {

namespace {

// shapelib file hooks that keep the table being written in memory: commit()
// hands the finished bytes to the atomic writer. With the stdio hooks
// shapelib asks for the file position before every record, one system call
// per record, and writes the file under its own name.
struct PlikWPamieci {
  std::vector<char> dane;
  std::size_t poz = 0;
  bool doZapisu = false;
};

// The one "disk" of the hooks: what the last closed file held. shapelib
// creates the file, closes it and opens it again for update.
thread_local std::vector<char> dyskWPamieci;

PlikWPamieci* plikZ(SAFile f) { return reinterpret_cast<PlikWPamieci*>(f); }

SAFile otworzWPamieci(const char*, const char* dostep) {
  auto p = std::make_unique<PlikWPamieci>();
  const std::string_view d(dostep);
  p->doZapisu = d.find('w') != std::string_view::npos || d.find('+') != std::string_view::npos ||
                d.find('a') != std::string_view::npos;
  if (d.find('r') != std::string_view::npos) p->dane = dyskWPamieci;
  return reinterpret_cast<SAFile>(p.release());
}

SAOffset czytajWPamieci(void* cel, SAOffset rozmiar, SAOffset ile, SAFile f) {
  PlikWPamieci* p = plikZ(f);
  if (rozmiar == 0 || p->poz >= p->dane.size()) return 0;
  const SAOffset calych = std::min<SAOffset>(ile, (p->dane.size() - p->poz) / rozmiar);
  std::memcpy(cel, p->dane.data() + p->poz, calych * rozmiar);
  p->poz += calych * rozmiar;
  return calych;
}

SAOffset piszWPamieci(void* zrodlo, SAOffset rozmiar, SAOffset ile, SAFile f) {
  PlikWPamieci* p = plikZ(f);
  const std::size_t n = rozmiar * ile;
  if (p->poz + n > p->dane.size()) p->dane.resize(p->poz + n);
  std::memcpy(p->dane.data() + p->poz, zrodlo, n);
  p->poz += n;
  return ile;
}

SAOffset szukajWPamieci(SAFile f, SAOffset przesuniecie, int skad) {
  PlikWPamieci* p = plikZ(f);
  std::size_t baza = 0;
  if (skad == SEEK_CUR) baza = p->poz;
  else if (skad == SEEK_END) baza = p->dane.size();
  p->poz = baza + przesuniecie;
  return 0;
}

SAOffset pozycjaWPamieci(SAFile f) { return plikZ(f)->poz; }

int oproznijWPamieci(SAFile) { return 0; }

int zamknijWPamieci(SAFile f) {
  std::unique_ptr<PlikWPamieci> p(plikZ(f));
  if (p->doZapisu) dyskWPamieci = std::move(p->dane);
  return 0;
}

int usunPlik(const char*) { return 0; }  // the code-page file shapelib tidies away is never made

void bladShapelib(const char*) {}  // failures are found by checking what was written

double liczbaShapelib(const char* tekst) { return parseDouble(tekst).value_or(0.0); }

SAHooks hakiWPamieci() {
  SAHooks h{};
  h.FOpen = &otworzWPamieci;
  h.FRead = &czytajWPamieci;
  h.FWrite = &piszWPamieci;
  h.FSeek = &szukajWPamieci;
  h.FTell = &pozycjaWPamieci;
  h.FFlush = &oproznijWPamieci;
  h.FClose = &zamknijWPamieci;
  h.Remove = &usunPlik;
  h.Error = &bladShapelib;
  h.Atof = &liczbaShapelib;
  return h;
}

}  // namespace

void DbfTable::Impl::zapisz() {
  auto nieMozna = [&](const std::string& co) {
    bladZgloszony = true;
    throw Blad(TekstLub(2073, "Nie można zapisać tabeli %1: %2", {nazwa(), co}));
  };
  // What the dBase header cannot hold is said before anything is written.
  for (const FieldDef& f : pola) {
    if (f.name.size() > 10)
      nieMozna(TekstLub(2074, "nazwa pola %1 ma %2 znaków, a format dBase zapisuje najwyżej 10.",
                        {cudzyUtf8(f.name), std::to_string(f.name.size())}));
    if (f.width > 255)
      nieMozna(TekstLub(2075, "pole %1 ma szerokość %2, a zapis obsługuje pola o szerokości najwyżej 255.",
                        {cudzyUtf8(f.name), std::to_string(f.width)}));
  }

  const std::string jezykTekst = "LDID/" + std::to_string(jezyk);
  SAHooks haki = hakiWPamieci();
  dyskWPamieci.clear();
  DBFHandle h = DBFCreateLL(nazwa().c_str(), jezyk ? jezykTekst.c_str() : nullptr, &haki);
  if (!h) nieMozna(TekstLub(2076, "błąd biblioteki dBase przy tworzeniu tabeli."));
  for (std::size_t i = 0; i < pola.size(); ++i) {
    const FieldDef& f = pola[i];
    if (DBFAddNativeFieldType(h, f.name.c_str(), typy[i], f.width, typy[i] == 'C' ? 0 : f.decimals) < 0) {
      DBFClose(h);
      nieMozna(TekstLub(2077, "nie można dodać pola %1.", {cudzyUtf8(f.name)}));
    }
  }
  const std::time_t teraz = std::time(nullptr);
  std::tm data{};
  localtime_r(&teraz, &data);
  DBFSetLastModifiedDate(h, data.tm_year, data.tm_mon + 1, data.tm_mday);
  // The end-of-file mark is written after the last record only; written after
  // every record it would be overwritten by the next one.
  DBFSetWriteEndOfFileChar(h, 0);
  bool dobrze = true;
  for (int r = 0; r < liczbaRekordow && dobrze; ++r) {
    if (r == liczbaRekordow - 1) DBFSetWriteEndOfFileChar(h, 1);
    dobrze = DBFWriteTuple(h, r, rekordy() + static_cast<std::size_t>(r) * static_cast<std::size_t>(dlugoscRekordu));
  }
  if (liczbaRekordow == 0) DBFSetWriteEndOfFileChar(h, 1);
  DBFClose(h);
  std::vector<char> bajty = std::move(dyskWPamieci);
  dyskWPamieci = {};
  if (!dobrze) nieMozna(TekstLub(2078, "błąd biblioteki dBase przy zapisie rekordu."));
  const std::uintmax_t oczekiwany = static_cast<std::uintmax_t>(kNaglowek + kOpisPola * static_cast<int>(pola.size()) + 1) +
                                    static_cast<std::uintmax_t>(liczbaRekordow) * static_cast<std::uintmax_t>(dlugoscRekordu) + 1;
  if (bajty.size() != oczekiwany) nieMozna(TekstLub(2079, "biblioteka dBase utworzyła tabelę o nieoczekiwanej długości."));
  try {
    ZapiszPlikAtomowo(plik, std::string_view(bajty.data(), bajty.size()), TekstLub(2041, "tabeli"), nazwaWKomunikatach);
  } catch (...) {
    // Reported once: the destructor does not try the same write again (an
    // explicit commit() does).
    bladZgloszony = true;
    throw;
  }
  zmieniona = false;
  utworzona = false;
}

void DbfTable::Impl::zakonczCicho() noexcept {
  if (zamknieta || utworzona || tryb == Mode::ReadOnly || !zmieniona || bladZgloszony) return;
  // A destructor cannot report: a failed final write goes to stderr.
  // Callers that need to know call commit() or close() themselves.
  try {
    zapisz();
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
  }
}

DbfTable DbfTable::create(const fs::path& file, const std::vector<FieldDef>& fields) {
  auto impl = std::make_unique<Impl>();
  impl->plik = file;
  impl->tryb = Mode::ReadWrite;
  impl->utworzona = true;
  impl->zmieniona = true;
  if (fields.empty()) impl->blad(TekstLub(2080, "tabela musi mieć co najmniej jedno pole."));
  for (const FieldDef& f : fields) {
    bool poprawnaNazwa = !f.name.empty() && f.name.size() <= 10;
    for (char c : f.name)
      poprawnaNazwa = poprawnaNazwa && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!poprawnaNazwa)
      impl->blad(TekstLub(2081, "nieprawidłowa nazwa pola %1 (1 do 10 liter, cyfr lub znaków _).", {cudzyUtf8(f.name)}));
    for (const FieldDef& g : impl->pola)
      if (rowneBezWielkosci(g.name, f.name))
        impl->blad(TekstLub(2082, "pole %1 występuje dwa razy.", {cudzyUtf8(f.name)}));
    FieldDef pole = f;
    char typ = 'N';
    switch (f.type) {
      case FieldType::Character:
        typ = 'C';
        pole.decimals = 0;
        if (f.width < 1 || f.width > 254)
          impl->blad(TekstLub(2083, "pole tekstowe %1 musi mieć szerokość 1..254.", {cudzyUtf8(f.name)}));
        break;
      case FieldType::Logical:
        typ = 'L';
        pole.width = 1;
        pole.decimals = 0;
        break;
      case FieldType::SmallInt:
      case FieldType::Integer:
        pole.decimals = 0;
        if (f.width < 1 || f.width > 20)
          impl->blad(TekstLub(2084, "pole liczbowe %1 musi mieć szerokość 1..20.", {cudzyUtf8(f.name)}));
        break;
      case FieldType::Float:
        if (f.width < 1 || f.width > 20 || f.decimals < 0 || f.decimals > 15 || (f.decimals > 0 && f.decimals > f.width - 2))
          impl->blad(TekstLub(2085, "pole liczbowe %1 ma nieprawidłowy rozmiar %2.%3.",
                              {cudzyUtf8(f.name), std::to_string(f.width), std::to_string(f.decimals)}));
        break;
    }
    impl->dodajPole(pole, typ);
  }
  impl->kursor = 0;
  impl->koniec = true;
  return DbfTable(std::move(impl));
}

}  // namespace tervo
