#include "mapwindow/ui/widok_ladunkow.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <string>

#include "mapwindow/model_okna.h"
#include "mapwindow/quadro_doc.h"
#include "mapwindow/ui/kontrolki_okna.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/widzety_okna.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {

QString TekstLub(int n, const char* domyslny) {
  const QString t = TekstQ(n);
  return t.isEmpty() ? QString::fromUtf8(domyslny) : t;
}

std::string nazwa(const char* rdzen, int strona) { return std::string(rdzen) + std::to_string(strona); }

}  // namespace

QWidget* BudujWidokLadunkow(TKontrolkiOkna& kontrolki, TOknoMapy& okno, QWidget* rodzic, int strona) {
  const std::string panel = nazwa("PanelWidokCL", strona);
  QWidget* p = NowyPanel(panel.c_str(), rodzic);
  auto* l = new QHBoxLayout(p);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(3);
  const struct {
    const char* rdzen;
    int napis, podpowiedz;
    const char *domyslnyNapis, *domyslnaPodpowiedz;
    bool siatka;
  } przyciski[2] = {{"SpeedButtonWidokJednostek", 553, 555, "Jednostki podziału",
                     "Ładunki krytyczne i przekroczenia jako średnie jednostek podziału, ważone wspólną powierzchnią",
                     false},
                    {"SpeedButtonWidokSiatki", 554, 556, "Komórki siatki",
                     "Ładunki krytyczne i przekroczenia w komórkach siatki ładunków krytycznych", true}};
  for (const auto& d : przyciski) {
    const std::string n = nazwa(d.rdzen, strona);
    QToolButton* b = kontrolki.NowyPrzycisk(n.c_str(), TekstLub(d.napis, d.domyslnyNapis), p, [&okno, s = d.siatka] {
      if (!okno.MaDokument()) return;
      okno.Doc().UstawWidokSiatkiCL(s);
      okno.Model().Odrysuj = true;
    });
    b->setToolTip(TekstLub(d.podpowiedz, d.domyslnaPodpowiedz));
    l->addWidget(b);
  }
  kontrolki.Dodaj(panel.c_str(), p);
  return p;
}

void PokazWidokLadunkow(TModelOkna& model, const TQuadroDoc& doc) {
  const bool jest = doc.JestLadunek && doc.MaWidokJednostekCL();
  for (int strona : {3, 4}) {
    model.Kontrolka(nazwa("PanelWidokCL", strona)).Widoczny = jest;
    model.Kontrolka(nazwa("SpeedButtonWidokJednostek", strona)).Wcisniety = !doc.WidokSiatkiCL;
    model.Kontrolka(nazwa("SpeedButtonWidokSiatki", strona)).Wcisniety = doc.WidokSiatkiCL;
  }
}

}  // namespace tervo::ui
