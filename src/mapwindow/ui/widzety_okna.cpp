#include "mapwindow/ui/widzety_okna.h"

#include <QLabel>
#include <QWidget>

namespace tervo::ui {

QWidget* NowyPanel(const char* nazwa, QWidget* rodzic) {
  auto* w = new QWidget(rodzic);
  w->setObjectName(QString::fromLatin1(nazwa));
  return w;
}

QLabel* NapisPanelu(QWidget* p, const QString& napis) {
  auto* l = new QLabel(napis, p);
  l->setObjectName(p->objectName() + QStringLiteral("_napis"));
  return l;
}

}  // namespace tervo::ui
