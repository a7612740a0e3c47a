#include "report/ui/plik_mapy.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "platform/atomic_file.h"
#include "platform/error.h"
#include "report/teksty_raportu.h"
#include "report/ui/druk.h"

namespace tervo::ui {

namespace {

constexpr double Margines = 8;     // mm
constexpr double Odstep = 6;       // mm between the cells of the view
constexpr double Stopka = 9;       // mm
constexpr double SzerokoscJednej = 190, SzerokoscWidoku = 277;
constexpr int Rozdzielczosc = 1200;  // device units per inch: the map's points land to 0.02 mm

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct TUklad {
  double szerokosc = 0, wysokosc = 0, komorka = 0;
  std::vector<double> wiersze;  // height of each row of cells
};

// The cell of a map: the caption, then the map at its proportion beside its
// legend column (as RysujMapeDruku lays it out).
double wysokoscKomorki(const TMapaDruku& m, double szer) {
  const double legenda = std::min(48.0, szer / 3);
  return 12 + (szer - legenda - 3) * m.Proporcja;
}

TUklad uklad(const TArkuszMap& a) {
  TUklad u;
  const int k = std::max(1, a.Kolumny);
  u.szerokosc = k == 1 ? SzerokoscJednej : SzerokoscWidoku;
  u.komorka = (u.szerokosc - 2 * Margines - (k - 1) * Odstep) / k;
  for (size_t i = 0; i < a.Mapy.size(); i += size_t(k)) {
    double h = 0;
    for (size_t j = i; j < std::min(a.Mapy.size(), i + size_t(k)); ++j) h = std::max(h, wysokoscKomorki(a.Mapy[j], u.komorka));
    u.wiersze.push_back(h);
  }
  u.wysokosc = 2 * Margines + Stopka;
  for (const double h : u.wiersze) u.wysokosc += h;
  if (!u.wiersze.empty()) u.wysokosc += double(u.wiersze.size() - 1) * Odstep;
  return u;
}

bool maSiatke(const TArkuszMap& a) {
  return std::any_of(a.Mapy.begin(), a.Mapy.end(), [](const TMapaDruku& m) { return m.Siatka1km; });
}

void rysuj(QPainter& p, const TArkuszMap& a, const TUklad& u, TSiatkaDruku siatka) {
  TDruk d(p);
  p.fillRect(d.Prostokat(0, 0, u.szerokosc, u.wysokosc), Qt::white);
  const int k = std::max(1, a.Kolumny);
  double y = Margines;
  for (size_t r = 0; r < u.wiersze.size(); ++r) {
    for (int c = 0; c < k; ++c) {
      const size_t i = r * size_t(k) + size_t(c);
      if (i >= a.Mapy.size()) break;
      RysujMapeDruku(d, QRectF(Margines + c * (u.komorka + Odstep), y, u.komorka, u.wiersze[r]), a.Mapy[i], siatka);
    }
    y += u.wiersze[r] + Odstep;
  }
  QString stopka = a.Stopka;
  if (maSiatke(a))
    stopka += QLatin1Char('\n') + Q(TekstRaportu(siatka == TSiatkaDruku::Komorki ? TTekstRaportu::SiatkaWektorowo
                                                                                  : TTekstRaportu::SiatkaObrazem));
  d.Tekst(QRectF(Margines, u.wysokosc - Margines - Stopka + 1, u.szerokosc - 2 * Margines, Stopka), stopka, 6.5);
}

QByteArray tresc(const TArkuszMap& a, TFormatMapy format, TSiatkaDruku siatka) {
  const TUklad u = uklad(a);
  QByteArray dane;
  QBuffer bufor(&dane);
  bufor.open(QIODevice::WriteOnly);
  const auto jednostki = [](double mm) { return int(std::lround(mm / 25.4 * Rozdzielczosc)); };
  if (format == TFormatMapy::SVG) {
    QSvgGenerator svg;
    svg.setOutputDevice(&bufor);
    svg.setResolution(Rozdzielczosc);
    svg.setSize(QSize(jednostki(u.szerokosc), jednostki(u.wysokosc)));
    svg.setViewBox(QRect(0, 0, jednostki(u.szerokosc), jednostki(u.wysokosc)));
    svg.setTitle(a.Tytul);
    svg.setDescription(a.Stopka);
    QPainter p(&svg);
    rysuj(p, a, u, siatka);
  } else {
    QPdfWriter pdf(&bufor);
    pdf.setResolution(Rozdzielczosc);
    pdf.setPageSize(QPageSize(QSizeF(u.szerokosc, u.wysokosc), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(a.Tytul);
    pdf.setCreator(QStringLiteral("TERVO-DAL"));
    QPainter p(&pdf);
    rysuj(p, a, u, siatka);
  }
  return dane;
}

}  // namespace

std::optional<TFormatMapy> FormatMapy(const std::filesystem::path& plik) {
  const QString e = QString::fromStdString(plik.extension().string()).toLower();
  if (e == QLatin1String(".svg")) return TFormatMapy::SVG;
  if (e == QLatin1String(".pdf")) return TFormatMapy::PDF;
  return std::nullopt;
}

QByteArray TrescArkusza(const TArkuszMap& a, TFormatMapy format, TSiatkaDruku* siatka, qint64 maksRozmiar) {
  QByteArray d = tresc(a, format, TSiatkaDruku::Komorki);
  TSiatkaDruku s = TSiatkaDruku::Komorki;
  if (maSiatke(a) && d.size() > maksRozmiar) {
    d = tresc(a, format, TSiatkaDruku::Obraz);
    s = TSiatkaDruku::Obraz;
  }
  if (siatka) *siatka = s;
  return d;
}

void ZapiszArkusz(const TArkuszMap& a, const std::filesystem::path& plik) {
  const auto format = FormatMapy(plik);
  if (!format) throw Blad("Plik " + plik.string() + ": mapę można zapisać jako SVG albo PDF (rozszerzenie .svg, .pdf).");
  const QByteArray d = TrescArkusza(a, *format);
  if (d.isEmpty()) throw Blad("Plik " + plik.string() + ": nie udało się utworzyć rysunku mapy.");
  ZapiszPlikAtomowo(plik, std::string_view(d.constData(), size_t(d.size())), "pliku mapy");
}

}  // namespace tervo::ui
