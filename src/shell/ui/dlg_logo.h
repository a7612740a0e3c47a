#pragma once
// TDlgLogo: the splash window at start-up (closes itself after five ticks
// of its one-second timer) and the about window (modal; a click closes it).
#include <QDialog>

class QLabel;
class QTimer;

namespace tervo::ui {

class TDlgLogo : public QDialog {
  Q_OBJECT
public:
  explicit TDlgLogo(QWidget* parent = nullptr);

  QTimer* Timer1() const { return timer1_; }
  int LicznikTykniec() const { return tykniecia_; }
  QLabel* LabelTervoAddName() const { return labelTervoAddName_; }

  // Timer1Timer: counts the tick; at the fifth the timer stops and the
  // window closes; every tick lets pending events run.
  void Timer1Timer();

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

private:
  QLabel* label(const char* nazwa, int x, int y, int px, bool bold, bool italic, const QColor& kolor,
                const QString& napis, const char* rodzina = "Liberation Sans");
  QTimer* timer1_ = nullptr;
  QLabel* labelTervoAddName_ = nullptr;
  int tykniecia_ = 0;  // never reset
};

}  // namespace tervo::ui
