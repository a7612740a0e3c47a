#pragma once
// The single-instance test looks for a top-level window by class and
// caption. On this platform a main window announces itself as a local
// socket named after its class, its caption and the user, so another start
// can find it and ask it to come to the front.
#include <string>
#include <string_view>

namespace tervo {

// The window class and caption the start-up test looks for.
inline constexpr std::string_view KlasaOknaGlownego = "TForm1";
inline constexpr std::string_view TytulSzukanegoOkna = "Dovovodo";
// The request a found window answers by coming to the front.
inline constexpr std::string_view ZadanieAktywacji = "aktywuj";

// Socket name for a window of this class and caption, private to the user.
std::string NazwaGniazdaOkna(std::string_view klasa, std::string_view tytul);

}  // namespace tervo
