#pragma once
// The status bar of the main window (Panel1) with the two indicators it
// shows: the map-loading strip PanelWczytywanieMapy, which the main window
// gives the map reader, and the busy panel PanelObliczenia, driven by every
// long calculation, which also sets the hourglass and marks the window's
// title.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <string>

#include "platform/busy.h"
#include "shell/obliczenia.h"

class QFrame;
class QLabel;
class QMainWindow;
class QProgressBar;
class QWidget;

namespace tervo::ui {

// The main window's title, and the same marked while a calculation runs.
inline const QString TytulProgramu = QStringLiteral("TERVO-DAL");
inline const QString TytulObliczen = QStringLiteral("TERVO-DAL [obliczenia]");

class TPasekStanu;

// The busy indicator: the panel "Proszę czekać - obliczenia ..." of the
// status bar, the hourglass and the marked title.
class TWskaznikObliczen : public Postep {
public:
  explicit TWskaznikObliczen(TPasekStanu& pasek) : pasek_(pasek) {}
  void StartObliczen() override;
  void KrokObliczen() override;
  void KoniecObliczen() override;
  // As n single ticks, with the clock read once: no second passes between
  // them, so the label moves at most once.
  void KrokiObliczen(long long n) override;
  // The clock second 0..59 (replaceable for tests).
  std::function<int()> Zegar;
  const TLicznikObliczen& Licznik() const { return licznik_; }

private:
  int sekunda() const;
  void obrocEtykiete();
  TPasekStanu& pasek_;
  TLicznikObliczen licznik_;
  bool trwa_ = false;  // between StartObliczen and KoniecObliczen
};

// The map-loading strip: "Wczytywanie mapy" (or "Import mapy") and a bar.
class TPasekWczytywania {
public:
  explicit TPasekWczytywania(TPasekStanu& pasek) : pasek_(pasek) {}
  void start(const std::string& etykieta, int maksimum);
  void krok();
  void koniec();

private:
  TPasekStanu& pasek_;
  QElapsedTimer odswiezenie_;
};

class TPasekStanu {
public:
  // Builds the two panels (hidden) into the status bar of `okno`.
  explicit TPasekStanu(QMainWindow& okno);

  QMainWindow& Okno() const { return okno_; }
  QLabel* LabelObliczenia() const { return labelObliczenia_; }
  QFrame* PanelObliczenia() const { return panelObliczenia_; }
  QWidget* PanelWczytywanieMapy() const { return panelWczytywanieMapy_; }
  QLabel* LabelProcOfMDLRead() const { return labelProcOfMDLRead_; }
  QProgressBar* ProgressBar1() const { return progressBar1_; }
  // The data set the program computes with ("Dane: …, wersja …"), its description as the tooltip.
  QLabel* LabelZbioruDanych() const { return labelZbioruDanych_; }
  void PokazZbiorDanych(const std::string& napis, const std::string& opis);
  TWskaznikObliczen& WskaznikObliczen() { return wskaznik_; }
  TPasekWczytywania& PasekWczytywania() { return pasek_; }

private:
  QMainWindow& okno_;
  QFrame* panelObliczenia_ = nullptr;
  QLabel* labelObliczenia_ = nullptr;
  QWidget* panelWczytywanieMapy_ = nullptr;
  QLabel* labelProcOfMDLRead_ = nullptr;
  QProgressBar* progressBar1_ = nullptr;
  QLabel* labelZbioruDanych_ = nullptr;
  TWskaznikObliczen wskaznik_{*this};
  TPasekWczytywania pasek_{*this};
};

}  // namespace tervo::ui
