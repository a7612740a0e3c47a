#pragma once
// Export of a chart (a QChartView, or any widget): saved as PNG, BMP, SVG or
// EMF (vector records), copied to the clipboard as image/png and
// image/svg+xml, printed through the print preview; and the tool row
// "Zapisz", "Kopiuj", "Drukuj" that offers the three to the user.
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace tervo::ui {

enum class TFormatWykresu { PNG, BMP, SVG, EMF };

// The format named by a file's extension, without regard to case.
std::optional<TFormatWykresu> FormatZRozszerzenia(const QString& plik);

// Paints the widget into `cel` of the painter, scaled to fit it. A
// QGraphicsView (a chart) paints its scene, so vector devices get shapes.
void RysujWykres(QWidget* wykres, QPainter& p, const QRectF& cel);

// The picture in the format, at the widget's size; empty on failure.
QByteArray ObrazWykresu(QWidget* wykres, TFormatWykresu format, const QString& tytul = {});

// Writes the picture to the file (temporary file, then rename), in the
// format of its extension. On failure returns false with a Polish message
// that names the file.
bool ZapiszWykres(QWidget* wykres, const QString& plik, QString& blad, const QString& tytul = {});

// The clipboard gets the picture as image/png and image/svg+xml.
void KopiujWykres(QWidget* wykres, const QString& tytul = {});

// Paints the picture on the printer's page, scaled to fit and centred.
void DrukujWykres(QWidget* wykres, QPrinter& drukarka);

// The tool row of a chart window.
class TPasekEksportu : public QWidget {
  Q_OBJECT
public:
  // `wykres` gives the widget to export at the moment of the click;
  // `nazwa` the suggested file name (without extension) and the title.
  TPasekEksportu(std::function<QWidget*()> wykres, std::function<QString()> nazwa, QWidget* rodzic = nullptr);

  // The handlers of the three buttons: a save dialog, the clipboard, the
  // print preview. The dialogs are window-modal children named
  // "SaveDialogWykres" and "PrintPreviewWykres".
  void ZapiszClick();
  void KopiujClick();
  void DrukujClick();

private:
  std::function<QWidget*()> wykres_;
  std::function<QString()> nazwa_;
};

}  // namespace tervo::ui
