#include "maps/import_shp.h"

#include <shapefil.h>

#include <memory>
#include <string>
#include <system_error>

#include "maps/mdl.h"
#include "platform/error.h"
#include "platform/pliki.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

// shapelib reports its errors through a hook without context: the last
// message of this thread is kept for the message of the import.
thread_local std::string ostatniBladShp;
void zapamietajBlad(const char* komunikat) { ostatniBladShp = komunikat ? komunikat : ""; }

std::string nazwa(const fs::path& p) { return "„" + p.string() + "”"; }

[[noreturn]] void blad(const fs::path& shp, const std::string& co) {
  throw Blad("Plik " + nazwa(shp) + ": " + co);
}

struct ZamknijShp {
  void operator()(SHPInfo* h) const { SHPClose(h); }
};

// The MDL type of a shapefile type: Z and M variants read as their plain types.
int typMapy(int typShp) {
  switch (typShp) {
    case SHPT_POINT: case SHPT_POINTZ: case SHPT_POINTM: return 1;
    case SHPT_ARC: case SHPT_ARCZ: case SHPT_ARCM: return 3;
    case SHPT_POLYGON: case SHPT_POLYGONZ: case SHPT_POLYGONM: return 5;
    default: return 0;
  }
}

std::string nazwaTypu(int typShp) {
  const char* n = SHPTypeName(typShp);
  return std::to_string(typShp) + (n ? std::string(" (") + n + ")" : std::string());
}

}  // namespace

TWynikImportu ImportujShapefile(const fs::path& shp, const fs::path& mdl) {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.Error = zapamietajBlad;
  ostatniBladShp.clear();
  std::error_code ec;
  if (!fs::is_regular_file(shp, ec)) blad(shp, "plik nie istnieje.");
  std::unique_ptr<SHPInfo, ZamknijShp> h(SHPOpenLL(shp.c_str(), "rb", &hooks));
  if (!h)
    blad(shp, "nie można go odczytać jako pliku shapefile z indeksem .shx" +
                  (ostatniBladShp.empty() ? std::string(".") : " (" + ostatniBladShp + ")."));
  SHPSetFastModeReadObject(h.get(), 1);

  int ile = 0, typShp = 0;
  double min[4], max[4];
  SHPGetInfo(h.get(), &ile, &typShp, min, max);
  TWynikImportu w;
  w.typ = typMapy(typShp);
  if (w.typ == 0)
    blad(shp, "typ obiektów " + nazwaTypu(typShp) + " nie jest obsługiwany (dopuszczalne punkty, linie, wieloboki).");
  if (ile < 0 || ile > MaksObiektow)
    blad(shp, "za dużo rekordów (" + std::to_string(ile) + ", najwyżej " + std::to_string(MaksObiektow) + ").");

  TMapa m;
  m.Typ = w.typ;
  m.XMin = min[0];
  m.YMin = min[1];
  m.XMax = max[0];
  m.YMax = max[1];
  m.poczatek.reserve(std::size_t(ile) + 1);
  m.poczatek.push_back(0);
  {
    PasekPostepuMapy postep("Import mapy", ile);
    for (int i = 0; i < ile; ++i) {
      const std::string rekord = "rekord " + std::to_string(i + 1);
      ostatniBladShp.clear();
      SHPObject* o = SHPReadObject(h.get(), i);
      if (!o)
        blad(shp, rekord + " nie daje się odczytać (plik uszkodzony lub obcięty" +
                      (ostatniBladShp.empty() ? std::string(")") : ": " + ostatniBladShp + ")") + ".");
      struct Zwolnij {
        SHPObject* o;
        ~Zwolnij() { SHPDestroyObject(o); }
      } zwolnij{o};
      if (o->nSHPType == SHPT_NULL) {
        if (w.typ == 1) blad(shp, rekord + " nie ma punktu (pusty obiekt), a mapa punktowa wymaga punktu w każdym rekordzie.");
        ++w.puste;
      } else if (typMapy(o->nSHPType) != w.typ) {
        blad(shp, rekord + " ma typ " + nazwaTypu(o->nSHPType) + " inny niż typ pliku " + nazwaTypu(typShp) + ".");
      } else if (w.typ == 1) {
        if (o->nVertices != 1) blad(shp, rekord + ": punkt bez współrzędnych.");
        m.punkty.push_back({o->padfX[0], o->padfY[0]});
      } else {
        int czesc = 0;
        for (int k = 0; k < o->nVertices; ++k) {
          while (czesc < o->nParts && o->panPartStart[czesc] <= k) {
            m.punkty.push_back(SeparatorCzesci);
            ++czesc;
          }
          const TPunkt p{o->padfX[k], o->padfY[k]};
          if (p == ZnacznikObiektu || p == SeparatorCzesci)
            blad(shp, rekord + ": punkt o współrzędnych zastrzeżonych dla znaczników mapy MDL.");
          m.punkty.push_back(p);
        }
      }
      if (m.punkty.size() >= 0xFFFFFFFFu) blad(shp, "za dużo punktów.");
      m.poczatek.push_back(uint32_t(m.punkty.size()));
      postep.krok();
    }
  }
  w.obiekty = ile;

  // The table goes first under a temporary name, so that the map and its
  // table appear together (or neither, when the map cannot be written).
  const fs::path tabela = IstniejacyPlikObok(shp, "dbf");
  fs::path tymczasowa;
  if (!tabela.empty()) {
    tymczasowa = TabelaMapy(mdl);
    tymczasowa += ".import~";
    KopiujPlik(tabela, tymczasowa);
  }
  try {
    ZapiszPlikMDL(mdl, m);
  } catch (...) {
    if (!tymczasowa.empty()) fs::remove(tymczasowa, ec);
    throw;
  }
  if (!tymczasowa.empty()) {
    fs::rename(tymczasowa, TabelaMapy(mdl), ec);
    if (ec) {
      fs::remove(tymczasowa, ec);
      throw Blad("Mapa " + nazwa(mdl) + " została zapisana, ale nie można zapisać jej tabeli " +
                 nazwa(TabelaMapy(mdl)) + ".");
    }
    w.tabela = true;
  }
  return w;
}

}  // namespace tervo
