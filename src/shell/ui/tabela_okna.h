#pragma once
// The tables of the statistics windows leaving the window: "Kopiuj tabelę"
// (tab-separated, the texts as shown: Polish headers, decimal commas) and
// "Zapisz CSV ..." in one of two forms chosen in the file dialog: the plain
// CSV the batch writes (machine headers, ",", "."; scripts read it) or the
// spreadsheet form "arkusz (PL)" of the shown texts with ";".
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QTreeWidget;
class QWidget;

namespace tervo::ui {

using TWierszeTabeli = std::vector<std::vector<QString>>;  // header first

enum class TPostacCsv { Zwykla, ArkuszPL };

void KopiujTabele(const TWierszeTabeli& wiersze);
// The rows of a list as shown from column `od` on: the header, then each item.
TWierszeTabeli WierszeListy(const QTreeWidget* lista, int od);

// The file and form the user chose (an empty name: cancelled); replaceable
// by tests. The default is a save dialog with the two filters.
using TWyborPlikuCsv = std::function<std::pair<QString, TPostacCsv>(QWidget* rodzic, const QString& proponowany)>;
TWyborPlikuCsv& WyborPlikuCsv();

// Asks for the file and writes the chosen form (a temporary file, then
// rename; a failure keeps the old file and says why, naming it). False when
// cancelled or failed.
bool ZapiszTabeleCsv(QWidget* rodzic, const QString& proponowany, const std::string& zwykla,
                     const TWierszeTabeli& arkusz);
// The writing alone, for a file and form already chosen.
bool ZapiszTabeleCsv(const QString& plik, TPostacCsv postac, const std::string& zwykla, const TWierszeTabeli& arkusz,
                     QString& blad);

}  // namespace tervo::ui
