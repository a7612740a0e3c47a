#pragma once
// TPanelMapy (PaintBox1..4): the picture of one panel of a map window. The
// map is drawn into a cached image only when the map or its colours or the
// panel's size changed (malowanie_panelu.h); the frames and the zoom rubber
// band are drawn over it at every paint, so selecting a panel repaints no
// map. The mouse goes to the window's map tools (narzedzia_okna.h).
#include <QImage>
#include <QWidget>

namespace tervo::ui {

class TOknoMapy;

class TPanelMapy : public QWidget {
  Q_OBJECT
public:
  TPanelMapy(TOknoMapy& okno, int nr, QWidget* rodzic);
  int Nr() const { return nr_; }
  // Draws the map again at the next paint.
  void Uniewaznij();
  bool Pomalowany() const { return pomalowany_; }
  bool Nieaktualny() const { return nieaktualny_; }
  const QImage& Obraz() const { return obraz_; }

  // The zoom rectangle drawn over the picture while it is dragged (empty: none).
  void UstawGumke(const QRect& r);
  QRect Gumka() const { return gumka_; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

private:
  TOknoMapy& okno_;
  int nr_;
  QRect gumka_;
  QImage obraz_;
  bool nieaktualny_ = true;
  bool pomalowany_ = false;
};

}  // namespace tervo::ui
