#include "shell/ui/urzadzenie_emf.h"

#include <uemf.h>
#include <uemf_utf.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTextItem>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace tervo::ui {

namespace {

// A colour as EMF can show it: alpha blended over white; none when invisible.
std::optional<U_COLORREF> KolorEmf(const QColor& k) {
  const QColor c = k.toRgb();
  if (!c.isValid() || c.alpha() == 0) return std::nullopt;
  const double a = c.alphaF();
  auto kanal = [a](int v) { return uint8_t(std::lround(v * a + 255 * (1 - a))); };
  return U_RGB(kanal(c.red()), kanal(c.green()), kanal(c.blue()));
}

QColor KolorPedzla(const QBrush& b) {
  if (b.style() == Qt::NoBrush) return QColor(0, 0, 0, 0);
  if (const QGradient* g = b.gradient(); g && !g->stops().isEmpty()) {
    const auto& stops = g->stops();
    return stops[stops.size() / 2].second;
  }
  return b.color();
}

U_POINTL Punkt(const QPointF& p) { return pointl_set(int32_t(std::lround(p.x())), int32_t(std::lround(p.y()))); }

U_RECTL Granice(const QRectF& r) {
  return rectl_set(pointl_set(int32_t(std::floor(r.left())), int32_t(std::floor(r.top()))),
                   pointl_set(int32_t(std::ceil(r.right())), int32_t(std::ceil(r.bottom()))));
}

}  // namespace

class TSilnikEmf : public QPaintEngine {
public:
  TSilnikEmf(QSize rozmiar, int dpi) : QPaintEngine(QPaintEngine::AllFeatures), rozmiar_(rozmiar), dpi_(dpi) {}
  ~TSilnikEmf() override { zwolnij(); }

  QByteArray dane;

  bool begin(QPaintDevice*) override {
    zwolnij();
    dane.clear();
    if (emf_start("/dev/null", 1 << 20, 1 << 18, &et_) || emf_htable_create(128, 128, &eht_)) {
      zwolnij();
      return false;
    }
    const int w = std::max(1, rozmiar_.width()), h = std::max(1, rozmiar_.height());
    const U_RECTL granice = rectl_set(pointl_set(0, 0), pointl_set(w - 1, h - 1));
    // The frame in 0.01 mm; the reference device at the same resolution.
    const U_RECTL ramka = rectl_set(pointl_set(0, 0), pointl_set(w * 2540 / dpi_, h * 2540 / dpi_));
    const int refW = 1920, refH = 1080;
    if (!dodaj(U_EMRHEADER_set(granice, ramka, nullptr, 0, nullptr, sizel_set(refW, refH),
                               sizel_set(refW * 254 / (10 * dpi_), refH * 254 / (10 * dpi_)), 0)) ||
        !dodaj(U_EMRSETMAPMODE_set(U_MM_TEXT)) || !dodaj(U_EMRSETBKMODE_set(U_TRANSPARENT)) ||
        !dodaj(U_EMRSETTEXTALIGN_set(U_TA_LEFT | U_TA_BASELINE))) {
      zwolnij();
      return false;
    }
    return true;
  }

  bool end() override {
    if (!et_) return false;
    bool ok = czcionki_.empty() || dodaj(selectobject_set(U_DEVICE_DEFAULT_FONT, eht_));
    for (auto& [klucz, uchwyt] : czcionki_) ok = ok && usun(uchwyt);
    czcionki_.clear();
    ok = ok && dodaj(selectobject_set(U_NULL_PEN, eht_)) && dodaj(selectobject_set(U_NULL_BRUSH, eht_)) &&
         usun(pioro_) && usun(pedzel_) && dodaj(U_EMREOF_set(0, nullptr, et_)) &&
         emf_finish(et_, eht_) == 0;
    // emf_finish has completed the header (size, record and handle counts)
    // in the buffer; the file it writes to is /dev/null.
    if (ok && !bladZapisu_) dane = QByteArray(et_->buf, qsizetype(et_->used));
    zwolnij();
    return ok;
  }

