#include "platform/tekst_komunikatu.h"

#include "platform/cp1250.h"

namespace tervo {

namespace {

void dopiszKod(std::string& w, unsigned char b) {
  static constexpr char cyfry[] = "0123456789ABCDEF";
  w += "\\x";
  w += cyfry[b >> 4];
  w += cyfry[b & 0xF];
}

bool sterujacy(char32_t z) { return z < 0x20 || (z >= 0x7F && z < 0xA0); }

// The length of the valid UTF-8 character at s[i] and its code point; 0 when
// the byte starts none.
size_t znakUtf8(std::string_view s, size_t i, char32_t& z) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    z = b;
    return 1;
  }
  const size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  z = b & (0x3F >> (n - 1));
  for (size_t j = 1; j < n; ++j) {
    const auto c = static_cast<unsigned char>(s[i + j]);
    if ((c & 0xC0) != 0x80) return 0;
    z = (z << 6) | (c & 0x3F);
  }
  constexpr char32_t najmniejszy[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (z < najmniejszy[n] || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string DoKomunikatu(std::string_view cp1250) {
  std::string w;
  w.reserve(cp1250.size() + cp1250.size() / 4);
  for (const char c : cp1250) {
    const std::string znak = cp1250ToUtf8(std::string_view(&c, 1));
    char32_t z = 0;
    if (znakUtf8(znak, 0, z) == 0 || sterujacy(z))
      dopiszKod(w, static_cast<unsigned char>(c));
    else
      w += znak;
  }
  return w;
}

std::string DoKomunikatuUtf8(std::string_view utf8) {
  std::string w;
  w.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t z = 0;
    const size_t n = znakUtf8(utf8, i, z);
    if (n == 0 || sterujacy(z)) {
      for (size_t j = 0; j < (n == 0 ? 1 : n); ++j) dopiszKod(w, static_cast<unsigned char>(utf8[i + j]));
      i += n == 0 ? 1 : n;
    } else {
      w.append(utf8.substr(i, n));
      i += n;
    }
  }
  return w;
}

bool KomunikatDoPokazania(std::string_view k) {
  for (size_t i = 0; i < k.size();) {
    char32_t z = 0;
    const size_t n = znakUtf8(k, i, z);
    if (n == 0 || (sterujacy(z) && z != '\n' && z != '\t')) return false;
    i += n;
  }
  return true;
}

}  // namespace tervo
