#include "mapwindow/ui/obraz_stacji.h"

#include <QPainter>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <emf2svg.h>

#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/teksty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

std::shared_ptr<QSvgRenderer> WczytajObrazStacji(const std::filesystem::path& plik) {
  const std::string nazwa = plik.string();
  // Only a regular file: a FIFO in its place would block the program.
  std::string dane = CzytajPlik(plik, "rysunku stacji pomiarowych");
  // An enhanced metafile opens with its header record (type 1) and " EMF".
  if (dane.size() < 88 || dane[0] != 1 || dane.compare(40, 4, " EMF") != 0)
    throw Blad(TekstLub(859, "Plik „%1” nie jest rysunkiem w formacie EMF.", {nazwa}));
  generatorOptions opcje{};
  char przestrzen[] = "svg";
  opcje.nameSpace = przestrzen;
  opcje.svgDelimiter = true;
  opcje.emfplus = true;
  char* svg = nullptr;
  size_t dlugosc = 0;
  const int ok = emf2svg(dane.data(), dane.size(), &svg, &dlugosc, &opcje);
  const QByteArray tresc = svg ? QByteArray(svg, qsizetype(dlugosc)) : QByteArray();
  std::free(svg);
  auto rysunek = std::make_shared<QSvgRenderer>();
  if (!ok || tresc.isEmpty() || !rysunek->load(tresc) || !rysunek->isValid())
    throw Blad(TekstLub(857, "Rysunku stacji pomiarowych „%1” nie udało się odczytać (uszkodzony plik EMF).", {nazwa}));
  return rysunek;
}

void RysujObrazStacji(QImage& obraz, QSvgRenderer& rysunek) {
  obraz.fill(Qt::white);
  QPainter p(&obraz);
  p.setRenderHint(QPainter::Antialiasing);
  rysunek.render(&p, QRectF(0, 0, obraz.width(), obraz.height()));
}

}  // namespace tervo::ui
