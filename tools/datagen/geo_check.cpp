#include "geo_check.h"

#include <cmath>
#include <string>
#include <vector>

#include "geo_grid.h"
#include "platform/cp1250.h"
#include "platform/error.h"

namespace tervo::datagen {

namespace {

[[noreturn]] void blad(const std::string& co) { throw Blad("Niespójna geografia zbioru danych: " + co); }

void punktOk(const TPunkt& p, const std::string& co) {
  if (!std::isfinite(p.X) || !std::isfinite(p.Y) || p.X < -180 || p.X > 180 || p.Y < -90 || p.Y > 90)
    blad(co + " ma niepoprawne współrzędne");
}

void nazwaOk(const std::string& n, const std::string& co) {
  if (n.empty()) blad(co + " nie ma nazwy");
  const std::string w = utf8ToCp1250(n);
  if (w.size() > 30) blad(co + ": nazwa \"" + n + "\" jest dłuższa niż 30 znaków");
  if (cp1250ToUtf8(w) != n) blad(co + ": nazwy \"" + n + "\" nie da się zapisać w Windows-1250");
}

void ksztaltOk(const Wielokat& w, const std::string& co) {
  if (w.czesci.empty()) blad(co + " nie ma kształtu");
  for (const auto& r : w.czesci) {
    if (r.size() < 3) blad(co + " ma pierścień z mniej niż trzema punktami");
    for (const auto& p : r) punktOk(p, co);
  }
}

void jednostkiOk(const std::vector<Jednostka>& j, const char* rodzaj, size_t ileNadrzednych) {
  if (j.empty() || j.size() > 65535) blad(std::string("liczba jednostek (") + rodzaj + ") poza zakresem");
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string co = std::string(rodzaj) + " " + std::to_string(i + 1);
    if (j[i].id != static_cast<int>(i) + 1) blad(co + " ma identyfikator " + std::to_string(j[i].id));
    nazwaOk(j[i].nazwa, co);
    if (ileNadrzednych > 0 && (j[i].nadrzedna < 1 || j[i].nadrzedna > static_cast<int>(ileNadrzednych)))
      blad(co + " wskazuje nieistniejącą jednostkę nadrzędną");
    punktOk({j[i].lon, j[i].lat}, co);
    if (!std::isfinite(j[i].powierzchniaKm2) || j[i].powierzchniaKm2 <= 0) blad(co + " ma zerową powierzchnię");
    ksztaltOk(j[i].ksztalt, co);
  }
}

}  // namespace

