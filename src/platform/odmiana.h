#pragma once
// Polish plural forms of a counted noun: 1 obiekt, 3 obiekty, 5 obiektów,
// 22 obiekty, 12 obiektów.
#include <string>

namespace tervo {

// The form that goes with n: `jeden` for 1, `kilka` for 2-4, 22-24, 32-34 ...
// (not 12-14), `wiele` for the rest (0 included).
const char* FormaLiczby(long long n, const char* jeden, const char* kilka, const char* wiele);
// The number and its form: "3 obiekty".
std::string LiczbaZOdmiana(long long n, const char* jeden, const char* kilka, const char* wiele);
// The same with the forms as the numbered texts nrFormy, nrFormy + 1 and
// nrFormy + 2 (platform/teksty.h), the design texts given: a translation
// gives its own forms (English: "object", "objects", "objects").
std::string LiczbaZOdmiana(long long n, int nrFormy, const char* jeden, const char* kilka, const char* wiele);

}  // namespace tervo
