#include "mapwindow/teksty_porownania.h"

#include <array>

#include "platform/teksty.h"

namespace tervo {

namespace {

constexpr int Pierwszy = 600;

// The design texts, as the language file holds them.
constexpr std::array<const char*, 50> Domyslne = {
    "Porównaj z …",
    "Odniesienie porównania: inne okno mapy albo stan wyjściowy scenariusza",
    "Różnica",
    "Mapy różnic między scenariuszem okna a odniesieniem",
    "Różnica w jednostce mapy",
    "Różnica procentowa względem odniesienia",
    "brak",
    "stan wyjściowy",
    "Porównanie scenariuszy",
    "Różnica: %1 – %2",
    "bez zmian",
    "przestaje być przekroczony",
    "staje się przekroczony",
    "bez zmian (przekroczony)",
    "bez zmian (chroniony)",
    "Porównanie wyłączone: okno odniesienia %1 zostało zamknięte.",
    "Porównanie wyłączone. %1",
    "Brak danych porównania: tej mapy nie ma z wartościami w obu porównywanych stanach.",
    "wartość",
    "odniesienie",
    "Tabela",
    "Trwają obliczenia okna odniesienia: mapa różnic pojawi się po ich zakończeniu.",
    "Depozycja S",
    "Depozycja N",
    "Udział krajowy w depozycji S",
    "Stężenie SO2",
    "Stężenie NO2",
    "Stężenie NH3",
    "Pow. ładunków krytycznych",
    "Pow. przekroczeń kwasowości",
    "Udział przekroczeń kwasowości",
    "Pow. przekroczeń azotu pokarmowego",
    "Udział przekroczeń azotu pokarmowego",
    "AAE kwasowości",
    "AAE azotu pokarmowego",
    "AE kwasowości",
    "AE azotu pokarmowego",
    "Jednostka",
    "Jednostki:",
    "Polska i województwa",
    "Polska, województwa i %1",
    "Wykres:",
    "Kopiuj tabelę",
    "Zapisz CSV",
    "Z&amknij",
    "%1 pierwszych jednostek w kolejności tabeli",
    "Brak porównania: odniesienie wybiera przycisk „Porównaj z …” okna mapy.",
    "Porównanie: %1 (wartość) i %2 (odniesienie)",
    "przejścia przekroczeń",
    "Okno %1 właśnie liczy: wybierz je jako odniesienie po zakończeniu obliczeń.",
};

void zamien(std::string& t, std::string_view co, std::string_view na) {
  for (size_t p = t.find(co); p != std::string::npos; p = t.find(co, p + na.size())) t.replace(p, co.size(), na);
}

}  // namespace

std::string TekstPorownania(int n) {
  const std::string& t = Tekst(n);
  if (!t.empty() || n < Pierwszy || n >= Pierwszy + int(Domyslne.size())) return t;
  return Domyslne[size_t(n - Pierwszy)];
}

std::string TekstPorownania(int n, std::string_view a1, std::string_view a2) {
  std::string t = TekstPorownania(n);
  zamien(t, "%1", a1);
  zamien(t, "%2", a2);
  return t;
}

}  // namespace tervo
