#include "shell/ui/ostatni_katalog.h"

#include <QDir>
#include <QFileInfo>

#include "platform/data_path.h"

namespace tervo::ui {

namespace {

QString& ostatni() {
  static QString katalog;
  return katalog;
}

}  // namespace

QString ProponowanyPlik(const QString& nazwa) {
  const QString katalog = ostatni().isEmpty() ? QString::fromStdString(rootDir().string()) : ostatni();
  return QDir(katalog).filePath(nazwa);
}

void ZapamietajKatalogPliku(const QString& plik) {
  if (!plik.isEmpty()) ostatni() = QFileInfo(plik).absolutePath();
}

}  // namespace tervo::ui
