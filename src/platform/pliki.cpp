#include "platform/pliki.h"

#include <vector>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

void kopiuj(const fs::path& zrodlo, const fs::path& cel, bool naDysk) {
  const TPlikZwykly in = OtworzPlik(zrodlo, TekstLub(2028, "pliku do kopiowania"));
  TZapisAtomowy out(cel, TekstLub(2029, "kopii pliku %1 do", {zrodlo.string()}));
  if (!naDysk) out.BezSynchronizacji();
  std::vector<char> buf(100000);
  for (;;) {
    const std::size_t n = CzytajZPliku(in, buf.data(), buf.size(), zrodlo);
    if (n == 0) break;
    out.Pisz(buf.data(), n);
  }
  out.Zatwierdz();
}

}  // namespace

void KopiujPlik(const fs::path& zrodlo, const fs::path& cel) { kopiuj(zrodlo, cel, true); }

void KopiujPlikRoboczy(const fs::path& zrodlo, const fs::path& cel) { kopiuj(zrodlo, cel, false); }

void ZapiszPlik(const fs::path& cel, std::string_view tresc) { ZapiszPlikAtomowo(cel, tresc); }

}  // namespace tervo
