#include "maps/zrodlo_wektorowe.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "maps/gdal_sesja.h"
#include "maps/pliki_obok.h"
#include "platform/dbf_table.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/odmiana.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string nazwa(const fs::path& p) { return TekstLub(1330, "„%1”", {p.string()}); }

std::string napisPliku(const fs::path& p) { return TekstLub(1331, "Plik %1: ", {nazwa(p)}); }

// The MDL type of an OGR geometry kind (Z and M variants flattened).
int typKsztaltu(OGRwkbGeometryType t) {
  switch (wkbFlatten(t)) {
    case wkbPoint: case wkbMultiPoint: return 1;
    case wkbLineString: case wkbMultiLineString: case wkbCircularString: case wkbCompoundCurve:
    case wkbMultiCurve: return 3;
    case wkbPolygon: case wkbMultiPolygon: case wkbCurvePolygon: case wkbMultiSurface: return 5;
    default: return 0;
  }
}

std::string opisUkladu(const OGRSpatialReference& u) {
  std::string opis = u.GetName() ? u.GetName() : "";
  if (opis == "unnamed" || opis == "GCS_unnamed") opis.clear();
  const char* organ = u.GetAuthorityName(nullptr);
  const char* kod = u.GetAuthorityCode(nullptr);
  if (organ && kod) opis += (opis.empty() ? "" : " ") + std::string("(") + organ + ":" + kod + ")";
  return opis.empty() ? TekstLub(1332, "układ bez nazwy") : opis;
}

OGRSpatialReference wgs84() {
  OGRSpatialReference u;
  u.SetWellKnownGeogCS("WGS84");
  u.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return u;
}

