#include "shell/ui/ustawienia_jezyka.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

namespace {
Jezyk jezykProgramu = Jezyk::Polski;
constexpr qint64 NajwiekszyPlik = 256;  // a longer file is not ours
}  // namespace

QString PlikUstawienJezyka() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .filePath(QStringLiteral("jezyk.conf"));
}

Jezyk ZapamietanyJezyk() {
  QFile f(PlikUstawienJezyka());
  if (f.size() > NajwiekszyPlik || !f.open(QIODevice::ReadOnly)) return Jezyk::Polski;
  const QByteArray tresc = f.readAll().trimmed();
  if (!tresc.startsWith("lang=")) return Jezyk::Polski;
  return JezykZKodu(tresc.mid(5).toStdString()).value_or(Jezyk::Polski);
}

bool ZapamietajJezyk(Jezyk jezyk, QString* blad) {
  const QString plik = PlikUstawienJezyka();
  QSaveFile f(plik);
  const bool ok = QDir().mkpath(QFileInfo(plik).absolutePath()) && f.open(QIODevice::WriteOnly) &&
                  f.write(QByteArray("lang=") + KodJezyka(jezyk) + "\n") > 0 && f.commit();
  if (!ok && blad)
    *blad = TekstQ(721, "Nie można zapisać wyboru języka w pliku „%1”: %2.")
                .arg(QDir::toNativeSeparators(plik), f.errorString());
  return ok;
}

void UstawJezykProgramu(Jezyk jezyk) { jezykProgramu = jezyk; }
Jezyk JezykProgramu() { return jezykProgramu; }

}  // namespace tervo::ui
