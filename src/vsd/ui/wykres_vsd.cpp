#include "vsd/ui/wykres_vsd.h"

#include <QChart>
#include <QLegend>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "shell/ui/liczby_okna.h"
#include "shell/ui/teksty_okien_ui.h"
#include "vsd/teksty_vsd.h"
#include "vsd/wyniki_vsd.h"

namespace tervo::ui {

namespace {

// The values of result `wynik` that can be drawn: finite, and positive on a
// logarithmic axis.
bool doNarysowania(float y, bool logarytmiczna) { return std::isfinite(y) && (!logarytmiczna || y > 0); }

// A new range and tick step: the axis holds fixed ticks in between, since
// the old step over the new range (or the new step over the old one) could
// ask for millions of ticks.
void ustawPodzialke(QValueAxis* os, const TPodzialka& p) {
  os->setTickType(QValueAxis::TicksFixed);
  os->setRange(p.Od, p.Do);
  os->setTickInterval(p.Krok);
  os->setTickType(QValueAxis::TicksDynamic);
}

}  // namespace

TWykresVSD::TWykresVSD(QWidget* rodzic) : QChartView(new QChart, rodzic) {
  setObjectName(QStringLiteral("Chart1"));
  setRenderHint(QPainter::Antialiasing);
  QChart* c = chart();
  c->setLocalizeNumbers(true);
  c->setLocale(LocaleLiczb());
  c->legend()->setVisible(true);
  c->legend()->setAlignment(Qt::AlignBottom);
  QFont legenda = c->legend()->font();
  legenda.setPointSizeF(legenda.pointSizeF() * 0.9);  // six names fit a chart of 400 pixels
  c->legend()->setFont(legenda);
  QFont tytul = c->titleFont();
  tytul.setBold(true);
  c->setTitleFont(tytul);

  osX_ = new QValueAxis;
  osX_->setLabelFormat(QStringLiteral("%.0f"));
  osX_->setTruncateLabels(false);
  osX_->setTickType(QValueAxis::TicksDynamic);
  osX_->setTickAnchor(0);
  osX_->setTitleText(TekstQ(TekstyVSD::KolumnaRok));
  // The labels of the linear axis are written here, on the exact multiples
  // of the step: Qt's own ticks add the step to the range's end and show
  // "-2,776E-16" where the axis crosses zero.
  osY_ = new QCategoryAxis;
  osY_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  osY_->setTruncateLabels(false);
  osLog_ = new QLogValueAxis;
  osLog_->setBase(10);
  osLog_->setLabelFormat(QStringLiteral("%.4g"));  // localized formats need the precision
  osLog_->setMinorTickCount(8);
  c->addAxis(osX_, Qt::AlignBottom);
  c->addAxis(osY_, Qt::AlignLeft);
  c->addAxis(osLog_, Qt::AlignLeft);
  osLog_->setVisible(false);

  auto dodaj = [&](QLineSeries* s) {
    c->addSeries(s);
    s->attachAxis(osX_);
    s->attachAxis(osY_);
  };
  for (int s = 0; s < 5; ++s) {
    serie_[size_t(s)] = new QLineSeries;
    serie_[size_t(s)]->setObjectName(QStringLiteral("Series%1").arg(s + 1));
    dodaj(serie_[size_t(s)]);
  }
  granica_ = new QLineSeries;
  granica_->setObjectName(QStringLiteral("SeriesGranica"));
  granica_->setName(TekstQ(TekstyVSD::GranicaKrytyczna));
  QPen kreska(QColor(0xC0, 0x00, 0x00));
  kreska.setStyle(Qt::DashLine);
  kreska.setWidth(2);
  granica_->setPen(kreska);
  dodaj(granica_);
  connect(c, &QChart::plotAreaChanged, this, [this] { UstawLata(); });
}

void TWykresVSD::UstawOsY(bool logarytmiczna) {
  if (logarytmiczna == logarytmiczna_) return;
  // Both axes stay on the chart; the lines move to the one shown.
  QAbstractAxis* stara = logarytmiczna ? static_cast<QAbstractAxis*>(osY_) : osLog_;
  QAbstractAxis* nowa = logarytmiczna ? static_cast<QAbstractAxis*>(osLog_) : osY_;
  QList<QLineSeries*> wszystkie(serie_.begin(), serie_.end());
  wszystkie.append(granica_);
  for (QLineSeries* s : wszystkie) {
    s->detachAxis(stara);
    s->attachAxis(nowa);
  }
  stara->setVisible(false);
  nowa->setVisible(true);
  logarytmiczna_ = logarytmiczna;
}

void TWykresVSD::UstawLata() {
  const int przedzialy = std::clamp(int(chart()->plotArea().width()) / 48, 2, 10);
  const TPodzialka p = PodzialkaLat(rokOd_, rokDo_, przedzialy);
  if (p.Od != osX_->min() || p.Do != osX_->max() || p.Krok != osX_->tickInterval()) ustawPodzialke(osX_, p);
}



bool TWykresVSD::MozeBycLogarytmiczna(const TDaneWykresuVSD& d) {
  bool jest = false;
  for (const auto* lata : d.Serie)
    if (lata)
      for (const TRokVSD& r : *lata) {
        const float y = r.Wartosci[size_t(d.Wynik)];
        if (!std::isfinite(y)) continue;
        if (!(y > 0)) return false;
        jest = true;
      }
  return jest;
}

bool TWykresVSD::Rysuj(const TDaneWykresuVSD& d) {
  const bool logarytmiczna = d.Logarytmiczna && MozeBycLogarytmiczna(d);
  UstawOsY(logarytmiczna);
  double ymin = INFINITY, ymax = -INFINITY;
  int rokOd = 0, rokDo = 0;
  bool saLata = false;
  for (int s = 0; s < 5; ++s) {
    QLineSeries* seria = serie_[size_t(s)];
    QPen pen = seria->pen();
    pen.setWidth(d.SzerokoscLinii);
    seria->setPen(pen);
    seria->setName(d.Nazwy[size_t(s)]);
    QList<QPointF> punkty;
    if (const auto* lata = d.Serie[size_t(s)]) {
      punkty.reserve(qsizetype(lata->size()));
      for (const TRokVSD& r : *lata) {
        const float y = r.Wartosci[size_t(d.Wynik)];
        if (!doNarysowania(y, logarytmiczna)) continue;
        punkty.append(QPointF(r.Rok, y));
        ymin = std::min(ymin, double(y));
        ymax = std::max(ymax, double(y));
      }
      if (!lata->empty()) {
        rokOd = saLata ? std::min(rokOd, lata->front().Rok) : lata->front().Rok;
        rokDo = saLata ? std::max(rokDo, lata->back().Rok) : lata->back().Rok;
        saLata = true;
      }
    }
    seria->replace(punkty);
    seria->setVisible(d.Serie[size_t(s)] != nullptr);
  }

  rokOd_ = rokOd;
  rokDo_ = rokDo;
  UstawLata();
  const TPodzialka lata = PodzialkaLat(rokOd, rokDo);

  // The critical limit of the ratio, inside the range so it is always seen.
  const bool granica = d.Wynik == WynikStosunekAlBc && saLata;
  granica_->replace({QPointF(lata.Od, 1.0), QPointF(lata.Do, 1.0)});
  granica_->setVisible(granica);
  if (granica) {
    ymin = std::min(ymin, 1.0);
    ymax = std::max(ymax, 1.0);
  }

  const QString nazwa = TekstQ(TekstyVSD::Wynik1 + d.Wynik);
  if (logarytmiczna) {
    // Whole decades, a hair wider so the end decades keep their ticks.
    const double od = std::pow(10.0, std::floor(std::log10(ymin))), doW = std::pow(10.0, std::ceil(std::log10(ymax)));
    osLog_->setRange(od * (1 - 1e-9), (doW > od ? doW : od * 10) * (1 + 1e-9));
    osLog_->setTitleText(nazwa);
  } else {
    const TPodzialka y = PodzialkaWartosci(ymin, ymax);
    for (const QString& k : osY_->categoriesLabels()) osY_->remove(k);
    const int n = int(std::lround((y.Do - y.Od) / y.Krok));
    osY_->setStartValue(y.Od - y.Krok * 1e-6);  // the first label sits on the range's end
    for (int i = 0; i <= n; ++i) {
      const double v = (std::lround(y.Od / y.Krok) + i) * y.Krok;
      osY_->append(std::fabs(v) < y.Krok * 1e-9 ? QStringLiteral("0") : LocaleLiczb().toString(v, 'g', 6), v);
    }
    osY_->setRange(y.Od, y.Do);
    osY_->setTitleText(nazwa);
  }
  // The title is HTML: each line of it escaped, the lines joined by breaks.
  QStringList linie = d.Tytul.split(QLatin1Char('\n'));
  for (QString& l : linie) l = l.toHtmlEscaped();
  chart()->setTitle(linie.join(QStringLiteral("<br>")));
  if (d.Gradient) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, palette().color(QPalette::Button));
    chart()->setBackgroundBrush(g);
  } else {
    chart()->setBackgroundBrush(Qt::white);
  }
  return logarytmiczna;
}

}  // namespace tervo::ui
