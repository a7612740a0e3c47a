#pragma once
// The editor of the user's division overlays (maps/nakladki_uzytkownika.h):
// the list with "Dodaj ...", "Zmień nazwę ...", "Usuń", saved by "Zapisz".
#include <QDialog>
#include <filesystem>
#include <vector>

#include "maps/nakladki_uzytkownika.h"

class QLabel;
class QListWidget;

namespace tervo::ui {

class TDlgNakladki : public QDialog {
  Q_OBJECT
public:
  explicit TDlgNakladki(QWidget* rodzic = nullptr);

  // The list as edited so far (saved by Zapisz).
  const std::vector<TNakladkaUzytkownika>& Lista() const { return lista_; }

  void DodajClick();
  void ZmienNazweClick();
  void UsunClick();
  void ZapiszClick();

private:
  void odswiez(int wybrany);

  std::vector<TNakladkaUzytkownika> lista_;
  QListWidget* listaNakladek_ = nullptr;
  QLabel* pominiete_ = nullptr;
};

// The menu command: the editor over the list of the program directory.
void PokazNakladkiUzytkownika(QWidget* rodzic);

// Adds the map `mdl` to the list under a name the user gives (the file's
// name proposed) and saves the list; a refusal is shown. True when added.
bool DodajDoNakladek(QWidget* rodzic, const std::filesystem::path& mdl);

}  // namespace tervo::ui
