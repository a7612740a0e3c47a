// Synthetic monitoring data. The "measured" fields are smooth fields of their
// own (not the model results), higher in Upper Silesia and around the large
// towns, at the levels of the national monitoring around 2000. The isoline
// picture draws the SO2 field with marching squares.
#include "model_monitoring.h"

#include <uemf.h>
#include <uemf_utf.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "model_common.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo::datagen {
namespace {

struct Pola {
  PoleLosowe a{0xA504ull, 1.2}, b{0xA0C6ull, 1.0}, c{0x502ull, 0.8}, d{0x9110ull, 0.9};
};

double slask(double lon, double lat) { return std::exp(-std::pow(odlegloscKm(lon, lat, 19.0, 50.25) / 110.0, 2)); }

double miasta(double lon, double lat) {
  // Warsaw, Łódź, Cracow, Wrocław, Poznań, Gdańsk, Szczecin
  const double m[7][2] = {{21.01, 52.23}, {19.46, 51.76}, {19.94, 50.06}, {17.03, 51.11},
                          {16.93, 52.41}, {18.65, 54.35}, {14.55, 53.43}};
  double s = 0;
  for (const auto& p : m) s += std::exp(-std::pow(odlegloscKm(lon, lat, p[0], p[1]) / 45.0, 2));
  return s;
}

double stezenieSO2(const Pola& f, double lon, double lat) {
  return std::max(2.0, 6.0 + 16.0 * slask(lon, lat) + 3.0 * miasta(lon, lat) + 2.2 * f.a(lon, lat));
}


}  // namespace

std::vector<PomiarKomorki> zbudujPomiary(const Geografia& geo) {
  const Pola f;
  std::vector<PomiarKomorki> out;
  for (const Komorka50& k : geo.komorki50) {
    if (!k.wPolsce) continue;
    const double s = slask(k.lon, k.lat), m = miasta(k.lon, k.lat);
    PomiarKomorki p;
    p.id = k.id;
    p.aso4 = zaokraglij(std::max(12.0, 30.0 + 30.0 * s + 5.0 * m + 6.0 * f.b(k.lon, k.lat)), 2);
    p.anog = zaokraglij(std::max(2.0, 5.0 + 1.5 * s + 0.8 * m + 1.0 * f.c(k.lon, k.lat)), 2);
    p.so2 = zaokraglij(stezenieSO2(f, k.lon, k.lat), 2);
    p.no2 = zaokraglij(std::max(5.0, 13.0 + 9.0 * s + 6.0 * m + 2.5 * f.c(k.lon, k.lat)), 2);
    p.pm10 = zaokraglij(std::max(12.0, 24.0 + 14.0 * s + 5.0 * m + 3.0 * f.d(k.lon, k.lat)), 2);
    out.push_back(p);
  }
  return out;
}

void zapiszMon2000(const std::vector<PomiarKomorki>& p, const std::filesystem::path& katalogMonDep) {
  DbfTable t = DbfTable::create(katalogMonDep / "mon2000.DBF",
                                {FieldDef::integer("ID"), FieldDef::floating("ASO4", 10, 2),
                                 FieldDef::floating("ANOG", 10, 2), FieldDef::floating("SO2", 10, 2),
                                 FieldDef::floating("NO2", 10, 2), FieldDef::floating("PM10", 10, 2)});
  for (const auto& m : p) {
    int n = t.append();
    t.writeInt(n, 0, m.id);
    t.writeDouble(n, 1, m.aso4);
    t.writeDouble(n, 2, m.anog);
    t.writeDouble(n, 3, m.so2);
    t.writeDouble(n, 4, m.no2);
    t.writeDouble(n, 5, m.pm10);
  }
  t.commit();
}

namespace {

constexpr int W = 1000, H = 960;
constexpr double Lon0 = 13.8, Lon1 = 24.4, Lat0 = 48.8, Lat1 = 55.1;

U_POINT16 punkt(double lon, double lat) {
  return point16_set(int16_t(std::lround((lon - Lon0) / (Lon1 - Lon0) * W)),
                     int16_t(std::lround((Lat1 - lat) / (Lat1 - Lat0) * H)));
}

class Emf {
public:
  explicit Emf(const std::filesystem::path& plik) : plik_(plik) {
    if (emf_start(plik.string().c_str(), 1000000, 250000, &et_) || htable_create(64, 32, &eht_))
      throw Blad("Nie można utworzyć pliku " + plik.string() + ".");
  }
  ~Emf() {
    if (et_) emf_free(&et_);
    if (eht_) htable_free(&eht_);
  }
  void dodaj(char* rec) {
    if (!rec || emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), et_, U_REC_FREE))
      throw Blad("Nie można zapisać pliku " + plik_.string() + ".");
  }
  EMFHANDLES* uchwyty() { return eht_; }
  EMFTRACK* sciezka() { return et_; }
  void zakoncz() {
    dodaj(U_EMREOF_set(0, nullptr, et_));
    if (emf_finish(et_, eht_)) throw Blad("Nie można zapisać pliku " + plik_.string() + ".");
  }

