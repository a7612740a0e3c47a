#include "mapwindow/ui/instalacja.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "mapwindow/ui/form_parametry.h"
#include "mapwindow/ui/form_stat.h"
#include "mapwindow/ui/form_stat_adm.h"
#include "mapwindow/ui/kontrolki_porownania.h"
#include "mapwindow/ui/modul_kolor.h"
#include "mapwindow/ui/okno_porownania.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "mapwindow/ui/quadro.h"
#include "mapwindow/zapis_scenariusza.h"
#include "platform/error.h"
#include "model/reference_data.h"
#include "scenarios/scenario_file.h"
#include "scenarios/ui/dlg_scenariusz.h"
#include "scenarios/ui/form_select_adm.h"
#include "shell/okna_map.h"
#include "shell/ui/glowne_okno.h"
#include "platform/teksty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

TDialogiOkienMap InstalujOknaMap(TGlowneOkno& glowne) {
  TDialogiOkienMap o;
  QWidget* rodzic = glowne.Okno();
  o.DlgScenariusz = new TDlgScenariusz(rodzic);
  o.FormStat = new TFormStat(rodzic);
  o.FormStatAdm = new TFormStatAdm(rodzic);
  o.FormParametry = new TFormParametry(rodzic);
  o.FormSelectAdm = new TFormSelectAdm(rodzic);
  o.ModKolor = new TModKolor(rodzic);
  o.FormPorownanie = new TFormPorownanie(rodzic);

  TGlowneOkno::TModuly& m = glowne.Moduly();
  // Open mode, and save mode for the current map window.
  m.PokazScenariusz = [d = o.DlgScenariusz, f = &glowne](int tryb) {
    if (tryb == 1 && qobject_cast<TQuadro*>(f->AktualnyQuadro()) == nullptr) return;
    d->Pokaz(tryb);
  };
  // Save mode: the current map window's scenario, saved from its document.
  TDlgScenariusz::ScenariuszOknaDoZapisu() = [f = &glowne]() -> std::optional<TRecSce> {
    auto* q = qobject_cast<TQuadro*>(f->AktualnyQuadro());
    if (q == nullptr || !q->MaDokument()) return std::nullopt;
    return q->Doc().ScenariuszOkna;
  };
  TDlgScenariusz::ZapiszScenariuszOkna() = [f = &glowne](const TZapisScenariusza& z) {
    auto* q = qobject_cast<TQuadro*>(f->AktualnyQuadro());
    if (q == nullptr || !q->MaDokument()) throw Blad(TekstLub(858, "Nie ma okna mapy, którego scenariusz można zapisać."));
    ZapiszScenariusz(q->Doc(), z);
    // The window holds the scenario as saved: its name in the title,
    // nothing left to ask about when it closes.
    TRecSce sce{z.Rodzaj, z.Autor, z.Opis, DzisiejszaDataSce(), z.Nazwa};
    q->Doc().Zapisano(sce);
    const QString tytul = QString::fromStdString(TytulOknaMapy(q->Doc().NrOkna, z.Nazwa, z.Opis));
    q->setWindowTitle(tytul);
    if (QMdiSubWindow* r = f->RamkaOkna(q)) r->setWindowTitle(tytul);
  };
  // "Zatwierdź" of the scenario dialog: the numbered window, then the
  // scenario's data in it (transfer coefficients, working emission table,
  // legend choice, Inicjuj).
  TDlgScenariusz::OtworzOknoScenariusza() = [f = &glowne](const TRecSce& sce, bool wczytajLegende) -> QWidget* {
    auto Q = [](const std::string& s) { return QString::fromStdString(s); };
    QWidget* okno = f->OtworzQuadro(Q(sce.NazwaScenariusza), Q(sce.OpisSce));
    auto* q = qobject_cast<TQuadro*>(okno);
    if (q == nullptr) {
      // Registry full (the main window said so), or no map window available.
      if (okno != nullptr)
        if (QMdiSubWindow* r = f->RamkaOkna(okno)) r->close();
      return nullptr;
    }
    QPointer<TQuadro> straz(q);
    try {
      q->OtworzScenariusz(sce.NazwaScenariusza, wczytajLegende);
    } catch (...) {
      // A window without its data would be an empty shell: it closes again
      // and its number is free for the next one.
      if (straz)
        if (QMdiSubWindow* r = f->RamkaOkna(q)) {
          r->setAttribute(Qt::WA_DeleteOnClose);
          r->close();
          delete r;
        }
      throw;
    }
    if (straz) straz->WybierzCwiartke(1);
    return straz.data();
  };
  m.UtworzOknoMapy = [](int nr, const QString& tytul) -> QWidget* {
    auto* q = new TQuadro(nr);
    q->setWindowTitle(tytul);
    return q;
  };
  m.RepaintAll = [](QWidget* okno) {
    if (auto* q = qobject_cast<TQuadro*>(okno)) q->Wykonaj([q] { q->Model().Odrysuj = true; });
  };
  // SBBrowser of the browser panel: the current window's browser switch off.
  m.ZamknijPrzegladarke = [](QWidget* okno) {
    if (auto* q = qobject_cast<TQuadro*>(okno)) q->Wykonaj([q] { q->Model().PokazBaze(false); });
  };
  m.ResetZoom = [](QWidget* okno) {
    if (auto* q = qobject_cast<TQuadro*>(okno)) q->ResetZoom();
  };
  m.ResetSelect = [](QWidget* okno) {
    if (auto* q = qobject_cast<TQuadro*>(okno)) q->ResetSelect();
  };
  m.ZmienKursor = [](QWidget* okno) {
    if (auto* q = qobject_cast<TQuadro*>(okno)) q->ZmienKursor();
  };
  m.WypelnijParametry = [p = o.FormParametry] { p->WypelnijParametry(); };
  m.PokazParametry = [p = o.FormParametry] { p->exec(); };
  TQuadro::PokazStatystyke() = [s = QPointer<TFormStat>(o.FormStat)](TQuadro& q) {
    if (s) s->Pokaz(q);
  };
  TQuadro::PokazStatystykeAdm() = [s = QPointer<TFormStatAdm>(o.FormStatAdm)](TQuadro& q, int32_t jednostka,
                                                                             const std::string& nazwa, uint8_t rodzaj) {
    if (s) s->Pokaz(q, jednostka, nazwa, rodzaj);
  };
  TQuadro::PokazEdytorEmisji() = [e = QPointer<TFormSelectAdm>(o.FormSelectAdm)](TQuadro& q) {
    if (e && q.MaDokument()) e->PokazSelectAdm(q, q.Doc().EmisjaGmin, [w = QPointer<TQuadro>(&q)] {
      if (w) w->PrzeliczEmisje();
    });
  };
  // The editor's emitter list follows the municipality table read at start-up.
  UstawPoOdczytIDEmitor([e = QPointer<TFormSelectAdm>(o.FormSelectAdm)] {
    if (e) e->Init();
  });
  // Open statistics windows of the recalculated map window show its new figures.
  TQuadro::OdswiezStatystyke() = [s = QPointer<TFormStat>(o.FormStat),
                                  a = QPointer<TFormStatAdm>(o.FormStatAdm)](TQuadro& q) {
    if (s && s->isVisible() && s->Okno() == &q) s->Wypelnij();
    if (a && a->isVisible() && a->Okno() == &q) a->PrzeliczStatAdm();
  };
  TQuadro::EdytorLegendy() = [d = QPointer<TModKolor>(o.ModKolor)](TModKolorVar& legenda, QWidget*) {
    return d && d->PokazOkno(legenda);
  };
  // The comparison of a map window: its window "Porównanie scenariuszy",
  // and the main window's "Ekran" items for the current map window.
  TPorownanieOkna::PokazTabele() = [f = QPointer<TFormPorownanie>(o.FormPorownanie)](TPorownanieOkna& p) {
    if (f) f->Pokaz(p);
  };
  m.MenuPorownania = [](QWidget* okno, QMenu* menu) {
    if (auto* q = qobject_cast<TQuadro*>(okno)) WypelnijMenuPorownania(menu, q->Porownanie());
  };
  m.PokazPorownanie = [](QWidget* okno) {
    if (auto* q = qobject_cast<TQuadro*>(okno); q && TPorownanieOkna::PokazTabele())
      TPorownanieOkna::PokazTabele()(q->Porownanie());
  };
  // FormActivate: the activated map window shows the table browser as it
  // left it.
  m.AktywujOknoMapy = [](QWidget* okno) {
    if (auto* q = qobject_cast<TQuadro*>(okno)) q->FormActivate();
  };
  // The hooks go with the main window that owns these windows.
  QObject::connect(rodzic, &QObject::destroyed, [] {
    TDlgScenariusz::OtworzOknoScenariusza() = nullptr;
    TDlgScenariusz::ScenariuszOknaDoZapisu() = nullptr;
    TDlgScenariusz::ZapiszScenariuszOkna() = nullptr;
    TQuadro::PokazStatystyke() = nullptr;
    TQuadro::PokazStatystykeAdm() = nullptr;
    TQuadro::OdswiezStatystyke() = nullptr;
    TQuadro::PokazEdytorEmisji() = nullptr;
    TQuadro::EdytorLegendy() = nullptr;
    TPorownanieOkna::PokazTabele() = nullptr;
    UstawPoOdczytIDEmitor({});
  });
  glowne.OdswiezPolecenia();
  return o;
}

}  // namespace tervo::ui
