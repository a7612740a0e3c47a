#pragma once
// The map area of a map window (Panel2): the four group boxes GroupBox1..4
// with their pictures PaintBox1..4, laid out as the panel model says (2 x 2,
// or the selected panel alone), their captions (shortened to fit, whole in
// the tooltip), and the monitoring note PanelInfoMon moved into the panel
// the mode gives it.
#include <QObject>
#include <QStringList>
#include <array>

class QGroupBox;
class QPlainTextEdit;
class QWidget;

namespace tervo::ui {

class TPanelMapy;
class TOknoMapy;

class TSiatkaPaneli : public QObject {
public:
  // Builds the map area into `rodzic` (the window's splitter).
  TSiatkaPaneli(TOknoMapy& okno, QWidget* rodzic);

  QWidget* Obszar() const { return panel2_; }
  TPanelMapy* Panel(int n) const { return paintBoxy_[size_t(n)]; }
  // The group boxes placed and shown as the panel model lays them out.
  void Uloz();
  // The panel captions and the place of the monitoring note.
  void Tytuly();
  // Panel n's map drawn again; the panel is shown when it has a map.
  void Odrysuj(int n);
  // The frames drawn again over the kept pictures.
  void OdswiezRamki();
  // Panels left undrawn while the window was busy are drawn now.
  void DokonczRysowanie();
  bool WszystkiePomalowane() const;
  void UstawKursor(Qt::CursorShape k);
  // The monitoring note's text.
  void UstawNote(const QStringList& linie);

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  TOknoMapy& okno_;
  QWidget* panel2_ = nullptr;
  std::array<QGroupBox*, 5> groupBoxy_{};
  std::array<TPanelMapy*, 5> paintBoxy_{};
  QWidget* panelInfoMon_ = nullptr;
  QPlainTextEdit* memoInfoMon_ = nullptr;
};

}  // namespace tervo::ui
