#pragma once
// The file, layer and yes/no dialogs of the map import, export and overlay
// list, each replaceable (tests answer them without a modal loop).
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace tervo::ui {

// A file chosen in a dialog and the number of the filter in use (1-based).
struct TWybranyPlik {
  QString plik;
  int filtr = 1;
};
// An open (zapis false) or save dialog, `proponowany` the file it starts with
// (empty: none); nullopt when cancelled.
using TWyborPliku = std::function<std::optional<TWybranyPlik>(
    QWidget* rodzic, const QString& tytul, const QStringList& filtry, bool zapis, const QString& proponowany)>;
// One of `pozycje` (`pytanie` says what is chosen); nullopt when cancelled.
using TWyborPozycji =
    std::function<std::optional<QString>(QWidget* rodzic, const QString& pytanie, const QStringList& pozycje)>;
// A line of text, `proponowany` filled in; nullopt when cancelled.
using TPodanieTekstu =
    std::function<std::optional<QString>(QWidget* rodzic, const QString& pytanie, const QString& proponowany)>;
// Yes or no.
using TPytanieTakNie = std::function<bool(QWidget* rodzic, const QString& pytanie)>;

// Empty functions restore the Qt dialogs.
void UstawWyborPliku(TWyborPliku wybor);
void UstawWyborPozycji(TWyborPozycji wybor);
void UstawPodanieTekstu(TPodanieTekstu podanie);
void UstawPytanieTakNie(TPytanieTakNie pytanie);

std::optional<TWybranyPlik> WybierzPlik(QWidget* rodzic, const QString& tytul, const QStringList& filtry, bool zapis,
                                        const QString& proponowany = {});
std::optional<QString> WybierzPozycje(QWidget* rodzic, const QString& pytanie, const QStringList& pozycje);
std::optional<QString> PodajTekst(QWidget* rodzic, const QString& pytanie, const QString& proponowany);
bool ZapytajTakNie(QWidget* rodzic, const QString& pytanie);

// A file name of a dialog as a path, and back.
std::filesystem::path Sciezka(const QString& plik);
QString NapisSciezki(const std::filesystem::path& p);

}  // namespace tervo::ui
