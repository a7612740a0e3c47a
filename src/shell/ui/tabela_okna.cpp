#include "shell/ui/tabela_okna.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QSaveFile>
#include <QTreeWidget>

#include "platform/csv.h"
#include "shell/ui/komunikaty.h"
#include "shell/ui/teksty_okien_ui.h"

namespace tervo::ui {

void KopiujTabele(const TWierszeTabeli& wiersze) {
  QString t;
  for (const auto& w : wiersze) {
    for (size_t i = 0; i < w.size(); ++i) t += (i ? QStringLiteral("\t") : QString()) + w[i];
    t += QLatin1Char('\n');
  }
  QApplication::clipboard()->setText(t);
}

TWierszeTabeli WierszeListy(const QTreeWidget* lista, int od) {
  TWierszeTabeli w;
  auto wiersz = [&](const QTreeWidgetItem* it) {
    std::vector<QString> r;
    for (int k = od; k < lista->columnCount(); ++k) r.push_back(it->text(k).trimmed());
    w.push_back(std::move(r));
  };
  wiersz(lista->headerItem());
  for (int i = 0; i < lista->topLevelItemCount(); ++i) wiersz(lista->topLevelItem(i));
  return w;
}

TWyborPlikuCsv& WyborPlikuCsv() {
  static TWyborPlikuCsv f = [](QWidget* rodzic, const QString& proponowany) {
    const QString zwykla = TekstQ(527, "CSV (przecinki, nagłówki maszynowe) (*.csv)");
    const QString arkusz = TekstQ(528, "CSV arkusz (PL: średniki, przecinek dziesiętny) (*.csv)");
    QString wybrany;
    const QString plik = QFileDialog::getSaveFileName(rodzic, TekstQ(526, "Zapisz CSV ..."), proponowany,
                                                      zwykla + QStringLiteral(";;") + arkusz, &wybrany);
    return std::pair{plik, wybrany == arkusz ? TPostacCsv::ArkuszPL : TPostacCsv::Zwykla};
  };
  return f;
}

bool ZapiszTabeleCsv(const QString& plik, TPostacCsv postac, const std::string& zwykla, const TWierszeTabeli& arkusz,
                     QString& blad) {
  std::string tresc = zwykla;
  if (postac == TPostacCsv::ArkuszPL) {
    std::vector<std::vector<std::string>> w;
    for (const auto& r : arkusz) {
      w.emplace_back();
      for (const QString& p : r) w.back().push_back(p.toStdString());
    }
    tresc = ArkuszPL(w);
  }
  QSaveFile f(plik);
  if (!f.open(QIODevice::WriteOnly) || f.write(tresc.data(), qint64(tresc.size())) != qint64(tresc.size()) ||
      !f.commit()) {
    blad = TekstQ(529, "Nie można zapisać pliku %1: %2").arg(plik, f.errorString());
    return false;
  }
  return true;
}

bool ZapiszTabeleCsv(QWidget* rodzic, const QString& proponowany, const std::string& zwykla,
                     const TWierszeTabeli& arkusz) {
  const auto [plik, postac] = WyborPlikuCsv()(rodzic, proponowany);
  if (plik.isEmpty()) return false;
  QString blad;
  if (ZapiszTabeleCsv(plik, postac, zwykla, arkusz, blad)) return true;
  BladKomunikat(blad, rodzic);
  return false;
}

}  // namespace tervo::ui
