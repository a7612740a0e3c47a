#include "geo_names.h"

#include <cstdint>
#include <cstdio>

namespace tervo::datagen {

namespace {

struct Rdzen {
  const char* duzy;  // capitalised, for municipality names
  const char* maly;  // lower case, for district adjectives
};
constexpr Rdzen Rdzenie[] = {
    {"Dęb", "dęb"},     {"Łąk", "łąk"},   {"Brzoz", "brzoz"}, {"Grąd", "grąd"},   {"Kłos", "kłos"},
    {"Olsz", "olsz"},   {"Sośn", "sośn"}, {"Świerk", "świerk"}, {"Wierzb", "wierzb"}, {"Źródł", "źródł"},
    {"Żołęd", "żołęd"}, {"Głóg", "głóg"}, {"Ślęż", "ślęż"},   {"Chełm", "chełm"}, {"Mszan", "mszan"},
    {"Rzęs", "rzęs"},   {"Jeż", "jeż"},   {"Kęp", "kęp"},     {"Mąk", "mąk"},     {"Cis", "cis"},
};
constexpr const char* Koncowki[] = {"owo", "ice", "ówka", "no", "isko", "owiec", "ów", "ęcin"};
constexpr int LiczbaRdzeni = sizeof(Rdzenie) / sizeof(Rdzenie[0]);
constexpr int LiczbaKoncowek = sizeof(Koncowki) / sizeof(Koncowki[0]);

uint32_t skrot(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

struct Kraj {
  const char* ne;
  const char* pl;
  int emitor;
};
constexpr Kraj Kraje[] = {
    {"France", "Francja", 1},
    {"Germany", "Niemcy", 2},
    {"Hungary", "Węgry", 3},
    {"Poland", "Polska", 4},
    {"United Kingdom", "Wielka Brytania", 5},
    {"Latvia", "Łotwa", 6},
    {"Belarus", "Białoruś", 7},
    {"Ukraine", "Ukraina", 8},
    {"Lithuania", "Litwa", 9},
    {"Czechia", "Republika Czeska", 10},
    {"Vatican", "Watykan", 0},
    {"Jersey", "Jersey", 0},
    {"Guernsey", "Guernsey", 0},
    {"Isle of Man", "Wyspa Man", 0},
    {"Turkey", "Turcja", 0},
    {"Tunisia", "Tunezja", 0},
    {"Syria", "Syria", 0},
    {"Switzerland", "Szwajcaria", 0},
    {"Sweden", "Szwecja", 0},
    {"Spain", "Hiszpania", 0},
    {"Slovakia", "Słowacja", 0},
    {"Slovenia", "Słowenia", 0},
    {"Serbia", "Serbia", 0},
    {"Saudi Arabia", "Arabia Saudyjska", 0},
    {"San Marino", "San Marino", 0},
    {"Russia", "Rosja", 0},
    {"Romania", "Rumunia", 0},
    {"Portugal", "Portugalia", 0},
    {"Norway", "Norwegia", 0},
    {"Netherlands", "Holandia", 0},
    {"Morocco", "Maroko", 0},
    {"Montenegro", "Czarnogóra", 0},
    {"Moldova", "Mołdawia", 0},
    {"Monaco", "Monako", 0},
    {"Malta", "Malta", 0},
    {"Macedonia", "Macedonia Północna", 0},
    {"Luxembourg", "Luksemburg", 0},
    {"Liechtenstein", "Liechtenstein", 0},
    {"Libya", "Libia", 0},
    {"Lebanon", "Liban", 0},
    {"Kuwait", "Kuwejt", 0},
    {"Kosovo", "Kosowo", 0},
    {"Kazakhstan", "Kazachstan", 0},
    {"Jordan", "Jordania", 0},
    {"Italy", "Włochy", 0},
    {"Israel", "Izrael", 0},
    {"Palestine", "Palestyna", 0},
    {"Ireland", "Irlandia", 0},
    {"Iraq", "Irak", 0},
    {"Iran", "Iran", 0},
    {"Iceland", "Islandia", 0},
    {"Greece", "Grecja", 0},
    {"Georgia", "Gruzja", 0},
    {"Åland", "Wyspy Alandzkie", 0},
    {"Finland", "Finlandia", 0},
    {"Estonia", "Estonia", 0},
    {"Egypt", "Egipt", 0},
    {"Greenland", "Grenlandia", 0},
    {"Faeroe Is.", "Wyspy Owcze", 0},
    {"Denmark", "Dania", 0},
    {"N. Cyprus", "Cypr Północny", 0},
    {"Cyprus", "Cypr", 0},
    {"Croatia", "Chorwacja", 0},
    {"Bulgaria", "Bułgaria", 0},
    {"Bosnia and Herz.", "Bośnia i Hercegowina", 0},
    {"Belgium", "Belgia", 0},
    {"Azerbaijan", "Azerbejdżan", 0},
    {"Austria", "Austria", 0},
    {"Armenia", "Armenia", 0},
    {"Andorra", "Andora", 0},
    {"Algeria", "Algieria", 0},
    {"Albania", "Albania", 0},
};

const Kraj* znajdz(std::string_view ne) {
  for (const auto& k : Kraje)
    if (ne == k.ne) return &k;
  return nullptr;
}

}  // namespace

std::string NazwaGminy(int id) {
  const uint32_t h = skrot(static_cast<uint32_t>(id) * 2u + 1u);
  return std::string("Gmina ") + Rdzenie[h % LiczbaRdzeni].duzy + Koncowki[(h / LiczbaRdzeni) % LiczbaKoncowek] +
         " " + std::to_string(id);
}

std::string NazwaPowiatu(int id) {
  const uint32_t h = skrot(static_cast<uint32_t>(id) * 2u);
  return std::string("Powiat ") + Rdzenie[h % LiczbaRdzeni].maly + "owski " + std::to_string(id);
}

std::string NazwaZlewni(int id) { return "Zlewnia syntetyczna " + std::to_string(id); }

std::string NazwaPunktu148(int id) {
  char nr[16];
  std::snprintf(nr, sizeof nr, "%03d", id);
  return std::string("Stała powierzchnia ") + nr;
}

std::string NazwaKraju(std::string_view nazwaNE) {
  const Kraj* k = znajdz(nazwaNE);
  return k ? k->pl : std::string(nazwaNE);
}

int EmitorEuropejski(std::string_view nazwaNE) {
  const Kraj* k = znajdz(nazwaNE);
  return k ? k->emitor : 0;
}

}  // namespace tervo::datagen
