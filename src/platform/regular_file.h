#pragma once
// Reading of data files that must be regular files. A FIFO in place of a data
// file would block the program for ever, and a directory opens as an empty
// file: the file is opened without blocking, checked with fstat on the open
// descriptor (so nothing can be swapped between the check and the open), and
// then switched back to ordinary blocking reads. Anything else is refused
// with a message naming the path.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tervo {

// A descriptor of an open regular file, closed by the destructor.
class TPlikZwykly {
public:
  TPlikZwykly() = default;
  TPlikZwykly(TPlikZwykly&& inny) noexcept : fd_(inny.fd_), rozmiar_(inny.rozmiar_) { inny.fd_ = -1; }
  TPlikZwykly& operator=(TPlikZwykly&& inny) noexcept;
  TPlikZwykly(const TPlikZwykly&) = delete;
  TPlikZwykly& operator=(const TPlikZwykly&) = delete;
  ~TPlikZwykly();

  int Deskryptor() const { return fd_; }
  std::uint64_t Rozmiar() const { return rozmiar_; }
  bool Otwarty() const { return fd_ >= 0; }

private:
  friend std::optional<TPlikZwykly> OtworzPlikJesliJest(const std::filesystem::path&, const std::string&);
  int fd_ = -1;
  std::uint64_t rozmiar_ = 0;
};

// Opens a regular file for reading. `opis` names the kind of file in the
// message, in the genitive ("tabeli", "pliku mapy"): "Nie można otworzyć
// tabeli „X”: to jest katalog." A missing file gives nullopt here and a
// message from OtworzPlik.
std::optional<TPlikZwykly> OtworzPlikJesliJest(const std::filesystem::path& plik, const std::string& opis);
TPlikZwykly OtworzPlik(const std::filesystem::path& plik, const std::string& opis);

// The whole content of a regular file (read errors throw, naming the file).
std::string CzytajPlik(const std::filesystem::path& plik, const std::string& opis);
std::optional<std::string> CzytajPlikJesliJest(const std::filesystem::path& plik, const std::string& opis);
// Reads up to n bytes at the current position, fewer only at the end of the file.
std::size_t CzytajZPliku(const TPlikZwykly& f, void* dokad, std::size_t n, const std::filesystem::path& plik);

// A short Polish description of a system error number (for messages).
std::string OpisBleduSystemu(int numer);

}  // namespace tervo
