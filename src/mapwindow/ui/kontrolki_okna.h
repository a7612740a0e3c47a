#pragma once
// The controls of a map window's column by their object names, which is how
// the panel model (TModelOkna) keys their states, and the button every part
// of the column makes its buttons with: a click runs as a handler of the
// window (TOknoMapy::Wykonaj).
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QToolButton;
class QWidget;

namespace tervo {
class TModelOkna;
}  // namespace tervo

namespace tervo::ui {

class TOknoMapy;

class TKontrolkiOkna {
public:
  explicit TKontrolkiOkna(TOknoMapy& okno) : okno_(okno) {}

  // A button named `nazwa` with caption `napis`, checkable when `wlaczany`;
  // its click, if any, runs as a handler of the window.
  QToolButton* NowyPrzycisk(const char* nazwa, const QString& napis, QWidget* rodzic, std::function<void()> klik,
                           bool wlaczany = true);
  void Dodaj(const char* nazwa, QWidget* w) { kontrolki_[nazwa] = w; }
  // nullptr for a name that is no control of the window.
  QWidget* Kontrolka(std::string_view nazwa) const;
  QToolButton* Przycisk(std::string_view nazwa) const;

  // The pressed, enabled and visible states of the panel model onto the controls.
  void Pokaz(const TModelOkna& model);

private:
  TOknoMapy& okno_;
  std::map<std::string, QWidget*, std::less<>> kontrolki_;
};

}  // namespace tervo::ui
