#pragma once
// The result of one calculation: the document after the chain, and what a
// script reads of it (each read with the lock held and the result's
// directory active, since names and geometry come from its map catalogue).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dokument.h"
#include "mapwindow/wskazniki_porownania.h"

namespace tervo::skrypt {

// A map layer with values: what the batch program writes as map_KK_LAYER.csv.
struct TWarstwaMapy {
  int rodzaj = 0, slot = 0;
  std::string nazwa;  // the layer's map without folder: "EMEP_50", "GMINY"
  std::string tytul, jednostka;
  size_t obiekty = 0;
};

struct TWierszDepozycji {
  std::optional<int> czesc, emitor;  // none for the total row
  std::string nazwa;
  double S = 0, N = 0;
};

// Values of one compared layer: A, B, Δ, Δ%.
struct TRoznicaMapy {
  std::vector<double> wartosc, odniesienie, delta, deltaProc;
};

class TWynik {
public:
  TWynik(std::unique_ptr<TDokument> d, std::string nazwa, batch::Opcje opcje)
      : d_(std::move(d)), nazwa_(std::move(nazwa)), opcje_(std::move(opcje)) {}

  const std::string& Nazwa() const { return nazwa_; }
  const batch::Opcje& Opcje() const { return opcje_; }
  const std::filesystem::path& Katalog() const { return d_->katalog; }
  const TQuadroDoc& Doc() const { return *d_->doc; }

  std::vector<TWarstwaMapy> Warstwy() const;
  // The slot of kind `rodzaj` named `warstwa` (without regard to case), or,
  // without a name, its main layer when that has values, else its first
  // layer with values. A kind outside 1..33 or a layer without values throws
  // BladKlucza naming the argument.
  int Slot(int rodzaj, const std::optional<std::string>& warstwa) const;
  // The values of a layer; no data as NaN.
  std::vector<double> Wartosci(int rodzaj, int slot) const;
  std::vector<std::pair<std::string, double>> Podsumowanie() const;
  std::vector<TWierszDepozycji> Depozycja() const;
  // The objects of the layer's map as WKB (wkb.h).
  std::vector<std::string> Geometria(int rodzaj, int slot) const;

  // Against a reference computed with the same settings (a mismatch throws
  // Blad naming the setting), as --compare-to: the indicators per unit, and
  // the values of one layer. No data as NaN.
  TWskaznikiPorownania Porownaj(const TWynik& b, bool jednostkiPodzialu) const;
  TRoznicaMapy PorownajMape(const TWynik& b, int rodzaj, int slot) const;

private:
  std::unique_ptr<TDokument> d_;
  std::string nazwa_;
  batch::Opcje opcje_;
};

// No data (NoDataValue) as NaN.
double Liczba(double x);

}  // namespace tervo::skrypt
