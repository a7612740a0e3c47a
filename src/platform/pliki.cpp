#include "platform/pliki.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "platform/error.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

void przeniesNaMiejsce(const fs::path& tmp, const fs::path& cel) {
  std::error_code ec;
  fs::rename(tmp, cel, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw Blad("Nie można zapisać pliku " + cel.string() + ".");
  }
}


}  // namespace

void KopiujPlik(const fs::path& zrodlo, const fs::path& cel) {
  std::ifstream in(zrodlo, std::ios::binary);
  if (!in) throw Blad("Nie można otworzyć pliku " + zrodlo.string() + " do kopiowania.");
  fs::path tmp = cel;
  tmp += ".tmp~";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw Blad("Nie można utworzyć pliku " + cel.string() + ".");
    std::vector<char> buf(100000);
    while (true) {
      in.read(buf.data(), std::streamsize(buf.size()));
      const std::streamsize n = in.gcount();
      if (n <= 0) break;
      out.write(buf.data(), n);
      if (!out) {
        out.close();
        std::error_code ec;
        fs::remove(tmp, ec);
        throw Blad("Błąd zapisu pliku " + cel.string() + " podczas kopiowania " + zrodlo.string() + ".");
      }
    }
    if (in.bad()) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      throw Blad("Błąd odczytu pliku " + zrodlo.string() + " podczas kopiowania.");
    }
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      throw Blad("Błąd zapisu pliku " + cel.string() + " podczas kopiowania " + zrodlo.string() + ".");
    }
  }
  przeniesNaMiejsce(tmp, cel);
}

void ZapiszPlik(const fs::path& cel, std::string_view tresc) {
  fs::path tmp = cel;
  tmp += ".tmp~";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw Blad("Nie można utworzyć pliku " + cel.string() + ".");
    out.write(tresc.data(), std::streamsize(tresc.size()));
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      throw Blad("Błąd zapisu pliku " + cel.string() + ".");
    }
  }
  przeniesNaMiejsce(tmp, cel);
}

}  // namespace tervo
