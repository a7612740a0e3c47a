#include "shell/instancja.h"

#include <unistd.h>

namespace tervo {

std::string NazwaGniazdaOkna(std::string_view klasa, std::string_view tytul) {
  std::string nazwa = "tervo-okno-";
  for (std::string_view czesc : {klasa, std::string_view("-"), tytul}) {
    for (char c : czesc) {
      const bool zwykly = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
      nazwa += zwykly ? c : '_';
    }
  }
  nazwa += "-" + std::to_string(static_cast<unsigned long>(getuid()));
  return nazwa;
}

}  // namespace tervo
