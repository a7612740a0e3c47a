#pragma once
// Text taken from an input file into a message. Messages are UTF-8 and are
// shown in windows and on terminals: the bytes of a file are decoded, and
// control characters (NUL, line breaks, terminal escapes) are shown as \xNN,
// so a message always reads as text and keeps its own lines.
#include <string>
#include <string_view>

namespace tervo {

// Windows-1250 bytes (tables, maps, legend and list files).
std::string DoKomunikatu(std::string_view cp1250);
// UTF-8 text (the variants file, arguments): a byte that is not part of a
// valid UTF-8 character is shown as \xNN.
std::string DoKomunikatuUtf8(std::string_view utf8);
// True when a message can be shown as it is: valid UTF-8 with no control
// character but line breaks and tabs (what the fuzz targets and tests demand
// of every message).
bool KomunikatDoPokazania(std::string_view komunikat);

}  // namespace tervo
