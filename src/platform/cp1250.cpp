#include "platform/cp1250.h"

#include <array>
#include <cstdint>

namespace tervo {

namespace {

// Unicode code points of the bytes 0x80..0xFF. The five bytes Windows-1250
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 control of the
// same number, as Windows does, so every byte survives a round trip.
constexpr std::array<char16_t, 128> kGorna = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Reverse table over the code points the upper half uses (all below 0x2123);
// 0 means "not in Windows-1250".
struct Odwrotna {
  static constexpr std::size_t kRozmiar = 0x2123;
  std::array<std::uint8_t, kRozmiar> bajt{};
  constexpr Odwrotna() {
    for (std::size_t i = 0; i < kGorna.size(); ++i) bajt[kGorna[i]] = static_cast<std::uint8_t>(0x80 + i);
  }
};
constexpr Odwrotna kOdwrotna;

void dopiszUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string cp1250ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      dopiszUtf8(out, kGorna[b - 0x80]);
  }
  return out;
}

std::string utf8ToCp1250(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // Decode one UTF-8 sequence; a malformed one counts as one unknown character.
    int dlugosc = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
      dlugosc = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      dlugosc = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      dlugosc = 4;
      cp = b & 0x07;
    }
    bool poprawny = dlugosc > 0 && i + dlugosc <= n;
    for (int k = 1; poprawny && k < dlugosc; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80)
        poprawny = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!poprawny) {
      out.push_back('?');
      ++i;
      continue;
    }
    i += dlugosc;
    if (cp < Odwrotna::kRozmiar && kOdwrotna.bajt[cp] != 0)
      out.push_back(static_cast<char>(kOdwrotna.bajt[cp]));
    else
      out.push_back('?');
  }
  return out;
}

bool jestUtf8(std::string_view bytes) {
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t dlugosc = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // Overlong two-byte forms (0xC0, 0xC1) are not UTF-8.
    if (dlugosc == 0 || b == 0xC0 || b == 0xC1 || i + dlugosc > n) return false;
    for (std::size_t k = 1; k < dlugosc; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += dlugosc;
  }
  return true;
}

}  // namespace tervo
