#include "mapwindow/ui/siatka_paneli.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "mapwindow/ui/legenda_obraz.h"
#include "mapwindow/ui/panel_mapy.h"
#include "mapwindow/ui/okno_mapy.h"
#include "mapwindow/ui/porownanie_okna.h"
#include "mapwindow/ui/widzety_okna.h"
#include "shell/ui/czcionka.h"

namespace tervo::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TSiatkaPaneli::TSiatkaPaneli(TOknoMapy& okno, QWidget* rodzic) : okno_(okno) {
  panel2_ = NowyPanel("Panel2", rodzic);
  panel2_->setMinimumSize(200, 150);
  for (int n = 1; n <= 4; ++n) {
    auto* g = new QGroupBox(panel2_);
    g->setObjectName(QStringLiteral("GroupBox%1").arg(n));
    g->setFont(Czcionka(12, true));
    auto* lg = new QVBoxLayout(g);
    lg->setContentsMargins(2, 2, 2, 2);
    QWidget* pg = NowyPanel(("PanelG" + std::to_string(n)).c_str(), g);
    auto* lp = new QVBoxLayout(pg);
    lp->setContentsMargins(0, 0, 0, 0);
    paintBoxy_[size_t(n)] = new TPanelMapy(okno, n, pg);
    lp->addWidget(paintBoxy_[size_t(n)]);
    lg->addWidget(pg);
    groupBoxy_[size_t(n)] = g;
  }
  panelInfoMon_ = NowyPanel("PanelInfoMon", paintBoxy_[3]->parentWidget());
  auto* lm = new QVBoxLayout(panelInfoMon_);
  memoInfoMon_ = new QPlainTextEdit(panelInfoMon_);
  memoInfoMon_->setObjectName(QStringLiteral("MemoInfoMon"));
  memoInfoMon_->setReadOnly(true);
  lm->addWidget(memoInfoMon_);
  panelInfoMon_->hide();
}

void TSiatkaPaneli::Uloz() {
  const auto uklad = okno_.Model().UkladPaneli(panel2_->width(), panel2_->height());
  for (int n = 1; n <= 4; ++n) {
    const TProstokat& r = uklad[size_t(n)];
    QGroupBox* g = groupBoxy_[size_t(n)];
    if (r.widoczny) g->setGeometry(r.x, r.y, std::max(r.szer, 1), std::max(r.wys, 1));
    if (g->isHidden() == r.widoczny) g->setHidden(!r.widoczny);
  }
}

void TSiatkaPaneli::Tytuly() {
  const TTytulyCwiartek t = okno_.Model().TytulyCwiartek([this](int m) {
    if (!okno_.MaDokument()) return std::string();
    const std::string tytul = okno_.Doc().TytulPanelu(m);
    // A difference map says what it compares.
    const TPorownanieOkna& p = okno_.Porownanie();
    return p.PokazujeRoznice() && !tytul.empty() ? p.TytulPanelu(m, tytul) : tytul;
  });
  // A caption wider than its panel is shortened at a word boundary before
  // its unit, which stays in view; the full caption is the panel's tooltip.
  for (int n = 1; n <= 4; ++n) {
    QGroupBox* g = groupBoxy_[size_t(n)];
    const QString pelny = Q(t.Tytuly[size_t(n)]);
    const QString napis = SkrocTytul(QFontMetrics(g->font()), pelny, g->width() - 16);
    g->setTitle(napis);
    g->setToolTip(napis == pelny ? QString() : pelny);
  }
  if (t.PanelInfoMon == 0) {
    panelInfoMon_->hide();
  } else {
    QWidget* cel = paintBoxy_[size_t(t.PanelInfoMon)]->parentWidget();
    if (panelInfoMon_->parentWidget() != cel) panelInfoMon_->setParent(cel);
    panelInfoMon_->setGeometry(cel->rect());
    panelInfoMon_->show();
    panelInfoMon_->raise();
  }
}

void TSiatkaPaneli::Odrysuj(int n) {
  TPanelMapy* p = paintBoxy_[size_t(n)];
  const int m = okno_.Model().MapyCwiartek[size_t(n)];
  // A panel with a map shows it, or a note when the map has no data.
  const bool jest = okno_.MaDokument() && m >= 1 && m <= 33;
  if (p->isHidden() == jest) p->setHidden(!jest);
  p->Uniewaznij();
}

void TSiatkaPaneli::OdswiezRamki() {
  for (int n = 1; n <= 4; ++n) paintBoxy_[size_t(n)]->update();
}

void TSiatkaPaneli::DokonczRysowanie() {
  for (int n = 1; n <= 4; ++n)
    if (paintBoxy_[size_t(n)]->Nieaktualny()) paintBoxy_[size_t(n)]->update();
}

bool TSiatkaPaneli::WszystkiePomalowane() const {
  for (int n = 1; n <= 4; ++n) {
    const TPanelMapy* p = paintBoxy_[size_t(n)];
    if (p->isVisibleTo(&okno_.Widget()) && !p->Pomalowany()) return false;
  }
  return true;
}

void TSiatkaPaneli::UstawKursor(Qt::CursorShape k) {
  for (int n = 1; n <= 4; ++n) paintBoxy_[size_t(n)]->setCursor(k);
}

void TSiatkaPaneli::UstawNote(const QStringList& linie) {
  memoInfoMon_->clear();
  for (const QString& linia : linie) memoInfoMon_->appendPlainText(linia);
}

bool TSiatkaPaneli::eventFilter(QObject* o, QEvent* e) {
  if (o == panel2_ && e->type() == QEvent::Resize) okno_.ResizeGroupBoxes();
  return QObject::eventFilter(o, e);
}

}  // namespace tervo::ui
