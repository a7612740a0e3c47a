#include "report/geopackage.h"

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>

#include "maps/gdal_sesja.h"
#include "maps/mdl.h"
#include "mapwindow/porownanie.h"
#include "model/stan_okna.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "report/styl_qgis.h"
#include "report/teksty_raportu.h"
#include "report/warstwy_wynikow.h"

namespace tervo {

namespace {

namespace fs = std::filesystem;

using TGeometrie = std::vector<std::unique_ptr<OGRGeometry>>;

bool jestSeparator(const TPunkt& p) { return p == SeparatorCzesci; }

// The parts of an object as OGR builds them: its points between separators.
template <typename F>
void czesci(std::span<const TPunkt> punkty, F&& czesc) {
  size_t a = 0;
  for (size_t i = 0; i <= punkty.size(); ++i) {
    if (i < punkty.size() && !jestSeparator(punkty[i])) continue;
    if (i > a) czesc(punkty.subspan(a, i - a));
    a = i + 1;
  }
}

std::unique_ptr<OGRLinearRing> pierscien(std::span<const TPunkt> p) {
  auto r = std::make_unique<OGRLinearRing>();
  r->setNumPoints(int(p.size()), FALSE);
  for (size_t i = 0; i < p.size(); ++i) r->setPoint(int(i), p[i].X, p[i].Y);
  r->closeRings();
  return r;
}

// A polygon object: its parts are outer rings and holes (the MDL keeps both
// as parts); OGR tells which ring lies in which.
std::unique_ptr<OGRGeometry> wielokat(std::span<const TPunkt> punkty) {
  std::vector<std::unique_ptr<OGRPolygon>> pola;
  czesci(punkty, [&](std::span<const TPunkt> c) {
    if (c.size() < 3) return;  // no area
    auto p = std::make_unique<OGRPolygon>();
    p->addRingDirectly(pierscien(c).release());
    pola.push_back(std::move(p));
  });
  auto multi = std::make_unique<OGRMultiPolygon>();
  if (pola.size() == 1) {
    multi->addGeometryDirectly(pola.front().release());
    return multi;
  }
  if (pola.empty()) return multi;
  std::vector<OGRGeometry*> surowe;
  for (auto& p : pola) surowe.push_back(p.release());
  int poprawne = FALSE;
  const char* opcje[] = {"METHOD=DEFAULT", nullptr};
  std::unique_ptr<OGRGeometry> g(
      OGRGeometryFactory::organizePolygons(surowe.data(), int(surowe.size()), &poprawne, opcje));
  return std::unique_ptr<OGRGeometry>(OGRGeometryFactory::forceToMultiPolygon(g.release()));
}

std::unique_ptr<OGRGeometry> linia(std::span<const TPunkt> punkty) {
  auto multi = std::make_unique<OGRMultiLineString>();
  czesci(punkty, [&](std::span<const TPunkt> c) {
    if (c.size() < 2) return;
    auto l = std::make_unique<OGRLineString>();
    l->setNumPoints(int(c.size()), FALSE);
    for (size_t i = 0; i < c.size(); ++i) l->setPoint(int(i), c[i].X, c[i].Y);
    multi->addGeometryDirectly(l.release());
  });
  return multi;
}

std::unique_ptr<OGRGeometry> punkt(std::span<const TPunkt> punkty) {
  for (const TPunkt& p : punkty)
    if (!jestSeparator(p)) return std::make_unique<OGRPoint>(p.X, p.Y);
  return std::make_unique<OGRPoint>();  // empty
}

OGRwkbGeometryType typGeometrii(int typMapy) {
  return typMapy == 1 ? wkbPoint : typMapy == 3 ? wkbMultiLineString : wkbMultiPolygon;
}

// The geometry of every object of a map, built once for all its layers.
TGeometrie geometrie(const TMapa& mapa) {
  TGeometrie g(size_t(mapa.liczbaObiektow()));
  const int typ = mapa.typ();
  for (int i = 1; i <= mapa.liczbaObiektow(); ++i) {
    const auto p = mapa.Punkty(i);
    g[size_t(i - 1)] = typ == 1 ? punkt(p) : typ == 3 ? linia(p) : wielokat(p);
  }
  return g;
}

bool brakDanych(double v) { return v == NoDataValue || !std::isfinite(v); }

class TZapisGeoPackage {
public:
  TZapisGeoPackage(const fs::path& plik, const std::string& opis) : plik_(plik), opis_(opis) {
    static std::atomic<int> licznik{0};
    nazwa_ = "/vsimem/tervo_wyniki_" + std::to_string(getpid()) + "_" + std::to_string(++licznik) + ".gpkg";
    GDALDriver* sterownik = GetGDALDriverManager()->GetDriverByName("GPKG");
    if (!sterownik) komunikaty_.Zglos(naglowek() + TekstLub(1400, "GDAL nie ma sterownika GeoPackage (GPKG)."));
    ds_.reset(sterownik->Create(nazwa_.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds_) komunikaty_.Zglos(naglowek() + TekstLub(1401, "nie można go utworzyć."));
    uklad_.importFromEPSG(4326);
    uklad_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  }
  ~TZapisGeoPackage() {
    ds_.reset();
    VSIUnlink(nazwa_.c_str());
  }

  int64_t Warstwa(const TWarstwaWyniku& w);
  void Style(const std::vector<TWarstwaWyniku>& warstwy);
  void Zatwierdz();

private:
  std::string naglowek() const { return TekstLub(1402, "Plik %1: ", {plik_.string()}); }
  void sql(const std::string& polecenie, const std::string& co) {
    ds_->ReleaseResultSet(ds_->ExecuteSQL(polecenie.c_str(), nullptr, nullptr));
    sprawdz(true, co);
  }
  void indeks(const std::string& warstwa, const TMapa& mapa);
  void sprawdz(bool ok, const std::string& co) {
    if (!ok || komunikaty_.JestBlad()) komunikaty_.Zglos(naglowek() + co);
  }

  fs::path plik_;
  std::string opis_, nazwa_;
  TKomunikatyGdal komunikaty_;
  GDALDatasetUniquePtr ds_;
  OGRSpatialReference uklad_;
  std::map<const TMapa*, TGeometrie> geometrie_;
  std::map<const TMapa*, std::string> indeksy_;  // the first layer indexed of each map
};

// The spatial index (the GeoPackage's rtree) of a layer (its name is of
// letters, digits and "_" only: NazwaWarstwyWyniku). SQLite's rtree takes
// its entries one by one (about 10 µs each: 1 s for the 1 km grid); layers of
// one map share their geometry and object numbers, so their indexes are the
// same: the first is built, the others are copies of its tables, with the
// triggers and the extension's entry of the first renamed.
void TZapisGeoPackage::indeks(const std::string& warstwa, const TMapa& mapa) {
  const std::string blad = TekstLub(1403, "nie można utworzyć indeksu przestrzennego warstwy %1.", {warstwa});
  const auto [it, pierwsza] = indeksy_.try_emplace(&mapa, warstwa);
  if (pierwsza) {
    sql("SELECT CreateSpatialIndex('" + warstwa + "', 'geom')", blad);
    return;
  }
  const std::string& wzor = it->second;
  const std::string rt = "rtree_" + warstwa + "_geom", rtWzoru = "rtree_" + wzor + "_geom";
  sprawdz(ds_->StartTransaction() == OGRERR_NONE, blad);
  sql("CREATE VIRTUAL TABLE \"" + rt + "\" USING rtree(id, minx, maxx, miny, maxy)", blad);
  for (const char* tabela : {"_node", "_rowid", "_parent"}) {
    sql("DELETE FROM \"" + rt + tabela + "\"", blad);
    sql("INSERT INTO \"" + rt + tabela + "\" SELECT * FROM \"" + rtWzoru + tabela + "\"", blad);
  }
  std::vector<std::string> wyzwalacze;
  const std::string zapytanie = "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '" + wzor +
                                "' AND name LIKE 'rtree\\_%' ESCAPE '\\'";
  if (OGRLayer* r = ds_->ExecuteSQL(zapytanie.c_str(), nullptr, nullptr)) {
    for (auto& f : *r) wyzwalacze.push_back(f->GetFieldAsString(0));
    ds_->ReleaseResultSet(r);
  }
  sprawdz(!wyzwalacze.empty(), blad);
  for (std::string w : wyzwalacze) {
    for (size_t p = 0; (p = w.find(wzor, p)) != std::string::npos; p += warstwa.size()) w.replace(p, wzor.size(), warstwa);
    sql(w, blad);
  }
  sql("INSERT INTO gpkg_extensions (table_name, column_name, extension_name, definition, scope) SELECT '" + warstwa +
          "', column_name, extension_name, definition, scope FROM gpkg_extensions WHERE table_name = '" + wzor +
          "' AND extension_name = 'gpkg_rtree_index'",
      blad);
  sprawdz(ds_->CommitTransaction() == OGRERR_NONE, blad);
}

int64_t TZapisGeoPackage::Warstwa(const TWarstwaWyniku& w) {
  const TMapa& mapa = *w.Geometria;
  auto [it, nowa] = geometrie_.try_emplace(&mapa);
  if (nowa) it->second = geometrie(mapa);
  TGeometrie& geom = it->second;

  const std::string identyfikator = w.Jednostka.empty() ? w.Tytul : w.Tytul + " " + w.Jednostka;
  const std::string opcjaId = "IDENTIFIER=" + identyfikator, opcjaOpis = "DESCRIPTION=" + opis_;
  // The spatial index is made after the features (indeks()).
  const char* opcje[] = {"GEOMETRY_NAME=geom", "FID=fid", "SPATIAL_INDEX=NO", opcjaId.c_str(), opcjaOpis.c_str(),
                         nullptr};
  OGRLayer* l = ds_->CreateLayer(w.Nazwa.c_str(), &uklad_, typGeometrii(mapa.typ()), const_cast<char**>(opcje));
  sprawdz(l != nullptr, TekstLub(1404, "nie można utworzyć warstwy %1.", {w.Nazwa}));
  struct TPole {
    const char* nazwa;
    OGRFieldType typ;
    int szerokosc;
  };
  std::vector<TPole> pola = {{"object", OFTInteger, 0}};
  if (w.Nazwy) pola.push_back({"name", OFTString, 0});
  pola.insert(pola.end(), {{"value", OFTReal, 0}, {"class", OFTInteger, 0}, {"class_label", OFTString, 0},
                           {"colour", OFTString, 7}});
  if (w.Roznica) pola.insert(pola.end(), {{"reference", OFTReal, 0}, {"delta", OFTReal, 0}, {"delta_percent", OFTReal, 0}});
  for (const TPole& p : pola) {
    OGRFieldDefn d(p.nazwa, p.typ);
    if (p.szerokosc > 0) d.SetWidth(p.szerokosc);
    sprawdz(l->CreateField(&d) == OGRERR_NONE, TekstLub(1405, "nie można utworzyć pola %1 warstwy %2.", {p.nazwa, w.Nazwa}));
  }
  const OGRFeatureDefn* defn = l->GetLayerDefn();
  auto pole = [defn](const char* n) { return defn->GetFieldIndex(n); };
  const int fObiekt = pole("object"), fNazwa = pole("name"), fWartosc = pole("value"), fKlasa = pole("class"),
            fEtykieta = pole("class_label"), fKolor = pole("colour"), fOdn = pole("reference"), fDelta = pole("delta"),
            fProc = pole("delta_percent");

  // Colours and labels of the ranges, one text each, set per object by index.
  const TModKolorVar* leg = w.Legenda;
  const int ileZakresow = leg ? std::clamp(int(leg->Ilosc), 0, TModKolorVar::MaksZakresow) : 0;
  std::vector<std::string> kolory(size_t(ileZakresow) + 1);
  kolory[0] = leg ? KolorHex(leg->Zakresy[0].Kolor) : std::string();
  for (int i = 1; i <= ileZakresow; ++i) kolory[size_t(i)] = KolorHex(leg->Zakresy[size_t(i)].Kolor);

  auto liczba = [](OGRFeature& f, int pole, double v) {
    if (brakDanych(v))
      f.SetFieldNull(pole);
    else
      f.SetField(pole, v);
  };
  auto tekst = [](OGRFeature& f, int pole, const std::string& t) {
    if (t.empty())
      f.SetFieldNull(pole);
    else
      f.SetField(pole, t.c_str());
  };

  sprawdz(ds_->StartTransaction() == OGRERR_NONE, TekstLub(1406, "nie można zapisać warstwy %1.", {w.Nazwa}));
  OGRFeature f(const_cast<OGRFeatureDefn*>(defn));
  const int n = mapa.liczbaObiektow();
  for (int i = 1; i <= n; ++i) {
    const size_t o = size_t(i - 1);
    const double v = o < w.Wartosci.size() ? w.Wartosci[o] : NoDataValue;
    const int klasa = o < w.Klasy.Klasa.size() ? w.Klasy.Klasa[o] : 0;
    f.SetFID(i);
    f.SetField(fObiekt, i);
    if (fNazwa >= 0) tekst(f, fNazwa, (*w.Nazwy)[o]);
    liczba(f, fWartosc, v);
    if (klasa > 0 && klasa <= ileZakresow) {
      f.SetField(fKlasa, klasa);
      tekst(f, fEtykieta, size_t(klasa - 1) < w.Etykiety.size() ? w.Etykiety[size_t(klasa - 1)] : std::string());
    } else {
      f.SetFieldNull(fKlasa);
      f.SetFieldNull(fEtykieta);
    }
    tekst(f, fKolor, kolory[size_t(klasa > 0 && klasa <= ileZakresow ? klasa : 0)]);
    if (w.Roznica) {
      const TRoznicaWarstwy& r = *w.Roznica;
      liczba(f, fOdn, o < r.Odniesienie.size() ? r.Odniesienie[o] : NoDataValue);
      liczba(f, fDelta, o < r.Delta.size() ? r.Delta[o] : NoDataValue);
      liczba(f, fProc, o < r.DeltaProc.size() ? r.DeltaProc[o] : NoDataValue);
    }
    // The geometry is lent to the feature and taken back, so each is built once.
    f.SetGeometryDirectly(geom[o].release());
    const OGRErr e = l->CreateFeature(&f);
    geom[o].reset(f.StealGeometry());
    // The message is made only on a failure: this runs once per object.
    if (e != OGRERR_NONE || komunikaty_.JestBlad())
      sprawdz(false, TekstLub(1407, "nie można zapisać obiektu %1 warstwy %2.", {std::to_string(i), w.Nazwa}));
  }
  sprawdz(ds_->CommitTransaction() == OGRERR_NONE, TekstLub(1406, "nie można zapisać warstwy %1.", {w.Nazwa}));
  indeks(w.Nazwa, mapa);
  return n;
}

// layer_styles as QGIS creates it in a GeoPackage.
void TZapisGeoPackage::Style(const std::vector<TWarstwaWyniku>& warstwy) {
  OGRLayer* l = ds_->CreateLayer("layer_styles", nullptr, wkbNone, nullptr);
  sprawdz(l != nullptr, TekstLub(1408, "nie można utworzyć tabeli layer_styles."));
  for (const char* p : {"f_table_catalog", "f_table_schema", "f_table_name", "f_geometry_column", "styleName",
                        "styleQML", "styleSLD", "description", "owner", "ui"}) {
    OGRFieldDefn d(p, OFTString);
    sprawdz(l->CreateField(&d) == OGRERR_NONE, TekstLub(1408, "nie można utworzyć tabeli layer_styles."));
  }
  OGRFieldDefn domyslny("useAsDefault", OFTInteger);
  domyslny.SetSubType(OFSTBoolean);
  OGRFieldDefn czas("update_time", OFTDateTime);
  sprawdz(l->CreateField(&domyslny) == OGRERR_NONE && l->CreateField(&czas) == OGRERR_NONE,
          TekstLub(1408, "nie można utworzyć tabeli layer_styles."));
  sprawdz(ds_->StartTransaction() == OGRERR_NONE, TekstLub(1409, "nie można zapisać tabeli layer_styles."));
  for (const TWarstwaWyniku& w : warstwy) {
    OGRFeature f(l->GetLayerDefn());
    const int typ = w.Geometria->typ();
    f.SetField("f_table_catalog", "");
    f.SetField("f_table_schema", "");
    f.SetField("f_table_name", w.Nazwa.c_str());
    f.SetField("f_geometry_column", "geom");
    f.SetField("styleName", w.Nazwa.c_str());
    f.SetField("styleQML", StylQgis(w, typ, w.Obrys).c_str());
    f.SetField("styleSLD", "");
    f.SetField("useAsDefault", 1);
    f.SetField("description", w.Tytul.c_str());
    f.SetField("owner", "");
    f.SetFieldNull(f.GetFieldIndex("ui"));
    f.SetField("update_time", "2000-01-01T00:00:00Z");
    sprawdz(l->CreateFeature(&f) == OGRERR_NONE, TekstLub(1410, "nie można zapisać stylu warstwy %1.", {w.Nazwa}));
  }
  sprawdz(ds_->CommitTransaction() == OGRERR_NONE, TekstLub(1409, "nie można zapisać tabeli layer_styles."));
}

void TZapisGeoPackage::Zatwierdz() {
  // Closing writes everything into the file in memory.
  ds_.reset();
  sprawdz(true, TekstLub(1411, "nie można go zamknąć."));
  vsi_l_offset dlugosc = 0;
  GByte* dane = VSIGetMemFileBuffer(nazwa_.c_str(), &dlugosc, FALSE);
  sprawdz(dane != nullptr, TekstLub(1412, "GDAL nie zwrócił jego treści."));
  ZapiszPlikAtomowo(plik_, std::string_view(reinterpret_cast<const char*>(dane), size_t(dlugosc)), TekstLub(1413, "pliku GeoPackage"));
}

}  // namespace

TWynikGeoPackage ZapiszGeoPackage(const std::vector<TWarstwaWyniku>& warstwy, const fs::path& plik,
                                  const std::string& opis) {
  TZapisGeoPackage z(plik, opis);
  TWynikGeoPackage w;
  for (const TWarstwaWyniku& x : warstwy) {
    w.Obiekty += z.Warstwa(x);
    ++w.Warstwy;
  }
  z.Style(warstwy);
  z.Zatwierdz();
  return w;
}

}  // namespace tervo