void SprawdzGeografie(const Geografia& g) {
  // 50 km grid.
  if (g.komorki50.size() != 270) blad("siatka 50 km ma " + std::to_string(g.komorki50.size()) + " komórek");
  auto polska50 = [&](int id) { return id >= 1 && id <= 270 && g.komorki50[id - 1].wPolsce; };
  std::vector<int> ileEmitora(11, 0);
  for (size_t n = 0; n < g.komorki50.size(); ++n) {
    const Komorka50& k = g.komorki50[n];
    const std::string co = "komórka 50 km " + std::to_string(n + 1);
    if (k.id != static_cast<int>(n) + 1) blad(co + " ma identyfikator " + std::to_string(k.id));
    if (k.emepX < 0 || k.emepX > 255 || k.emepY < 0 || k.emepY > 255) blad(co + " ma indeksy EMEP poza 0..255");
    punktOk({k.lon, k.lat}, co);
    for (const auto& p : k.naroza) punktOk(p, co);
    const PunktSiatki s = GeoNaSiatke(k.lon, k.lat);
    if (ZaokraglenieEmep(s.x) + 35 != k.emepX || ZaokraglenieEmep(s.y) + 11 != k.emepY)
      blad(co + ": środek nie leży w komórce o jej indeksach EMEP");
    if (k.wPolsce) {
      if (k.emitorPL < 0 || k.emitorPL > 10) blad(co + " w Polsce ma emitor " + std::to_string(k.emitorPL));
      ++ileEmitora[k.emitorPL];
      if (!(k.udzialPolski > 0 && k.udzialPolski <= 1)) blad(co + " ma udział Polski poza (0, 1]");
    } else if (k.emitorPL != -1001001 || k.udzialPolski != 0) {
      blad(co + " poza Polską ma emitor lub udział Polski");
    }
  }
  for (int e = 1; e <= 10; ++e) {
    if (ileEmitora[e] != 1) blad("emitor krajowy " + std::to_string(e) + " ma " + std::to_string(ileEmitora[e]) + " komórek");
    if (g.komorkaEmitora[e] < 1 || g.komorkaEmitora[e] > 270 || g.komorki50[g.komorkaEmitora[e] - 1].emitorPL != e)
      blad("komórka emitora krajowego " + std::to_string(e) + " jest błędna");
  }
  // The rest of Poland of municipality scenarios goes to object 5.
  if (!g.komorki50[4].wPolsce || g.komorki50[4].emitorPL != 0)
    blad("obiekt 5 siatki 50 km nie jest komórką reszty Polski");

  // 1 km grid.
  if (g.komorki1.size() != 88383) blad("siatka 1 km ma " + std::to_string(g.komorki1.size()) + " komórek");
  std::vector<int> ileW50(271, 0);
  const double h = 0.49 / 50;
  for (size_t n = 0; n < g.komorki1.size(); ++n) {
    const Komorka1& k = g.komorki1[n];
    const std::string co = "komórka 1 km " + std::to_string(n + 1);
    if (k.id != static_cast<int>(n) + 1) blad(co + " ma identyfikator " + std::to_string(k.id));
    if (!polska50(k.id50)) blad(co + " nie leży w polskiej komórce 50 km");
    if (++ileW50[k.id50] > 2500) blad("komórka 50 km " + std::to_string(k.id50) + " ma więcej niż 2500 komórek 1 km");
    const Komorka50& c = g.komorki50[k.id50 - 1];
    if (k.emepX != c.emepX || k.emepY != c.emepY) blad(co + " ma indeksy EMEP innej komórki niż jej komórka 50 km");
    punktOk({k.lon, k.lat}, co);
    for (const auto& p : k.naroza) punktOk(p, co);
    const PunktSiatki s = GeoNaSiatke(k.lon, k.lat);
    for (double dx : {-h, h})
      for (double dy : {-h, h})
        if (ZaokraglenieEmep(s.x + dx) + 35 != c.emepX || ZaokraglenieEmep(s.y + dy) + 11 != c.emepY)
          blad(co + " wystaje poza swoją komórkę 50 km");
    if (k.gmina < 1 || k.gmina > static_cast<int>(g.gminy.size()) || k.powiat < 1 ||
        k.powiat > static_cast<int>(g.powiaty.size()) || k.wojewodztwo < 1 ||
        k.wojewodztwo > static_cast<int>(g.wojewodztwa.size()))
      blad(co + " nie należy do jednostki administracyjnej");
  }

  // Administrative units and their hierarchy.
  if (g.wojewodztwa.size() != 16) blad("liczba województw różna od 16");
  jednostkiOk(g.wojewodztwa, "województwo", 0);
  jednostkiOk(g.powiaty, "powiat", g.wojewodztwa.size());
  jednostkiOk(g.gminy, "gmina", g.powiaty.size());
  for (const auto& gm : g.gminy)
    if (!polska50(gm.id50)) blad("gmina " + std::to_string(gm.id) + " nie leży w polskiej komórce 50 km");
  auto zgodne = [&](int gmina, int powiat, int woj) {
    return g.gminy[gmina - 1].nadrzedna == powiat && g.powiaty[powiat - 1].nadrzedna == woj;
  };
  for (const auto& k : g.komorki1)
    if (!zgodne(k.gmina, k.powiat, k.wojewodztwo)) blad("komórka 1 km " + std::to_string(k.id) + " ma niezgodne jednostki");

  // Pointer lattice: every unit holds at least one point, so every unit has a
  // link to a 50 km cell.
  if (g.siatkaInfo.empty() || g.siatkaInfo.size() > 400000) blad("liczba punktów warstwy informacyjnej poza zakresem");
  std::vector<char> maG(g.gminy.size() + 1, 0), maP(g.powiaty.size() + 1, 0), maW(g.wojewodztwa.size() + 1, 0);
  for (const auto& p : g.siatkaInfo) {
    punktOk({p.lon, p.lat}, "punkt warstwy informacyjnej");
    if (!polska50(p.id50)) blad("punkt warstwy informacyjnej poza polską komórką 50 km");
    if (p.gmina < 1 || p.gmina > static_cast<int>(g.gminy.size()) || p.powiat < 1 ||
        p.powiat > static_cast<int>(g.powiaty.size()) || p.wojewodztwo < 1 ||
        p.wojewodztwo > static_cast<int>(g.wojewodztwa.size()) || !zgodne(p.gmina, p.powiat, p.wojewodztwo))
      blad("punkt warstwy informacyjnej bez zgodnych jednostek");
    maG[p.gmina] = maP[p.powiat] = maW[p.wojewodztwo] = 1;
  }
  for (size_t i = 1; i < maG.size(); ++i)
    if (!maG[i]) blad("gmina " + std::to_string(i) + " nie obejmuje żadnej komórki 1 km");
  for (size_t i = 1; i < maP.size(); ++i)
    if (!maP[i]) blad("powiat " + std::to_string(i) + " nie obejmuje żadnej komórki 1 km");
  for (size_t i = 1; i < maW.size(); ++i)
    if (!maW[i]) blad("województwo " + std::to_string(i) + " nie obejmuje żadnej komórki 1 km");

  // Countries.
  if (g.kraje.size() < 40 || g.kraje.size() > 65535) blad("liczba krajów poza zakresem");
  if (g.kraje[39].emitorEU != 4) blad("obiekt 40 mapy Europy nie jest Polską");
  std::vector<int> ileEU(11, 0);
  for (size_t n = 0; n < g.kraje.size(); ++n) {
    const Kraj& k = g.kraje[n];
    const std::string co = "kraj " + std::to_string(n + 1);
    nazwaOk(k.nazwa, co);
    if (k.emitorEU < 0 || k.emitorEU > 10) blad(co + " ma emitor europejski poza 0..10");
    ++ileEU[k.emitorEU];
    punktOk({k.lon, k.lat}, co);
    ksztaltOk(k.ksztalt, co);
  }
  for (int e = 1; e <= 10; ++e)
    if (ileEU[e] != 1) blad("emitor europejski " + std::to_string(e) + " nie jest dokładnie jednym krajem");

  // Monitoring points.
  if (g.punkty148.size() != 148) blad("liczba punktów SPO różna od 148");
  for (size_t n = 0; n < g.punkty148.size(); ++n) {
    const Punkt148& p = g.punkty148[n];
    const std::string co = "punkt SPO " + std::to_string(n + 1);
    if (p.id != static_cast<int>(n) + 1) blad(co + " ma identyfikator " + std::to_string(p.id));
    nazwaOk(p.nazwa, co);
    punktOk({p.lon, p.lat}, co);
    if (!polska50(p.id50) || p.id1 < 1 || p.id1 > static_cast<int>(g.komorki1.size()) ||
        g.komorki1[p.id1 - 1].id50 != p.id50)
      blad(co + " wskazuje złą komórkę");
  }
  jednostkiOk(g.zlewnie, "zlewnia", 0);
  ksztaltOk(g.polska, "zarys Polski");
}

}  // namespace tervo::datagen
