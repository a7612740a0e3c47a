#pragma once
// A paint device that turns QPainter calls into the vector records of an
// enhanced metafile (EMF), written with libuemf: filled shapes become
// polygons, lines polylines, text text records in its font; only pictures
// drawn as pictures stay pictures. Units are device pixels (MM_TEXT).
//
// EMF has no transparency: a colour with alpha is blended over white, a fully
// transparent one is not drawn. Gradients are drawn in their middle colour.
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>

namespace tervo::ui {

class TSilnikEmf;

class TUrzadzenieEmf : public QPaintDevice {
public:
  explicit TUrzadzenieEmf(QSize rozmiar, int dpi = 96);
  ~TUrzadzenieEmf() override;

  QPaintEngine* paintEngine() const override;
  QSize Rozmiar() const { return rozmiar_; }
  // The metafile once painting has ended (empty before, or after a failure).
  QByteArray Dane() const;

protected:
  int metric(PaintDeviceMetric m) const override;

private:
  QSize rozmiar_;
  int dpi_;
  std::unique_ptr<TSilnikEmf> silnik_;
};

}  // namespace tervo::ui
