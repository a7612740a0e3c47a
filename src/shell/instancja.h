#pragma once
// The single-instance test looks for a top-level window by class and
// caption. On this platform a main window announces itself through a local
// (Unix domain) socket named after its class, its caption and the user, in
// the user's runtime directory, so a later start can find it and ask it to
// come to the front.
#include <filesystem>
#include <string>
#include <string_view>

namespace tervo {

// The window class and caption the start-up test looks for.
inline constexpr std::string_view KlasaOknaGlownego = "TForm1";
inline constexpr std::string_view TytulSzukanegoOkna = "Dovovodo";
// The request a found window answers by coming to the front.
inline constexpr std::string_view ZadanieAktywacji = "aktywuj";

// The private folder of the sockets: XDG_RUNTIME_DIR when it is a directory
// of this user closed to everyone else, otherwise "tervo-okna-<uid>" in the
// temporary folder (TMPDIR, else /tmp), created with mode 0700 and used only
// when it is a real directory of this user with that mode. Empty when there
// is no such place (then no window announces itself).
std::filesystem::path KatalogGniazd();
// Socket file for a window of this class and caption in KatalogGniazd(); the
// name carries the user id.
std::filesystem::path GniazdoOkna(std::string_view klasa, std::string_view tytul);

// A listening socket of a window. Open() fails (false) when a live window
// already holds the name; a socket file left by a program that ended is
// replaced.
class TGniazdoOkna {
public:
  TGniazdoOkna() = default;
  TGniazdoOkna(const TGniazdoOkna&) = delete;
  TGniazdoOkna& operator=(const TGniazdoOkna&) = delete;
  ~TGniazdoOkna() { Zamknij(); }

  bool Otworz(const std::filesystem::path& sciezka);
  void Zamknij();
  int Deskryptor() const { return fd_; }
  // Accepts one pending connection and reads its request (at most 64 bytes,
  // waiting at most 200 ms); empty when there is none.
  std::string OdbierzZadanie();

private:
  int fd_ = -1;
  std::filesystem::path sciezka_;
};

// Connects to the window's socket and sends the request; false when no
// window of this user listens there (the peer's owner is checked, and a
// window answers requests of its own user only).
bool WyslijDoOkna(const std::filesystem::path& sciezka, std::string_view zadanie);

}  // namespace tervo