private:
  std::filesystem::path plik_;
  EMFTRACK* et_ = nullptr;
  EMFHANDLES* eht_ = nullptr;
};

void pioro(Emf& e, uint32_t& uchwyt, U_COLORREF kolor, int grubosc) {
  if (uchwyt) e.dodaj(deleteobject_set(&uchwyt, e.uchwyty()));
  e.dodaj(createpen_set(&uchwyt, e.uchwyty(), logpen_set(U_PS_SOLID, point32_set(grubosc, grubosc), kolor)));
  e.dodaj(selectobject_set(uchwyt, e.uchwyty()));
}

void pedzel(Emf& e, uint32_t& uchwyt, U_COLORREF kolor) {
  if (uchwyt) e.dodaj(deleteobject_set(&uchwyt, e.uchwyty()));
  e.dodaj(createbrushindirect_set(&uchwyt, e.uchwyty(), logbrush_set(U_BS_SOLID, kolor, 0)));
  e.dodaj(selectobject_set(uchwyt, e.uchwyty()));
}

void linie(Emf& e, const std::vector<std::vector<U_POINT16>>& czesci) {
  std::vector<uint32_t> ile;
  std::vector<U_POINT16> pkt;
  for (const auto& c : czesci) {
    if (c.size() < 2) continue;
    ile.push_back(uint32_t(c.size()));
    pkt.insert(pkt.end(), c.begin(), c.end());
  }
  // A few thousand points per record keep every record well inside its limits.
  size_t p0 = 0, i0 = 0;
  while (i0 < ile.size()) {
    size_t i1 = i0, n = 0;
    while (i1 < ile.size() && (n + ile[i1] <= 4000 || i1 == i0)) n += ile[i1++];
    e.dodaj(U_EMRPOLYPOLYLINE16_set(rectl_set(pointl_set(0, 0), pointl_set(W, H)), uint32_t(i1 - i0), &ile[i0],
                                    uint32_t(n), &pkt[p0]));
    p0 += n;
    i0 = i1;
  }
}

void tekst(Emf& e, int x, int y, const std::string& utf8) {
  size_t n = 0;
  std::unique_ptr<uint16_t, decltype(&std::free)> w(U_Utf8ToUtf16le(utf8.c_str(), 0, &n), &std::free);
  if (!w) throw Blad("Generator danych: tekst rysunku stacji");
  // Advance of each character: the record wants one entry per character.
  std::vector<uint32_t> dx(n, 12);
  char* et = emrtext_set(pointl_set(x, y), U_NUM_STR(n), 2, w.get(), U_ETO_NONE, U_RCL_DEF, dx.data());
  e.dodaj(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(et)));
  std::free(et);
}

}  // namespace

