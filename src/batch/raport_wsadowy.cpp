// --report: the scenario report painted with Qt Gui on the offscreen
// platform (no display is needed), as report.pdf.
#include <QGuiApplication>
#include <memory>
#include <optional>

#include "batch/batch.h"
#include "mapwindow/porownanie.h"
#include "mapwindow/quadro_doc.h"
#include "platform/temp_dir.h"
#include "report/tresc_raportu.h"
#include "report/ui/raport_pdf.h"

namespace tervo::batch {

void ZapiszRaport(const TQuadroDoc& a, const TQuadroDoc* b, const std::filesystem::path& katalog) {
  // Fonts and painting need the application object; the batch program has
  // none until a report is asked for.
  std::unique_ptr<QGuiApplication> aplikacja;
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; the program's working folder is one (0700).
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", KatalogTempPath().string().c_str());
    static int argc = 1;
    static char nazwa[] = "tervo-dal-batch";
    static char* argv[] = {nazwa, nullptr};
    aplikacja = std::make_unique<QGuiApplication>(argc, argv);
  }
  std::optional<TPorownanie> p;
  if (b) p.emplace(a, *b);
  TOpcjeRaportu o;
  o.Porownanie = p ? &*p : nullptr;
  ui::ZapiszRaportPdf(TrescRaportu(a, o), katalog / "report.pdf");
}

}  // namespace tervo::batch