  void updateState(const QPaintEngineState& s) override {
    if (s.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled | DirtyTransform)) obcinanieAktualne_ = false;
  }

  Type type() const override { return QPaintEngine::User; }

  void drawPath(const QPainterPath& sciezka) override { rysuj(sciezka, true); }

  void drawPolygon(const QPointF* punkty, int ile, PolygonDrawMode tryb) override {
    if (ile < 2) return;
    QPainterPath s;
    s.moveTo(punkty[0]);
    for (int i = 1; i < ile; ++i) s.lineTo(punkty[i]);
    if (tryb == PolylineMode) {
      rysuj(s, false);
      return;
    }
    s.closeSubpath();
    s.setFillRule(tryb == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    rysuj(s, true);
  }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF& r, const QImage& obraz, const QRectF& sr, Qt::ImageConversionFlags) override {
    if (!et_ || obraz.isNull()) return;
    const QRect zrodlo = sr.toAlignedRect().intersected(obraz.rect());
    if (zrodlo.isEmpty()) return;
    // Transparent pixels over white, rows bottom-up as a plain DIB keeps them.
    QImage dib(zrodlo.size(), QImage::Format_RGB32);
    dib.fill(Qt::white);
    {
      QPainter p(&dib);
      p.drawImage(QPoint(0, 0), obraz, zrodlo);
    }
    dib = dib.mirrored(false, true);
    const QRectF cel = painter()->combinedTransform().mapRect(r);
    const int w = dib.width(), h = dib.height();
    const uint32_t bajty = uint32_t(w) * uint32_t(h) * 4;
    std::vector<char> piksele(bajty);
    for (int y = 0; y < h; ++y) std::memcpy(piksele.data() + size_t(y) * size_t(w) * 4, dib.constScanLine(y), size_t(w) * 4);
    U_BITMAPINFOHEADER bih = bitmapinfoheader_set(w, h, 1, 32, U_BI_RGB, bajty, 0, 0, 0, 0);
    PU_BITMAPINFO bmi = bitmapinfo_set(bih, nullptr);
    const QRect c = cel.toAlignedRect();
    dodaj(U_EMRSTRETCHDIBITS_set(Granice(cel), pointl_set(c.x(), c.y()), pointl_set(c.width(), c.height()),
                                 pointl_set(0, 0), pointl_set(w, h), U_DIB_RGB_COLORS, U_SRCCOPY, bmi, bajty,
                                 piksele.data()));
    std::free(bmi);
  }

  void drawTextItem(const QPointF& p, const QTextItem& element) override {
    if (!et_) return;
    const QString tekst = element.text();
    if (tekst.isEmpty()) return;
    const auto kolor = KolorEmf(painter()->pen().color());
    if (!kolor) return;
    const QTransform t = painter()->combinedTransform();
    const double skala = std::sqrt(std::abs(t.determinant()));
    const double kat = std::atan2(t.m12(), t.m11()) * 180.0 / M_PI;
    const QFont czcionka = element.font();
    const QFontMetricsF fm(czcionka, painter()->device());
    // Text wholly outside the clip is not written.
    if (const QPainterPath* o = obciecie()) {
      const QRectF pole = t.mapRect(QRectF(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(tekst), fm.height()));
      if (!o->intersects(pole)) return;
    }
    const double piksele = czcionka.pixelSize() > 0 ? czcionka.pixelSize() : czcionka.pointSizeF() * dpi_ / 72.0;
    const int32_t wysokosc = -std::max<int32_t>(1, int32_t(std::lround(piksele * skala)));
    const int32_t nachylenie = int32_t(std::lround(-kat * 10));
    const int waga = czcionka.weight() >= QFont::Bold ? U_FW_BOLD : U_FW_NORMAL;
    const auto klucz = std::make_tuple(czcionka.family(), wysokosc, nachylenie, waga, czcionka.italic(),
                                       czcionka.underline(), czcionka.strikeOut());
    auto it = czcionki_.find(klucz);
    if (it == czcionki_.end()) {
      std::vector<uint16_t> kroj(32, 0);
      // The family the text is drawn in, not an alias such as "Sans Serif".
      const QString rodzina = QFontInfo(czcionka).family().left(31);
      for (int i = 0; i < rodzina.size(); ++i) kroj[size_t(i)] = rodzina[i].unicode();
      U_LOGFONT lf = logfont_set(wysokosc, 0, nachylenie, nachylenie, waga, czcionka.italic(), czcionka.underline(),
                                 czcionka.strikeOut(), U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                 U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, kroj.data());
      uint32_t uchwyt = 0;
      if (!dodaj(extcreatefontindirectw_set(&uchwyt, eht_, reinterpret_cast<char*>(&lf), nullptr))) return;
      it = czcionki_.emplace(klucz, uchwyt).first;
    }
    if (it->second != wybranaCzcionka_) {
      if (!dodaj(selectobject_set(it->second, eht_))) return;
      wybranaCzcionka_ = it->second;
    }
    if (!kolorTekstu_ || kolorTekstu_->Red != kolor->Red || kolorTekstu_->Green != kolor->Green ||
        kolorTekstu_->Blue != kolor->Blue) {
      if (!dodaj(U_EMRSETTEXTCOLOR_set(*kolor))) return;
      kolorTekstu_ = kolor;
    }
    // One advance per UTF-16 unit, in device pixels.
    std::vector<uint32_t> dx(size_t(tekst.size()), 0);
    std::vector<uint16_t> znaki(size_t(tekst.size()) + 1, 0);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
      znaki[size_t(i)] = tekst[i].unicode();
      if (tekst[i].isLowSurrogate()) continue;
      const qsizetype dl = tekst[i].isHighSurrogate() && i + 1 < tekst.size() ? 2 : 1;
      dx[size_t(i)] = uint32_t(std::lround(fm.horizontalAdvance(tekst.mid(i, dl)) * skala));
    }
    const QPointF punkt = t.map(p);
    char* et = emrtext_set(Punkt(punkt), U_NUM_STR(tekst.size()), 2, znaki.data(), U_ETO_NONE, U_RCL_DEF, dx.data());
    if (!et) {
      bladZapisu_ = true;
      return;
    }
    dodaj(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(et)));
    std::free(et);
  }

