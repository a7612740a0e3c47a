#pragma once
// The scenario report as an A4 PDF (Qt's PDF writer and painter, the
// Liberation fonts embedded): the title page, the table of contents, then a
// chapter per section of the content, each from a new page, tables running
// over pages with their header repeated, maps two to a page; every page but
// the first with its number ("Strona n z N") and the scenario's foot line.
#include <QByteArray>
#include <filesystem>
#include <functional>
#include <vector>

namespace tervo {
struct TTrescRaportu;
}

namespace tervo::ui {

// Called after each page painted with (pages done, pages in all); false cancels.
using TPostepRaportu = std::function<bool(int strona, int stron)>;

struct TStronyRaportu {
  int Strony = 0;
  std::vector<int> Rozdzialy;  // the first page of each chapter (1-based)
};

// The PDF; empty when cancelled. `strony`: the page count and the chapters' pages.
QByteArray RaportPdf(const TTrescRaportu& t, const TPostepRaportu& postep = {}, TStronyRaportu* strony = nullptr);
// Writes the report atomically; false when cancelled (nothing is written).
// A failure throws Blad naming the file, and the old file stays.
bool ZapiszRaportPdf(const TTrescRaportu& t, const std::filesystem::path& plik, const TPostepRaportu& postep = {},
                     TStronyRaportu* strony = nullptr);

}  // namespace tervo::ui
