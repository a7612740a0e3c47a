#pragma once
// The one error type of the program: a Polish, user-facing message (UTF-8)
// that names the file (and field or record) concerned.
#include <stdexcept>
#include <string>

namespace tervo {

class Blad : public std::runtime_error {
public:
  explicit Blad(const std::string& komunikat) : std::runtime_error(komunikat) {}
};

}  // namespace tervo
