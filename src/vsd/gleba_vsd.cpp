#include "vsd/gleba_vsd.h"

#include <cmath>
#include <map>
#include <memory>

#include "maps/geo.h"
#include "platform/data_path.h"
#include "platform/dbf_table.h"
#include "platform/error.h"

namespace tervo {

namespace {

struct TTabelaVSD {
  DbfTable t;
  int fId, fLong, fLat, fThick;
  std::vector<int> pola;
};

const TTabelaVSD& tabela(const char* nazwa, bool zGruboscia) {
  // Delivered data, read once per file (the program root decides the file).
  static std::map<std::filesystem::path, std::unique_ptr<TTabelaVSD>> tabele;
  const std::filesystem::path plik = dataPath(nazwa);
  auto& w = tabele[plik];
  if (!w) {
    DbfTable t = DbfTable::open(plik);
    auto n = std::make_unique<TTabelaVSD>(TTabelaVSD{std::move(t), 0, 0, 0, -1, {}});
    n->fId = n->t.requireField("ID");
    n->fLong = n->t.requireField("LONG");
    n->fLat = n->t.requireField("LAT");
    if (zGruboscia) n->fThick = n->t.requireField("THICK");
    for (const char* p : PolaGlebyVSD) n->pola.push_back(n->t.requireField(p));
    w = std::move(n);
  }
  return *w;
}

TRekordVSD rekord(const TTabelaVSD& t, int r) {
  TRekordVSD w;
  w.ID = int32_t(t.t.readInt(r, t.fId));
  w.LONG = t.t.readDouble(r, t.fLong);
  w.LAT = t.t.readDouble(r, t.fLat);
  for (std::size_t i = 0; i < t.pola.size(); ++i) w.pola.emplace_back(PolaGlebyVSD[i], t.t.readDouble(r, t.pola[i]));
  return w;
}

}  // namespace

double TRekordVSD::pole(const std::string& nazwa) const {
  for (const auto& [n, v] : pola)
    if (n == nazwa) return v;
  return 0;
}

std::optional<TRekordVSD> RekordVSD(bool baza148, int32_t id, double thick) {
  const TTabelaVSD& t = tabela(baza148 ? NazwaVSD148 : NazwaVSD1x1, baza148);
  auto pasuje = [&](int r) {
    return !t.t.isDeleted(r) && t.t.readInt(r, t.fId) == id &&
           (!baza148 || std::fabs(t.t.readDouble(r, t.fThick) - thick) < 0.0005);
  };
  // The 1 km table is in cell order: record `id` is tried first.
  if (!baza148 && id >= 1 && id <= t.t.recordCount() && pasuje(id)) return rekord(t, id);
  for (int r = 1; r <= t.t.recordCount(); ++r)
    if (pasuje(r)) return rekord(t, r);
  return std::nullopt;
}

std::optional<TRekordVSD> NajblizszyPunktVSD(double X, double Y) {
  const TTabelaVSD& t = tabela(NazwaVSD148, true);
  int najlepszy = 0;
  double odl = 0;
  for (int r = 1; r <= t.t.recordCount(); ++r) {
    if (t.t.isDeleted(r)) continue;
    const double d = OdlegloscGeo(t.t.readDouble(r, t.fLong), t.t.readDouble(r, t.fLat), X, Y);
    if (najlepszy == 0 || d < odl) {
      najlepszy = r;
      odl = d;
    }
  }
  if (najlepszy == 0) return std::nullopt;
  return rekord(t, najlepszy);
}

std::vector<TWartoscPolaVSD> WartosciRekordu(const TRekordVSD& r, bool bsatZBazy) {
  std::vector<TWartoscPolaVSD> w;
  for (const auto& [n, v] : r.pola) {
    if (n == "bsat_0") {
      w.push_back({n, bsatZBazy ? v : -1.0, "0.######"});
      continue;
    }
    const char* wzor = "0.000###";
    if (n == "CEC" || n == "Cpool" || n == "CNrat_0") wzor = "0.######";
    if (n == "f_de") wzor = "0.0#####";
    w.push_back({n == "rho" ? "Bulkdens" : n, v, wzor});
  }
  return w;
}

}  // namespace tervo
