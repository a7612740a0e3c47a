#include "report/ui/raport_pdf.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>

#include "maps/ui/rysuj_mape.h"
#include "maps/warstwy.h"
#include "platform/atomic_file.h"
#include "report/teksty_raportu.h"
#include "report/tresc_raportu.h"
#include "report/ui/arkusz_mapy.h"
#include "report/ui/druk.h"
#include "report/ui/wykres_druku.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A4 in millimetres: the text block and the foot.
constexpr double Szerokosc = 210, Wysokosc = 297, Lewy = 15, Prawy = 195, Gora = 15, Dol = 278;
constexpr double Tresc = Prawy - Lewy;
constexpr double PunktyTabeli = 7, PunktyNaglowka = 6.5;
constexpr double WysokoscMapy = 100;  // two maps to a page

using TRysunek = std::function<void(TDruk&)>;

TMapaDruku mapaDruku(const TMapaRaportu& m) {
  TMapaDruku d;
  d.Tytul = Q(m.Tytul);
  d.Legenda = LegendaDruku(m.Legenda, m.Etykiety, m.Udzialy);
  d.Siatka1km = m.Siatka1km;
  d.Proporcja = 1 / 1.65;  // the extent as the maps fit it (DopasujWidok)
  d.Rysuj = [&m](QPainter& p, int w, int h) {
    UstawieniaPanelu u;
    u.rodzajMapy = m.Rodzaj;
    u.czySiatka50 = m.Siatka50;
    RysujStos(p, w, h, *m.Stos, *m.Katalog, u);
  };
  return d;
}

// A column holds numbers when its first filled cell starts like one.
bool liczbowa(const TTabelaRaportu& t, size_t k) {
  for (const auto& w : t.Wiersze) {
    if (k >= w.size() || w[k].empty()) continue;
    const unsigned char c = static_cast<unsigned char>(w[k][0]);
    return std::isdigit(c) || c == '-' || w[k].rfind("—", 0) == 0;
  }
  return false;
}

// The pages laid out as drawings, then painted; the chapters' first pages
// are known before the table of contents is painted.
class TUklad {
public:
  explicit TUklad(TDruk& d) : d_(d) {}

  void NowaStrona() {
    strony_.emplace_back();
    y_ = Gora;
  }
  void Dodaj(double h, TRysunek r) {
    if (y_ + h > Dol && y_ > Gora + 0.1) NowaStrona();
    const double y = y_;
    strony_.back().push_back([r = std::move(r), y](TDruk& d) {
      d.p().save();
      d.p().translate(0, d(y));
      r(d);
      d.p().restore();
    });
    y_ += h;
  }
  void Odstep(double h) { y_ += h; }
  double Y() const { return y_; }
  int Strona() const { return int(strony_.size()); }
  std::vector<std::vector<TRysunek>>& Strony() { return strony_; }
  TDruk& d() { return d_; }

private:
  TDruk& d_;
  std::vector<std::vector<TRysunek>> strony_;
  double y_ = Gora;
};