// Opens the file as a vector data set; GDAL's reason goes to the details line.
GDALDatasetUniquePtr otworz(const fs::path& plik, TKomunikatyGdal& komunikaty) {
  std::error_code ec;
  if (!fs::exists(plik, ec)) throw Blad(napisPliku(plik) + TekstLub(1333, "plik nie istnieje."));
  // Refuses a directory, a FIFO or a device with its Polish message before
  // GDAL would block on or wander into it.
  (void)OtworzPlik(plik, TekstLub(1334, "mapy"));
  if (RozszerzenieMalymi(plik) == ".shp" && IstniejacyPlikObok(plik, "shx").empty())
    throw Blad(napisPliku(plik) + TekstLub(1335, "brak pliku indeksu %1, bez którego kształtów nie można odczytać.",
                                           {nazwa(PlikObok(plik, "shx"))}));
  GDALDatasetUniquePtr ds(GDALDataset::Open(plik.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!ds)
    komunikaty.Zglos(napisPliku(plik) + TekstLub(1336, "nie można go odczytać jako mapy wektorowej (format nieznany "
                                                       "albo plik uszkodzony)."));
  if (ds->GetLayerCount() == 0) throw Blad(napisPliku(plik) + TekstLub(1337, "plik nie zawiera żadnej warstwy wektorowej."));
  return ds;
}

std::string listaWarstw(GDALDataset& ds) {
  std::string t;
  for (OGRLayer* l : ds.GetLayers()) t += (t.empty() ? "" : ", ") + TekstLub(1330, "„%1”", {l->GetName()});
  return t;
}

// A MapInfo header with an Affine clause (in CoordSys, or on a line of its
// own that continues it): OGR reads the coordinates without it. The column
// lines of "Columns n" are passed over, a column may be named so.
void sprawdzNaglowekMif(const fs::path& plik) {
  std::ifstream f(plik, std::ios::binary);
  std::string w;
  long long kolumny = 0;
  for (int nr = 1; std::getline(f, w); ++nr) {
    for (char& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::istringstream slowa(w);
    std::string pierwsze, slowo;
    slowa >> pierwsze;
    if (kolumny > 0) {
      --kolumny;
      continue;
    }
    if (pierwsze == "data") return;
    if (pierwsze == "columns") {
      slowa >> kolumny;
      continue;
    }
    bool afiniczny = pierwsze == "affine";
    if (pierwsze == "coordsys")
      while (slowa >> slowo) afiniczny = afiniczny || slowo == "affine";
    if (afiniczny)
      throw Blad(TekstLub(1338, "Plik %1, wiersz %2: układ współrzędnych z klauzulą Affine nie jest obsługiwany",
                          {nazwa(plik), std::to_string(nr)}) +
                 "; " + TekstLub(1339, "zapisz mapę bez przekształcenia afinicznego (na przykład w układzie "
                                       "Longitude/Latitude)."));
  }
}

// The .dbf of a shapefile: OGR leaves out a table it cannot read and stops at
// the last record of a table shorter than the shapes, both without a word.
void sprawdzTabeleShapefile(const fs::path& plik, GDALDataset& ds, long long ksztalty) {
  const fs::path tabela = IstniejacyPlikObok(plik, "dbf");
  if (tabela.empty()) return;
  bool uzyta = false;
  if (char** pliki = ds.GetFileList()) {
    for (char** p = pliki; *p; ++p) uzyta = uzyta || fs::path(*p).filename() == tabela.filename();
    CSLDestroy(pliki);
  }
  if (!uzyta)
    throw Blad(TekstLub(1340, "Tabela %1 mapy %2 nie jest poprawną tabelą dBase.", {nazwa(tabela), nazwa(plik)}));
  const int rekordy = DbfTable::recordCountOf(tabela);
  if (ksztalty >= 0 && rekordy != ksztalty)
    throw Blad(TekstLub(1341, "Tabela %1 ma %2, a plik kształtów %3 %4: tabela nie odpowiada mapie.",
                        {nazwa(tabela), LiczbaZOdmiana(rekordy, 1342, "rekord", "rekordy", "rekordów"), nazwa(plik),
                         LiczbaZOdmiana(ksztalty, 1201, "obiekt", "obiekty", "obiektów")}));
}

}  // namespace

struct TZrodloWektorowe::Impl {
  TKomunikatyGdal komunikaty;  // first: it outlives the data set, whose closing may report
  fs::path plik;
  std::string warstwa;
  GDALDatasetUniquePtr ds;
  OGRLayer* l = nullptr;
  std::vector<TPoleZrodla> pola;
  TUkladZrodla uklad;
  int typWarstwy = 0;
  long long liczba = -1;
  bool utf8 = false;
  std::unique_ptr<OGRCoordinateTransformation> przeliczenie;
  std::vector<double> x, y;
  std::vector<int> udane;
  int rekord = 0;

  [[noreturn]] void bladRekordu(int nr, const std::string& co) const {
    komunikaty.Zglos(napisPliku(plik) + TekstLub(1220, "rekord %1 %2", {std::to_string(nr), co}));
  }
  void czytajUklad();
  void czytajPola();
  void dodajCzesc(const OGRSimpleCurve& c, TObiektZrodla& o) const;
  void czytajGeometrie(const OGRGeometry* g, TObiektZrodla& o) const;
  void przelicz(TObiektZrodla& o);
};

void TZrodloWektorowe::Impl::czytajUklad() {
  const OGRSpatialReference* zrodlowy = l->GetSpatialRef();
  if (!zrodlowy) return;
  uklad.jest = true;
  uklad.geograficzny = zrodlowy->IsGeographic();
  uklad.opis = opisUkladu(*zrodlowy);
  // OGR hands coordinates over in the data's own order: easting (longitude) first.
  OGRSpatialReference u(*zrodlowy);
  u.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const OGRSpatialReference cel = wgs84();
  // Longitude / latitude on the WGS 84 datum, whatever its name ("GCS_unnamed"
  // of a .prj written from a MapInfo file), needs no conversion.
  if (u.IsGeographic() && u.IsSameGeogCS(&cel)) return;
  uklad.przeliczany = true;
  przeliczenie.reset(OGRCreateCoordinateTransformation(&u, &cel));
  if (!przeliczenie)
    komunikaty.Zglos(napisPliku(plik) + TekstLub(1345, "układu współrzędnych %1 nie można przeliczyć na długość i "
                                                       "szerokość geograficzną WGS 84.", {uklad.opis}));
}

void TZrodloWektorowe::Impl::czytajPola() {
  const OGRFeatureDefn* def = l->GetLayerDefn();
  for (int i = 0; i < def->GetFieldCount(); ++i) {
    const OGRFieldDefn* f = def->GetFieldDefn(i);
    TPoleZrodla p;
    p.nazwa = f->GetNameRef();
    switch (f->GetType()) {
      case OFTInteger: case OFTInteger64: p.rodzaj = TRodzajPola::Calkowita; break;
      case OFTReal: p.rodzaj = TRodzajPola::Rzeczywista; break;
      default: p.rodzaj = TRodzajPola::Tekst; break;
    }
    p.szerokosc = std::max(0, f->GetWidth());
    p.dziesietne = std::max(0, f->GetPrecision());
    pola.push_back(std::move(p));
  }
}

void TZrodloWektorowe::Impl::dodajCzesc(const OGRSimpleCurve& c, TObiektZrodla& o) const {
  const int n = c.getNumPoints();
  if (n <= 0) return;
  const std::size_t start = o.punkty.size();
  o.czesci.push_back(uint32_t(start));
  o.punkty.resize(start + std::size_t(n));
  c.getPoints(&o.punkty[start].X, int(sizeof(TPunkt)), &o.punkty[start].Y, int(sizeof(TPunkt)));
}

void TZrodloWektorowe::Impl::czytajGeometrie(const OGRGeometry* g, TObiektZrodla& o) const {
  switch (wkbFlatten(g->getGeometryType())) {
    case wkbPoint: {
      const auto* p = g->toPoint();
      if (p->IsEmpty()) return;
      o.czesci.push_back(uint32_t(o.punkty.size()));
      o.punkty.push_back({p->getX(), p->getY()});
      return;
    }
    case wkbLineString:
      dodajCzesc(*g->toLineString(), o);
      return;
    case wkbPolygon:
      for (const OGRLinearRing* r : *g->toPolygon()) dodajCzesc(*r, o);
      return;
    case wkbMultiPoint: case wkbMultiLineString: case wkbMultiPolygon:
      for (const OGRGeometry* czesc : *g->toGeometryCollection()) czytajGeometrie(czesc, o);
      return;
    default:
      return;
  }
}

void TZrodloWektorowe::Impl::przelicz(TObiektZrodla& o) {
  const std::size_t n = o.punkty.size();
  if (!przeliczenie || n == 0) return;
  x.resize(n);
  y.resize(n);
  udane.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = o.punkty[i].X;
    y[i] = o.punkty[i].Y;
  }
  przeliczenie->Transform(int(n), x.data(), y.data(), nullptr, udane.data());
  for (std::size_t i = 0; i < n; ++i) {
    if (!udane[i])
      bladRekordu(rekord, TekstLub(1346, "ma punkt (%1, %2), którego nie można przeliczyć z układu %3 na WGS 84.",
                                   {LiczbaNaTekst(o.punkty[i].X, 6), LiczbaNaTekst(o.punkty[i].Y, 6), uklad.opis}));
    o.punkty[i] = {x[i], y[i]};
  }
}