void zapiszStacjeEmf(const Geografia& geo, const std::filesystem::path& plik) {
  const Pola f;
  Emf e(plik);
  size_t nd = 0;
  std::unique_ptr<uint16_t, decltype(&std::free)> opis(
      U_Utf8ToUtf16le("TERVO-DAL stacje pomiarowe SO2", 0, &nd), &std::free);
  // Description: text, a terminator and a second terminator.
  std::vector<uint16_t> desc(opis.get(), opis.get() + nd);
  desc.push_back(0);
  desc.push_back(0);
  U_RECTL granice = rectl_set(pointl_set(0, 0), pointl_set(W - 1, H - 1));
  // Frame in 0.01 mm at 96 dpi.
  U_RECTL ramka = rectl_set(pointl_set(0, 0), pointl_set(W * 2540 / 96, H * 2540 / 96));
  e.dodaj(U_EMRHEADER_set(granice, ramka, nullptr, U_CBSTR(desc.size()), desc.data(), sizel_set(1920, 1080),
                          sizel_set(508, 286), 0));
  e.dodaj(U_EMRSETMAPMODE_set(U_MM_TEXT));
  e.dodaj(U_EMRSETBKMODE_set(U_TRANSPARENT));
  uint32_t hPioro = 0, hPedzel = 0;

  // White background.
  pioro(e, hPioro, U_RGB(255, 255, 255), 1);
  pedzel(e, hPedzel, U_RGB(255, 255, 255));
  e.dodaj(U_EMRRECTANGLE_set(rectl_set(pointl_set(0, 0), pointl_set(W, H))));

  // Isolines: marching squares on a 0.05 x 0.04 degree lattice.
  const double dx = 0.05, dy = 0.04;
  const int nx = int((Lon1 - Lon0) / dx) + 1, ny = int((Lat1 - Lat0) / dy) + 1;
  std::vector<double> v(size_t(nx * ny));
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) v[size_t(j * nx + i)] = stezenieSO2(f, Lon0 + i * dx, Lat0 + j * dy);
  const double poziomy[] = {4, 6, 8, 10, 12, 15, 20, 25};
  const U_COLORREF kolory[] = {U_RGB(0, 0, 255),   U_RGB(0, 128, 255), U_RGB(0, 160, 0),   U_RGB(128, 200, 0),
                               U_RGB(230, 200, 0), U_RGB(255, 128, 0), U_RGB(255, 0, 0),   U_RGB(128, 0, 0)};
  for (size_t l = 0; l < std::size(poziomy); ++l) {
    const double L = poziomy[l];
    std::vector<std::vector<U_POINT16>> odcinki;
    for (int j = 0; j + 1 < ny; ++j)
      for (int i = 0; i + 1 < nx; ++i) {
        const double x0 = Lon0 + i * dx, y0 = Lat0 + j * dy;
        const double c[4] = {v[size_t(j * nx + i)], v[size_t(j * nx + i + 1)], v[size_t((j + 1) * nx + i + 1)],
                             v[size_t((j + 1) * nx + i)]};
        const double px[4] = {x0, x0 + dx, x0 + dx, x0}, py[4] = {y0, y0, y0 + dy, y0 + dy};
        // crossing points on the four edges, in order
        double qx[4], qy[4];
        int n = 0;
        for (int k = 0; k < 4; ++k) {
          int k2 = (k + 1) % 4;
          if ((c[k] < L) != (c[k2] < L)) {
            double t = (L - c[k]) / (c[k2] - c[k]);
            qx[n] = px[k] + t * (px[k2] - px[k]);
            qy[n] = py[k] + t * (py[k2] - py[k]);
            ++n;
          }
        }
        for (int k = 0; k + 1 < n; k += 2) {
          double mx = 0.5 * (qx[k] + qx[k + 1]), my = 0.5 * (qy[k] + qy[k + 1]);
          if (!wewnatrz(geo.polska, mx, my)) continue;
          odcinki.push_back({punkt(qx[k], qy[k]), punkt(qx[k + 1], qy[k + 1])});
        }
      }
    pioro(e, hPioro, kolory[l], 2);
    linie(e, odcinki);
  }

  // The outline of Poland.
  std::vector<std::vector<U_POINT16>> kontur;
  for (const auto& r : geo.polska.czesci) {
    std::vector<U_POINT16> p;
    for (const auto& q : r) p.push_back(punkt(q.X, q.Y));
    if (!r.empty()) p.push_back(punkt(r.front().X, r.front().Y));
    kontur.push_back(std::move(p));
  }
  pioro(e, hPioro, U_RGB(0, 0, 0), 3);
  linie(e, kontur);

  // Stations: WIOŚ (red), WSSE (lime), research institutes (blue).
  const U_COLORREF stacje[3] = {U_RGB(255, 0, 0), U_RGB(0, 255, 0), U_RGB(0, 0, 255)};
  pioro(e, hPioro, U_RGB(0, 0, 0), 1);
  for (int rodzaj = 0; rodzaj < 3; ++rodzaj) {
    pedzel(e, hPedzel, stacje[rodzaj]);
    for (const Punkt148& p : geo.punkty148) {
      if (p.id % 3 != rodzaj) continue;
      U_POINT16 s = punkt(p.lon, p.lat);
      e.dodaj(U_EMRRECTANGLE_set(rectl_set(pointl_set(s.x - 5, s.y - 5), pointl_set(s.x + 5, s.y + 5))));
    }
  }

  // Title and the scale of the levels.
  uint32_t hFont = 0;
  uint16_t* krojPisma = U_Utf8ToUtf16le("Arial", 0, nullptr);
  U_LOGFONT lf = logfont_set(-22, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_EASTEUROPE_CHARSET, U_OUT_DEFAULT_PRECIS,
                             U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, krojPisma);
  std::free(krojPisma);
  char* elf = reinterpret_cast<char*>(&lf);
  e.dodaj(extcreatefontindirectw_set(&hFont, e.uchwyty(), elf, nullptr));
  e.dodaj(selectobject_set(hFont, e.uchwyty()));
  e.dodaj(U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
  e.dodaj(U_EMRSETTEXTALIGN_set(U_TA_LEFT | U_TA_BASELINE));
  tekst(e, 20, 36, "Stężenie SO2 [µg/m3] - pomiary 2000");
  for (size_t l = 0; l < std::size(poziomy); ++l) {
    int y = H - 30 - int(std::size(poziomy) - 1 - l) * 26;
    pioro(e, hPioro, kolory[l], 3);
    std::vector<std::vector<U_POINT16>> p = {{point16_set(20, int16_t(y - 7)), point16_set(60, int16_t(y - 7))}};
    linie(e, p);
    tekst(e, 70, y, std::to_string(int(poziomy[l])));
  }
  e.zakoncz();
}

}  // namespace tervo::datagen