void tabela(TUklad& u, const TTabelaRaportu& t) {
  TDruk& d = u.d();
  const size_t n = t.Naglowki.size();
  double suma = 0;
  for (size_t k = 0; k < n; ++k) suma += k < t.Szerokosci.size() ? t.Szerokosci[k] : 1;
  std::vector<double> x(n + 1, Lewy);
  for (size_t k = 0; k < n; ++k) x[k + 1] = x[k] + Tresc * (k < t.Szerokosci.size() ? t.Szerokosci[k] : 1) / suma;
  std::vector<bool> prawo(n);
  for (size_t k = 1; k < n; ++k) prawo[k] = liczbowa(t, k);
  auto wysokosc = [&](const std::vector<std::string>& w, double punkty, bool grube) {
    double h = 0;
    for (size_t k = 0; k < n && k < w.size(); ++k)
      h = std::max(h, d.WysokoscTekstu(x[k + 1] - x[k] - 1.2, Q(w[k]), punkty, grube));
    return h + 1.4;
  };
  auto wiersz = [=](const std::vector<std::string>& w, double h, double punkty, bool grube, bool tlo) {
    return [=](TDruk& d) {
      if (tlo) d.p().fillRect(d.Prostokat(Lewy, 0, Tresc, h), QColor(232, 236, 242));
      for (size_t k = 0; k < n && k < w.size(); ++k)
        d.Tekst(QRectF(x[k] + 0.6, 0.7, x[k + 1] - x[k] - 1.2, h), Q(w[k]), punkty,
                (prawo[k] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap, grube);
      d.p().setPen(QPen(QColor(190, 190, 190), d(0.12)));
      d.p().drawLine(QPointF(d(Lewy), d(h)), QPointF(d(Prawy), d(h)));
    };
  };
  // The header in plain type on its shaded row, so long names fit narrow columns.
  const double hn = wysokosc(t.Naglowki, PunktyNaglowka, false);
  auto naglowek = wiersz(t.Naglowki, hn, PunktyNaglowka, false, true);
  const double ht = t.Tytul.empty() ? 0 : d.WysokoscTekstu(Tresc, Q(t.Tytul), 9.5, true) + 2;
  // The title and the header stay with the first row.
  if (u.Y() + ht + hn + 6 > Dol) u.NowaStrona();
  if (ht > 0)
    u.Dodaj(ht, [t = Q(t.Tytul), ht](TDruk& d) { d.Tekst(QRectF(Lewy, 0, Tresc, ht), t, 9.5, Qt::AlignLeft | Qt::AlignTop, true); });
  u.Dodaj(hn, naglowek);
  std::string grupa;  // the last name of the first column: rows below an empty one belong to it
  for (size_t r = 0; r < t.Wiersze.size(); ++r) {
    const bool suma = t.OstatniWierszSuma && r + 1 == t.Wiersze.size();
    std::vector<std::string> w = t.Wiersze[r];
    if (!w.empty() && !w[0].empty()) grupa = w[0];
    const double h = wysokosc(w, PunktyTabeli, suma);
    if (u.Y() + h > Dol) {
      u.NowaStrona();
      u.Dodaj(hn, naglowek);  // the header again on every page, and the group's name
      if (!w.empty() && w[0].empty()) w[0] = grupa;
    }
    u.Dodaj(h, wiersz(w, h, PunktyTabeli, suma, false));
  }
  u.Odstep(6);
}

void rozdzial(TUklad& u, const TRozdzialRaportu& r) {
  TDruk& d = u.d();
  u.NowaStrona();
  const double h = d.WysokoscTekstu(Tresc, Q(r.Tytul), 14, true) + 5;
  u.Dodaj(h, [t = Q(r.Tytul)](TDruk& d) { d.Tekst(QRectF(Lewy, 0, Tresc, 20), t, 14, Qt::AlignLeft | Qt::AlignTop, true); });
  for (const TTabelaRaportu& t : r.Tabele) tabela(u, t);
  for (const TWykresRaportu& w : r.Wykresy) {
    const double hw = WysokoscWykresu(w);
    u.Dodaj(hw + 6, [&w, hw](TDruk& d) { RysujWykresDruku(d, QRectF(Lewy, 0, Tresc, hw), w); });
  }
  for (const TMapaRaportu& m : r.Mapy)
    u.Dodaj(WysokoscMapy + 6, [md = mapaDruku(m)](TDruk& d) {
      RysujMapeDruku(d, QRectF(Lewy, 0, Tresc, WysokoscMapy), md, TSiatkaDruku::Komorki);
    });
}

void stronaTytulowa(TDruk& d, const TTrescRaportu& t) {
  d.Tekst(QRectF(Lewy, 45, Tresc, 14), Q(t.Tytul), 24, Qt::AlignLeft | Qt::AlignTop, true);
  d.Tekst(QRectF(Lewy, 60, Tresc, 12), Q(t.Scenariusz), 18, Qt::AlignLeft | Qt::AlignTop);
  d.p().setPen(QPen(QColor(54, 96, 146), d(0.6)));
  d.p().drawLine(QPointF(d(Lewy), d(74)), QPointF(d(Prawy), d(74)));
  double y = 84;
  for (const auto& [etykieta, wartosc] : t.Metryka) {
    const double h = std::max(d.WysokoscTekstu(Tresc - 48, Q(wartosc), 9.5), 5.0);
    if (y + h > Dol) break;
    d.Tekst(QRectF(Lewy, y, 46, h), Q(etykieta), 9.5, Qt::AlignLeft | Qt::AlignTop, true);
    d.Tekst(QRectF(Lewy + 48, y, Tresc - 48, h + 1), Q(wartosc), 9.5);
    y += h + 2.5;
  }
}

void spisTresci(TDruk& d, const TTrescRaportu& t, const std::vector<int>& pierwsze) {
  d.Tekst(QRectF(Lewy, Gora, Tresc, 12), Q(TekstRaportu(TTekstRaportu::SpisTresci)), 14, Qt::AlignLeft | Qt::AlignTop, true);
  double y = Gora + 14;
  for (size_t i = 0; i < t.Rozdzialy.size() && i < pierwsze.size(); ++i) {
    const QString nr = QString::number(i + 1) + QStringLiteral(". ");
    d.Tekst(QRectF(Lewy, y, Tresc - 20, 6), nr + Q(t.Rozdzialy[i].Tytul), 10.5);
    d.Tekst(QRectF(Prawy - 20, y, 20, 6), QString::number(pierwsze[i]), 10.5, Qt::AlignRight | Qt::AlignTop);
    d.p().setPen(QPen(QColor(200, 200, 200), d(0.12), Qt::DotLine));
    d.p().drawLine(QPointF(d(Lewy), d(y + 5.2)), QPointF(d(Prawy), d(y + 5.2)));
    y += 7.5;
  }
}

void stopka(TDruk& d, const TTrescRaportu& t, int strona, int stron) {
  d.p().setPen(QPen(QColor(150, 150, 150), d(0.15)));
  d.p().drawLine(QPointF(d(Lewy), d(Dol + 4)), QPointF(d(Prawy), d(Dol + 4)));
  d.Tekst(QRectF(Lewy, Dol + 5, Tresc - 30, 8), Q(t.Stopka), 6.5);
  d.Tekst(QRectF(Prawy - 30, Dol + 5, 30, 5),
          Q(TekstRaportu(TTekstRaportu::Strona, {std::to_string(strona), std::to_string(stron)})), 7,
          Qt::AlignRight | Qt::AlignTop);
}

}  // namespace

