#include "maps/ui/wybor_pliku.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace tervo::ui {

namespace {

struct TDialogi {
  TWyborPliku plik;
  TWyborPozycji pozycja;
  TPodanieTekstu tekst;
  TPytanieTakNie pytanie;
};

TDialogi& dialogi() {
  static TDialogi d;
  return d;
}

const QString Tytul = QStringLiteral("TERVO-DAL");

std::optional<TWybranyPlik> dialogPliku(QWidget* rodzic, const QString& tytul, const QStringList& filtry, bool zapis,
                                        const QString& proponowany) {
  QFileDialog dlg(rodzic, tytul);
  dlg.setNameFilters(filtry);
  dlg.setAcceptMode(zapis ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(zapis ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!proponowany.isEmpty()) {
    const QFileInfo p(proponowany);
    dlg.setDirectory(p.absolutePath());
    if (zapis) dlg.selectFile(p.fileName());
  }
  if (zapis) dlg.setDefaultSuffix(QFileInfo(proponowany).suffix().isEmpty() ? QStringLiteral("mdl")
                                                                           : QFileInfo(proponowany).suffix());
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return TWybranyPlik{dlg.selectedFiles().front(), int(filtry.indexOf(dlg.selectedNameFilter())) + 1};
}

}  // namespace

void UstawWyborPliku(TWyborPliku wybor) { dialogi().plik = std::move(wybor); }
void UstawWyborPozycji(TWyborPozycji wybor) { dialogi().pozycja = std::move(wybor); }
void UstawPodanieTekstu(TPodanieTekstu podanie) { dialogi().tekst = std::move(podanie); }
void UstawPytanieTakNie(TPytanieTakNie pytanie) { dialogi().pytanie = std::move(pytanie); }

std::optional<TWybranyPlik> WybierzPlik(QWidget* rodzic, const QString& tytul, const QStringList& filtry, bool zapis,
                                        const QString& proponowany) {
  if (dialogi().plik) return dialogi().plik(rodzic, tytul, filtry, zapis, proponowany);
  return dialogPliku(rodzic, tytul, filtry, zapis, proponowany);
}

std::optional<QString> WybierzPozycje(QWidget* rodzic, const QString& pytanie, const QStringList& pozycje) {
  if (dialogi().pozycja) return dialogi().pozycja(rodzic, pytanie, pozycje);
  bool ok = false;
  const QString w = QInputDialog::getItem(rodzic, Tytul, pytanie, pozycje, 0, false, &ok);
  return ok ? std::optional<QString>(w) : std::nullopt;
}

std::optional<QString> PodajTekst(QWidget* rodzic, const QString& pytanie, const QString& proponowany) {
  if (dialogi().tekst) return dialogi().tekst(rodzic, pytanie, proponowany);
  bool ok = false;
  const QString w = QInputDialog::getText(rodzic, Tytul, pytanie, QLineEdit::Normal, proponowany, &ok);
  return ok ? std::optional<QString>(w) : std::nullopt;
}

bool ZapytajTakNie(QWidget* rodzic, const QString& pytanie) {
  if (dialogi().pytanie) return dialogi().pytanie(rodzic, pytanie);
  return QMessageBox::question(rodzic, Tytul, pytanie, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

std::filesystem::path Sciezka(const QString& plik) { return std::filesystem::path(plik.toStdString()); }
QString NapisSciezki(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace tervo::ui
