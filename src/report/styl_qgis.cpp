#include "report/styl_qgis.h"

#include <algorithm>

#include "report/klasy_legendy.h"
#include "report/teksty_raportu.h"
#include "report/warstwy_wynikow.h"

namespace tervo {

namespace {

// "r,g,b,a" as QGIS writes colours.
std::string kolorQgis(int32_t bgr, int alfa = 255) {
  return std::to_string(bgr & 0xFF) + "," + std::to_string((bgr >> 8) & 0xFF) + "," + std::to_string((bgr >> 16) & 0xFF) +
         "," + std::to_string(alfa);
}

void wlasciwosc(std::string& x, const char* k, const std::string& v) {
  x += "          <prop k=\"";
  x += k;
  x += "\" v=\"" + DoXml(v) + "\"/>\n";
}

// One symbol; a negative colour (no colour of its own) draws no fill.
void symbol(std::string& x, int nr, int typMapy, int32_t kolor, bool obrys) {
  const bool brak = kolor < 0;
  const char* rodzaj = typMapy == 1 ? "marker" : typMapy == 3 ? "line" : "fill";
  x += "      <symbol name=\"" + std::to_string(nr) + "\" type=\"" + rodzaj +
       "\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">\n";
  if (typMapy == 1) {
    x += "        <layer class=\"SimpleMarker\" enabled=\"1\" locked=\"0\" pass=\"0\">\n";
    wlasciwosc(x, "name", "circle");
    wlasciwosc(x, "color", brak ? "0,0,0,0" : kolorQgis(kolor));
    wlasciwosc(x, "outline_color", "0,0,0,255");
    wlasciwosc(x, "outline_style", "solid");
    wlasciwosc(x, "size", "2");
    wlasciwosc(x, "size_unit", "MM");
  } else if (typMapy == 3) {
    x += "        <layer class=\"SimpleLine\" enabled=\"1\" locked=\"0\" pass=\"0\">\n";
    wlasciwosc(x, "line_color", brak ? "0,0,0,255" : kolorQgis(kolor));
    wlasciwosc(x, "line_style", "solid");
    wlasciwosc(x, "line_width", "0.26");
    wlasciwosc(x, "line_width_unit", "MM");
  } else {
    x += "        <layer class=\"SimpleFill\" enabled=\"1\" locked=\"0\" pass=\"0\">\n";
    wlasciwosc(x, "color", brak ? "255,255,255,0" : kolorQgis(kolor));
    wlasciwosc(x, "style", brak ? "no" : "solid");
    wlasciwosc(x, "outline_color", "0,0,0,255");
    wlasciwosc(x, "outline_style", obrys ? "solid" : "no");
    wlasciwosc(x, "outline_width", "0.06");
    wlasciwosc(x, "outline_width_unit", "MM");
    wlasciwosc(x, "joinstyle", "bevel");
  }
  x += "        </layer>\n      </symbol>\n";
}

}  // namespace

std::string DoXml(const std::string& t) {
  std::string s;
  s.reserve(t.size());
  for (const char c : t) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      case '\'': s += "&apos;"; break;
      case '\n': s += "&#10;"; break;
      case '\r': s += "&#13;"; break;
      case '\t': s += "&#9;"; break;
      default:
        // Other control characters have no place in XML 1.0.
        if (static_cast<unsigned char>(c) >= 0x20) s += c;
    }
  }
  return s;
}

std::string StylQgis(const TWarstwaWyniku& w, int typMapy, bool obrys) {
  const int n = w.Legenda ? std::clamp(int(w.Legenda->Ilosc), 0, TModKolorVar::MaksZakresow) : 0;
  std::string x =
      "<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>\n"
      "<qgis version=\"3.22.0\" styleCategories=\"Symbology\">\n"
      "  <renderer-v2 type=\"categorizedSymbol\" attr=\"class\" forceraster=\"0\" symbollevels=\"0\" "
      "enableorderby=\"0\" referencescale=\"-1\">\n"
      "    <categories>\n";
  for (int i = 1; i <= n; ++i) {
    const std::string etykieta = size_t(i - 1) < w.Etykiety.size() ? w.Etykiety[size_t(i - 1)] : std::to_string(i);
    x += "      <category render=\"true\" value=\"" + std::to_string(i) + "\" symbol=\"" + std::to_string(i - 1) +
         "\" label=\"" + DoXml(etykieta) + "\" type=\"long\"/>\n";
  }
  // An empty value stands for every value without a category of its own.
  x += "      <category render=\"true\" value=\"\" symbol=\"" + std::to_string(n) +
       "\" label=\"" + DoXml(TekstRaportu(TTekstRaportu::PozaZakresem)) +
       "\" type=\"string\"/>\n    </categories>\n    <symbols>\n";
  for (int i = 1; i <= n; ++i) symbol(x, i - 1, typMapy, w.Legenda->Zakresy[size_t(i)].Kolor, obrys);
  symbol(x, n, typMapy, w.Legenda ? w.Legenda->Zakresy[0].Kolor : -2, obrys);
  x += "    </symbols>\n  </renderer-v2>\n  <layerGeometryType>" +
       std::to_string(typMapy == 1 ? 0 : typMapy == 3 ? 1 : 2) + "</layerGeometryType>\n</qgis>\n";
  return x;
}

}  // namespace tervo