QByteArray RaportPdf(const TTrescRaportu& t, const TPostepRaportu& postep, TStronyRaportu* wynik) {
  QByteArray dane;
  QBuffer bufor(&dane);
  bufor.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&bufor);
  pdf.setResolution(1200);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setTitle(Q(t.Tytul + " " + t.Scenariusz));
  pdf.setCreator(QStringLiteral("TERVO-DAL"));
  QPainter p(&pdf);
  TDruk d(p);

  // Page 1 the title, page 2 the contents, then the chapters.
  TUklad u(d);
  u.NowaStrona();
  u.Strony().back().push_back([&t](TDruk& d) { stronaTytulowa(d, t); });
  u.NowaStrona();
  std::vector<int> pierwsze;
  u.Strony().back().push_back([&t, &pierwsze](TDruk& d) { spisTresci(d, t, pierwsze); });
  for (const TRozdzialRaportu& r : t.Rozdzialy) {
    pierwsze.push_back(u.Strona() + 1);  // rozdzial() opens the chapter's page
    rozdzial(u, r);
  }
  const int stron = u.Strona();
  auto& strony = u.Strony();
  for (int s = 0; s < stron; ++s) {
    if (s > 0) pdf.newPage();
    p.fillRect(d.Prostokat(0, 0, Szerokosc, Wysokosc), Qt::white);
    for (const TRysunek& r : strony[size_t(s)]) r(d);
    if (s > 0) stopka(d, t, s + 1, stron);
    if (postep && !postep(s + 1, stron)) {
      p.end();
      return {};
    }
  }
  p.end();
  if (wynik) {
    wynik->Strony = stron;
    wynik->Rozdzialy = pierwsze;
  }
  return dane;
}

bool ZapiszRaportPdf(const TTrescRaportu& t, const std::filesystem::path& plik, const TPostepRaportu& postep,
                     TStronyRaportu* strony) {
  const QByteArray d = RaportPdf(t, postep, strony);
  if (d.isEmpty()) return false;
  ZapiszPlikAtomowo(plik, std::string_view(d.constData(), size_t(d.size())), "raportu");
  return true;
}

}  // namespace tervo::ui
