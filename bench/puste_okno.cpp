// The bare Qt window bench_start measures the desktop program's start
// against: a main window, maximised as the program's is, whose one widget
// paints itself white. At the end of that widget's first paint it writes the
// line the program writes at the end of its panels' first paint,
//
//   puste-okno: start 12345.678901 panele
//
// (seconds of CLOCK_MONOTONIC), and keeps running until it is ended.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class TPowierzchnia : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (pomalowana_) return;
    pomalowana_ = true;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "puste-okno: start %lld.%06ld panele\n", static_cast<long long>(t.tv_sec), t.tv_nsec / 1000);
  }

private:
  bool pomalowana_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow okno;
  okno.setCentralWidget(new TPowierzchnia);
  okno.showMaximized();
  return QApplication::exec();
}