std::vector<std::string> TZrodloWektorowe::Warstwy(const fs::path& plik) {
  TKomunikatyGdal komunikaty;
  GDALDatasetUniquePtr ds = otworz(plik, komunikaty);
  std::vector<std::string> w;
  for (OGRLayer* l : ds->GetLayers()) w.emplace_back(l->GetName());
  return w;
}

TZrodloWektorowe::TZrodloWektorowe(const fs::path& plik, const std::string& warstwa) : d(std::make_unique<Impl>()) {
  d->plik = plik;
  d->ds = otworz(plik, d->komunikaty);
  if (warstwa.empty()) {
    if (d->ds->GetLayerCount() > 1)
      throw Blad(napisPliku(plik) + TekstLub(1347, "plik zawiera kilka warstw (%1)", {listaWarstw(*d->ds)}) + "; " +
                 TekstLub(1348, "wskaż jedną z nich."));
    d->l = d->ds->GetLayer(0);
  } else {
    d->l = d->ds->GetLayerByName(warstwa.c_str());
    if (!d->l)
      throw Blad(napisPliku(plik) + TekstLub(1349, "brak warstwy „%1” (plik zawiera %2).", {warstwa, listaWarstw(*d->ds)}));
  }
  d->warstwa = d->l->GetName();
  const std::string sterownik = d->ds->GetDriverName();
  if (sterownik == "MapInfo File" && RozszerzenieMalymi(plik) == ".mif") sprawdzNaglowekMif(plik);
  d->liczba = d->l->GetFeatureCount(FALSE);
  if (sterownik == "ESRI Shapefile") sprawdzTabeleShapefile(plik, *d->ds, d->liczba);
  d->typWarstwy = typKsztaltu(d->l->GetGeomType());
  d->utf8 = d->l->TestCapability(OLCStringsAsUTF8);
  d->czytajUklad();
  d->czytajPola();
  d->l->ResetReading();
}

