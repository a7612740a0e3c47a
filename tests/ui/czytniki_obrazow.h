#pragma once
// Other readers of the pictures the program writes: rsvg-convert (librsvg)
// draws an SVG, libemf2svg turns an EMF into SVG; and a count of the pixels
// of one colour in what they drew.
#include <emf2svg.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>
#include <cstdlib>
#include <string>

namespace tervo::test {

// rsvg-convert draws the SVG file into a PNG file, which is read back.
inline QImage PrzezRsvg(const QString& svg, const QString& png) {
  QProcess p;
  p.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, svg});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage(png);
}

// The SVG text libemf2svg makes of a metafile; empty when it cannot read it.
inline std::string PrzezEmf2svg(const QByteArray& emf) {
  generatorOptions o{};
  char ns[] = "";
  o.nameSpace = ns;
  o.svgDelimiter = true;
  o.emfplus = false;
  char* out = nullptr;
  size_t dl = 0;
  QByteArray kopia = emf;
  if (!emf2svg(kopia.data(), size_t(kopia.size()), &out, &dl, &o) || !out) return {};
  std::string s(out, dl);
  std::free(out);
  return s;
}

inline int PikseleKoloru(const QImage& obraz, const QColor& k, int tolerancja = 40) {
  int n = 0;
  for (int y = 0; y < obraz.height(); ++y)
    for (int x = 0; x < obraz.width(); ++x) {
      const QColor c = obraz.pixelColor(x, y);
      if (std::abs(c.red() - k.red()) + std::abs(c.green() - k.green()) + std::abs(c.blue() - k.blue()) < tolerancja)
        ++n;
    }
  return n;
}

}  // namespace tervo::test
