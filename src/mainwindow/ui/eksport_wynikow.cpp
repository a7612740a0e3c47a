#include "mainwindow/ui/eksport_wynikow.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>

#include "maps/ui/wybor_pliku.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/panel_mapy.h"
#include "platform/error.h"
#include "report/teksty_raportu.h"
#include "report/tresc_raportu.h"
#include "report/warstwy_wynikow.h"
#include "shell/ui/glowne_okno.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/kursor.h"

namespace tervo::ui {

namespace {

using T = TTekstRaportu;

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString TQ(T t, std::initializer_list<std::string_view> a = {}) { return Q(TekstRaportu(t, a)); }

TOknoMapy* oknoMapy(QWidget* w) { return dynamic_cast<TOknoMapy*>(w); }

// A file chosen for saving, with the filter's extension when it has none.
std::optional<std::filesystem::path> plikDoZapisu(TOknoMapy& okno, T tytul, T filtr, const std::string& sufiks,
                                                   const std::string& rozszerzenie) {
  const auto p = WybierzPlik(&okno.Widget(), TQ(tytul), {TQ(filtr)}, true,
                             Q(okno.Doc().ScenariuszOkna.NazwaScenariusza + sufiks + rozszerzenie));
  if (!p) return std::nullopt;
  std::filesystem::path cel = Sciezka(p->plik);
  if (cel.extension().empty()) cel += rozszerzenie;
  return cel;
}

}  // namespace

TWynikGeoPackage EksportujWynikiOkna(TOknoMapy& okno, bool wszystkie, const std::filesystem::path& plik,
                                     const TPorownanieDoPliku& porownanie) {
  const TQuadroDoc& doc = okno.Doc();
  const std::vector<int> rodzaje = wszystkie ? RodzajeZWartosciami(doc) : RodzajeWPanelach(doc, okno.Model());
  if (rodzaje.empty()) throw Blad(TekstRaportu(T::BrakMap));
  return ZapiszGeoPackage(WarstwyWynikow(doc, rodzaje, porownanie.Porownanie), plik,
                          OpisWynikow(doc, porownanie.Porownanie));
}

bool RaportOkna(TOknoMapy& okno, const std::filesystem::path& plik, const TPostepRaportu& postep,
                const TPorownanieDoPliku& porownanie, TStronyRaportu* strony) {
  TOpcjeRaportu o;
  o.Porownanie = porownanie.Porownanie;
  o.Tryb = porownanie.Tryb;
  o.LegendaRoznicy = porownanie.Legenda;
  return ZapiszRaportPdf(TrescRaportu(okno.Doc(), o), plik, postep, strony);
}

void EksportWynikowClick(TOknoMapy& okno, const TPorownanieDoPliku& porownanie) {
  if (!okno.MaDokument()) return;
  const QString wPanelach = TQ(T::MapyWPanelach), wszystkie = TQ(T::WszystkieMapy);
  const auto wybor = WybierzPozycje(&okno.Widget(), TQ(T::TytulEksportu), {wPanelach, wszystkie});
  if (!wybor) return;
  const auto cel = plikDoZapisu(okno, T::TytulEksportu, T::FiltrGeoPackage, "_wyniki", ".gpkg");
  if (!cel) return;
  okno.Wykonaj([&] {
    KursorEkranu(Qt::WaitCursor);
    TWynikGeoPackage w;
    try {
      w = EksportujWynikiOkna(okno, *wybor == wszystkie, *cel, porownanie);
    } catch (...) {
      KursorEkranu(Qt::ArrowCursor);
      throw;
    }
    KursorEkranu(Qt::ArrowCursor);
    Komunikat(TRodzajKomunikatu::Informacja,
              TQ(T::ZapisanoGeoPackage, {cel->string(), std::to_string(w.Warstwy), std::to_string(w.Obiekty)}),
              &okno.Widget());
  });
}

void RaportScenariuszaClick(TOknoMapy& okno, const TPorownanieDoPliku& porownanie) {
  if (!okno.MaDokument()) return;
  const auto cel = plikDoZapisu(okno, T::MenuRaport, T::FiltrPdf, "_raport", ".pdf");
  if (!cel) return;
  okno.Wykonaj([&] {
    QProgressDialog postep(TQ(T::TworzenieRaportu), TQ(T::Przerwij), 0, 0, &okno.Widget());
    postep.setObjectName(QStringLiteral("PostepRaportu"));
    postep.setWindowModality(Qt::WindowModal);
    postep.setMinimumDuration(0);
    postep.setValue(0);
    QApplication::processEvents();
    TStronyRaportu strony;
    const bool zapisany = RaportOkna(
        okno, *cel,
        [&postep](int strona, int stron) {
          postep.setMaximum(stron);
          postep.setValue(strona);
          QApplication::processEvents();
          return !postep.wasCanceled();
        },
        porownanie, &strony);
    postep.reset();
    if (zapisany)
      Komunikat(TRodzajKomunikatu::Informacja, TQ(T::ZapisanoRaport, {cel->string(), std::to_string(strony.Strony)}),
                &okno.Widget());
  });
}

void InstalujEksportWynikow(TGlowneOkno& glowne) {
  TGlowneOkno::TModuly& m = glowne.Moduly();
  // While the window shows its differences, the files carry them too.
  m.EksportWynikow = [](QWidget* w) {
    if (TOknoMapy* o = oknoMapy(w)) EksportWynikowClick(*o, PorownanieDoPliku(*o));
  };
  m.RaportScenariusza = [](QWidget* w) {
    if (TOknoMapy* o = oknoMapy(w)) RaportScenariuszaClick(*o, PorownanieDoPliku(*o));
  };
  m.ZapiszMape = [](QWidget* w) {
    if (TOknoMapy* o = oknoMapy(w)) ZapiszMapeClick(*o, false, PorownanieDoPliku(*o));
  };
  m.ZapiszWidok = [](QWidget* w) {
    if (TOknoMapy* o = oknoMapy(w)) ZapiszMapeClick(*o, true, PorownanieDoPliku(*o));
  };
  // Each new map window: its panels' context menu saves the panel or the view.
  m.UtworzOknoMapy = [utworz = m.UtworzOknoMapy](int nr, const QString& tytul) -> QWidget* {
    QWidget* w = utworz ? utworz(nr, tytul) : nullptr;
    TOknoMapy* o = oknoMapy(w);
    if (!o) return w;
    for (int n = 1; n <= 4; ++n) {
      TPanelMapy* p = o->PaintBox(n);
      p->setContextMenuPolicy(Qt::ActionsContextMenu);
      auto* mapa = new QAction(TQ(T::ZapiszMape), p);
      mapa->setObjectName(QStringLiteral("ZapiszMapePanelu"));
      auto* widok = new QAction(TQ(T::ZapiszWidok), p);
      widok->setObjectName(QStringLiteral("ZapiszWidokPanelu"));
      QObject::connect(mapa, &QAction::triggered, p, [o, n] {
        o->PaintBoxClick(n);  // the panel clicked becomes the selected one
        ZapiszMapeClick(*o, false, PorownanieDoPliku(*o));
      });
      QObject::connect(widok, &QAction::triggered, p, [o] { ZapiszMapeClick(*o, true, PorownanieDoPliku(*o)); });
      p->addAction(mapa);
      p->addAction(widok);
    }
    return w;
  };
  glowne.OdswiezPolecenia();
}

}  // namespace tervo::ui
