#include "shell/ui/teksty_okien_ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include "shell/jezyki.h"

namespace tervo::ui {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool UstawNapis(QObject* o, const QString& t) {
  if (auto* a = qobject_cast<QAction*>(o)) {
    a->setText(t);
    return true;
  }
  if (auto* m = qobject_cast<QMenu*>(o)) {
    m->setTitle(t);
    return true;
  }
  if (auto* l = qobject_cast<QLabel*>(o)) {
    l->setText(t);
    return true;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    b->setText(t);
    return true;
  }
  if (auto* g = qobject_cast<QGroupBox*>(o)) {
    g->setTitle(t);
    return true;
  }
  auto* w = qobject_cast<QWidget*>(o);
  if (w == nullptr) return false;
  // A tab page: the caption is its tab's text.
  for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (auto* tab = qobject_cast<QTabWidget*>(p)) {
      const int i = tab->indexOf(w);
      if (i >= 0) {
        tab->setTabText(i, t);
        return true;
      }
      break;
    }
    if (qobject_cast<QStackedWidget*>(p) == nullptr) break;
  }
  // A captioned panel keeps its caption in the property "napis" and shows it
  // through a child label named <panel>_napis when it has one.
  if (auto* l = w->findChild<QLabel*>(w->objectName() + QStringLiteral("_napis"))) {
    l->setText(t);
    return true;
  }
  w->setProperty("napis", t);
  return true;
}

}  // namespace

QString TekstQ(int n) { return QString::fromStdString(Tekst(n)); }

bool UstawTekstObiektu(QObject* o, const TWpisTekstu& wpis, const QString& t) {
  switch (wpis.wlasciwosc) {
    case TWlasciwosc::Napis: return UstawNapis(o, t);
    case TWlasciwosc::TytulOkna:
      if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setWindowTitle(t);
        return true;
      }
      return false;
    case TWlasciwosc::Podpowiedz:
      if (auto* a = qobject_cast<QAction*>(o)) {
        a->setToolTip(t);
        a->setStatusTip(t);
        return true;
      }
      if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setToolTip(t);
        return true;
      }
      return false;
    case TWlasciwosc::PozycjaListy:
      if (auto* c = qobject_cast<QComboBox*>(o)) {
        while (c->count() <= wpis.indeks) c->addItem(QString());
        c->setItemText(wpis.indeks, t);
        return true;
      }
      return false;
    case TWlasciwosc::KolumnaListy:
    case TWlasciwosc::NaglowekKolumny:
      if (auto* tw = qobject_cast<QTreeWidget*>(o)) {
        if (tw->columnCount() <= wpis.indeks) tw->setColumnCount(wpis.indeks + 1);
        tw->headerItem()->setText(wpis.indeks, t);
        return true;
      }
      if (auto* tb = qobject_cast<QTableWidget*>(o)) {
        if (tb->columnCount() <= wpis.indeks) tb->setColumnCount(wpis.indeks + 1);
        QTableWidgetItem* it = tb->horizontalHeaderItem(wpis.indeks);
        if (it == nullptr) {
          it = new QTableWidgetItem;
          tb->setHorizontalHeaderItem(wpis.indeks, it);
        }
        it->setText(t);
        return true;
      }
      return false;
  }
  return false;
}

QString TekstQ(int n, const char* domyslny) {
  const QString t = TekstQ(n);
  return t.isEmpty() ? QString::fromUtf8(domyslny) : t;
}

QStringList UstawTeksty(TProceduraTekstow procedura, QWidget* okno, const TInneOkna& inneOkna) {
  QStringList brakujace;
  for (const TWpisTekstu& wpis : TabelaTekstow(procedura)) {
    QWidget* cel = okno;
    if (!wpis.okno.empty()) cel = inneOkna ? inneOkna(wpis.okno) : nullptr;
    const QString nazwaOkna = wpis.okno.empty() ? (okno ? okno->objectName() : QString()) : Q(wpis.okno);
    if (cel == nullptr) {
      brakujace << nazwaOkna + QLatin1Char('/') + Q(wpis.kontrolka);
      continue;
    }
    QObject* obiekt = wpis.kontrolka.empty() ? cel : cel->findChild<QObject*>(Q(wpis.kontrolka));
    const QString tekst = QString::fromStdString(TekstWpisu(wpis));
    if (obiekt == nullptr || !UstawTekstObiektu(obiekt, wpis, tekst))
      brakujace << nazwaOkna + QLatin1Char('/') + Q(wpis.kontrolka);
  }
  return brakujace;
}

QStringList TekstyForm1(QWidget* w) { return UstawTeksty(TProceduraTekstow::Form1, w); }
QStringList TekstyLogo(QWidget* w) { return UstawTeksty(TProceduraTekstow::Logo, w); }
QStringList TekstyWybSce(QWidget* w) { return UstawTeksty(TProceduraTekstow::WybSce, w); }
QStringList TekstyQuadro(QWidget* w, const TInneOkna& inne) { return UstawTeksty(TProceduraTekstow::Quadro, w, inne); }
QStringList TekstyScenariusz(QWidget* w) { return UstawTeksty(TProceduraTekstow::Scenariusz, w); }
QStringList TekstySearchDB(QWidget* w) { return UstawTeksty(TProceduraTekstow::SearchDB, w); }
QStringList TekstyModKolor(QWidget* w) { return UstawTeksty(TProceduraTekstow::ModKolor, w); }
QStringList TekstyCalcDB(QWidget* w) { return UstawTeksty(TProceduraTekstow::CalcDB, w); }

}  // namespace tervo::ui