TZrodloWektorowe::~TZrodloWektorowe() = default;

const fs::path& TZrodloWektorowe::Plik() const { return d->plik; }
std::vector<fs::path> TZrodloWektorowe::Pliki() const {
  std::vector<fs::path> w{d->plik};
  if (char** pliki = d->ds->GetFileList()) {
    for (char** p = pliki; *p; ++p) w.emplace_back(*p);
    CSLDestroy(pliki);
  }
  return w;
}

const std::string& TZrodloWektorowe::Warstwa() const { return d->warstwa; }
const std::vector<TPoleZrodla>& TZrodloWektorowe::Pola() const { return d->pola; }
const TUkladZrodla& TZrodloWektorowe::Uklad() const { return d->uklad; }
int TZrodloWektorowe::TypWarstwy() const { return d->typWarstwy; }
long long TZrodloWektorowe::Liczba() const { return d->liczba; }
bool TZrodloWektorowe::TekstyUtf8() const { return d->utf8; }
int TZrodloWektorowe::NumerRekordu() const { return d->rekord; }

bool TZrodloWektorowe::Nastepny(TObiektZrodla& o) {
  d->komunikaty.Wyczysc();
  OGRFeatureUniquePtr f(d->l->GetNextFeature());
  if (!f) {
    if (d->komunikaty.JestBlad()) d->bladRekordu(d->rekord + 1, TekstLub(1350, "nie daje się odczytać (plik uszkodzony)."));
    if (d->liczba >= 0 && d->rekord != d->liczba)
      throw Blad(napisPliku(d->plik) + TekstLub(1351, "warstwa podaje %1, a dało się odczytać %2.",
                                                {LiczbaZOdmiana(d->liczba, 1201, "obiekt", "obiekty", "obiektów"),
                                                 std::to_string(d->rekord)}));
    return false;
  }
  ++d->rekord;
  if (d->komunikaty.JestBlad()) d->bladRekordu(d->rekord, TekstLub(1350, "nie daje się odczytać (plik uszkodzony)."));

  o.punkty.clear();
  o.czesci.clear();
  o.typ = 0;
  o.rodzajGeometrii.clear();
  if (const OGRGeometry* g = f->GetGeometryRef()) {
    std::unique_ptr<OGRGeometry> liniowa;
    if (g->hasCurveGeometry()) {
      liniowa.reset(g->getLinearGeometry());
      if (liniowa) g = liniowa.get();
    }
    o.typ = typKsztaltu(g->getGeometryType());
    if (o.typ == 0) {
      o.typ = -1;
      o.rodzajGeometrii = OGRGeometryTypeToName(g->getGeometryType());
    } else {
      d->czytajGeometrie(g, o);
      d->przelicz(o);
    }
  }

  const std::size_t n = d->pola.size();
  o.puste.assign(n, 0);
  o.calkowite.resize(n);
  o.rzeczywiste.resize(n);
  o.teksty.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int p = int(i);
    if (!f->IsFieldSetAndNotNull(p)) {
      o.puste[i] = 1;
      continue;
    }
    switch (d->pola[i].rodzaj) {
      case TRodzajPola::Calkowita: o.calkowite[i] = f->GetFieldAsInteger64(p); break;
      case TRodzajPola::Rzeczywista: o.rzeczywiste[i] = f->GetFieldAsDouble(p); break;
      case TRodzajPola::Tekst: o.teksty[i].assign(f->GetFieldAsString(p)); break;
    }
  }
  return true;
}

}  // namespace tervo