private:
  using TKluczPiora = std::tuple<uint32_t, uint32_t, uint8_t, uint8_t, uint8_t>;  // style, width, r, g, b
  using TKluczPedzla = std::tuple<uint32_t, uint8_t, uint8_t, uint8_t>;  // style, r, g, b
  using TKluczCzcionki = std::tuple<QString, int32_t, int32_t, int, bool, bool, bool>;

  QSize rozmiar_;
  int dpi_;
  EMFTRACK* et_ = nullptr;
  EMFHANDLES* eht_ = nullptr;
  bool bladZapisu_ = false;
  uint32_t pioro_ = 0, pedzel_ = 0, wybranaCzcionka_ = 0;
  std::optional<TKluczPiora> kluczPiora_;
  std::optional<TKluczPedzla> kluczPedzla_;
  std::optional<U_COLORREF> kolorTekstu_;
  std::map<TKluczCzcionki, uint32_t> czcionki_;
  bool obcinanieAktualne_ = false;
  std::optional<QPainterPath> obciecie_;

  void zwolnij() {
    if (et_) emf_free(&et_);
    if (eht_) emf_htable_free(&eht_);
    et_ = nullptr;
    eht_ = nullptr;
    pioro_ = pedzel_ = wybranaCzcionka_ = 0;
    kluczPiora_.reset();
    kluczPedzla_.reset();
    kolorTekstu_.reset();
    czcionki_.clear();
    obcinanieAktualne_ = false;
    bladZapisu_ = false;
  }

  bool dodaj(char* rekord) {
    if (!et_ || !rekord || emf_append(reinterpret_cast<U_ENHMETARECORD*>(rekord), et_, U_REC_FREE)) {
      if (rekord && !et_) std::free(rekord);
      bladZapisu_ = true;
      return false;
    }
    return true;
  }

  bool usun(uint32_t& uchwyt) { return uchwyt == 0 || dodaj(deleteobject_set(&uchwyt, eht_)); }

  // Selects a pen, deleting the one it replaces. No pen is a pen of the
  // null style (not the stock object, which some readers draw black).
  bool wybierzPioro(std::optional<TKluczPiora> klucz) {
    const TKluczPiora k = klucz.value_or(TKluczPiora{U_PS_NULL, 1, 0, 0, 0});
    if (pioro_ != 0 && kluczPiora_ == k) return true;
    const auto [styl, szer, r, g, b] = k;
    uint32_t nowy = 0;
    if (!dodaj(createpen_set(&nowy, eht_, logpen_set(styl, point32_set(int32_t(szer), int32_t(szer)), U_RGB(r, g, b)))) ||
        !dodaj(selectobject_set(nowy, eht_)) || !usun(pioro_))
      return false;
    pioro_ = nowy;
    kluczPiora_ = k;
    return true;
  }

  // Selects a brush (none: a hollow brush), deleting the one it replaces.
  bool wybierzPedzel(std::optional<U_COLORREF> kolor) {
    const TKluczPedzla k = kolor ? TKluczPedzla{U_BS_SOLID, kolor->Red, kolor->Green, kolor->Blue}
                                 : TKluczPedzla{U_BS_NULL, 0, 0, 0};
    if (pedzel_ != 0 && kluczPedzla_ == k) return true;
    const auto [styl, r, g, b] = k;
    uint32_t nowy = 0;
    if (!dodaj(createbrushindirect_set(&nowy, eht_, logbrush_set(styl, U_RGB(r, g, b), 0))) ||
        !dodaj(selectobject_set(nowy, eht_)) || !usun(pedzel_))
      return false;
    pedzel_ = nowy;
    kluczPedzla_ = k;
    return true;
  }

  // The painter's clip in device pixels; nullptr without clipping.
  const QPainterPath* obciecie() {
    if (!obcinanieAktualne_) {
      obciecie_.reset();
      if (painter()->hasClipping()) obciecie_ = painter()->combinedTransform().map(painter()->clipPath());
      obcinanieAktualne_ = true;
    }
    return obciecie_ ? &*obciecie_ : nullptr;
  }

  void wielokaty(const QList<QPolygonF>& czesci, bool zamkniete) {
    std::vector<uint32_t> ile;
    std::vector<U_POINTL> punkty;
    QRectF obszar;
    for (const QPolygonF& c : czesci) {
      if (c.size() < 2) continue;
      ile.push_back(uint32_t(c.size()));
      for (const QPointF& p : c) punkty.push_back(Punkt(p));
      obszar = obszar.united(c.boundingRect());
    }
    if (ile.empty()) return;
    const U_RECTL g = Granice(obszar);
    if (zamkniete)
      dodaj(U_EMRPOLYPOLYGON_set(g, uint32_t(ile.size()), ile.data(), uint32_t(punkty.size()), punkty.data()));
    else
      dodaj(U_EMRPOLYPOLYLINE_set(g, uint32_t(ile.size()), ile.data(), uint32_t(punkty.size()), punkty.data()));
  }

  void wypelnij(const QPainterPath& sciezka, U_COLORREF kolor) {
    if (!wybierzPioro(std::nullopt) || !wybierzPedzel(kolor)) return;
    const uint32_t tryb = sciezka.fillRule() == Qt::OddEvenFill ? U_ALTERNATE : U_WINDING;
    if (tryb != trybWypelnienia_) {
      if (!dodaj(U_EMRSETPOLYFILLMODE_set(tryb))) return;
      trybWypelnienia_ = tryb;
    }
    wielokaty(sciezka.toFillPolygons(), true);
  }
  uint32_t trybWypelnienia_ = 0;

  void rysuj(const QPainterPath& sciezka, bool zWypelnieniem) {
    if (!et_ || sciezka.isEmpty()) return;
    const QTransform t = painter()->combinedTransform();
    const QPainterPath urz = t.map(sciezka);
    const QPainterPath* o = obciecie();
    const bool tnie = o && !o->boundingRect().contains(urz.controlPointRect());
    if (o && !o->intersects(urz.controlPointRect())) return;

    if (zWypelnieniem) {
      if (const auto kolor = KolorEmf(KolorPedzla(painter()->brush())))
        wypelnij(tnie ? urz.intersected(*o) : urz, *kolor);
    }
    const QPen pioro = painter()->pen();
    if (pioro.style() == Qt::NoPen) return;
    const auto kolor = KolorEmf(KolorPedzla(pioro.brush()));
    if (!kolor) return;
    const double skala = std::sqrt(std::abs(t.determinant()));
    double szer = pioro.isCosmetic() ? pioro.widthF() : pioro.widthF() * skala;
    if (szer <= 0) szer = 1;
    if (tnie) {
      // A clipped line is drawn as its outline cut by the clip.
      QPainterPathStroker obrys(pioro);
      obrys.setWidth(szer);
      wypelnij(obrys.createStroke(urz).intersected(*o), *kolor);
      return;
    }
    uint32_t styl = U_PS_SOLID;
    switch (pioro.style()) {
      case Qt::DashLine: styl = U_PS_DASH; break;
      case Qt::DotLine: styl = U_PS_DOT; break;
      case Qt::DashDotLine: styl = U_PS_DASHDOT; break;
      case Qt::DashDotDotLine: styl = U_PS_DASHDOTDOT; break;
      default: break;
    }
    const uint32_t w = styl == U_PS_SOLID ? uint32_t(std::max<long>(1, std::lround(szer))) : 1;
    if (!wybierzPioro(TKluczPiora{styl, w, kolor->Red, kolor->Green, kolor->Blue}) || !wybierzPedzel(std::nullopt))
      return;
    wielokaty(urz.toSubpathPolygons(), false);
  }
};

TUrzadzenieEmf::TUrzadzenieEmf(QSize rozmiar, int dpi)
    : rozmiar_(rozmiar), dpi_(dpi > 0 ? dpi : 96), silnik_(std::make_unique<TSilnikEmf>(rozmiar, dpi_)) {}

TUrzadzenieEmf::~TUrzadzenieEmf() = default;

QPaintEngine* TUrzadzenieEmf::paintEngine() const { return silnik_.get(); }

QByteArray TUrzadzenieEmf::Dane() const { return silnik_->dane; }

int TUrzadzenieEmf::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth: return rozmiar_.width();
    case PdmHeight: return rozmiar_.height();
    case PdmWidthMM: return rozmiar_.width() * 254 / (10 * dpi_);
    case PdmHeightMM: return rozmiar_.height() * 254 / (10 * dpi_);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
  }
}

}  // namespace tervo::ui
