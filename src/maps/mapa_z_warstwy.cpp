#include "maps/mapa_z_warstwy.h"

#include <cmath>
#include <vector>

#include "maps/wielkie_litery.h"
#include "maps/zrodlo_wektorowe.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "platform/tekst_komunikatu.h"
#include "platform/teksty.h"

namespace tervo {

namespace fs = std::filesystem;

namespace {

std::string rodzaj(int typ) {
  return typ == 1 ? TekstLub(1210, "punkty") : typ == 3 ? TekstLub(1211, "linie") : TekstLub(1212, "wieloboki");
}

class TOdczytWarstwy {
public:
  TOdczytWarstwy(const fs::path& plik, const std::string& warstwa, const std::string& poleId, int obiektow, int typ)
      : z_(plik, warstwa),
        poleId_(DoKomunikatuUtf8(poleId)),
        szukane_(poleId),
        obiektow_(obiektow),
        typ_(typ),
        punkty_(std::size_t(obiektow)),
        rekord_(std::size_t(obiektow), 0) {
    const auto& pola = z_.Pola();
    for (std::size_t i = 0; i < pola.size(); ++i)
      if (WielkieLitery(pola[i].nazwa) == WielkieLitery(szukane_)) pole_ = int(i);
  }

  TMapa czytaj() {
    TObiektZrodla o;
    while (z_.Nastepny(o)) dodaj(o);
    for (int n = 1; n <= obiektow_; ++n)
      if (!rekord_[std::size_t(n - 1)])
        blad(pole_ >= 0 ? TekstLub(1260, "żaden obiekt nie ma identyfikatora %1 = %2, a tabela mapy ma %3 obiektów",
                                   {poleId_, std::to_string(n), std::to_string(obiektow_)})
                        : TekstLub(1261, "warstwa ma %1 obiektów, a tabela mapy %2",
                                   {std::to_string(z_.NumerRekordu()), std::to_string(obiektow_)}));
    if (typ_ == 0) typ_ = z_.TypWarstwy();
    if (typ_ == 0) blad(TekstLub(1262, "warstwa nie ma żadnego kształtu, z którego wynikałby rodzaj mapy"));
    if (!z_.Uklad().jest && poza_)
      blad(TekstLub(1263, "obiekt %1 ma współrzędne poza zakresem stopni, a warstwa nie podaje układu współrzędnych: "
                          "zapisz ją z jej układem", {std::to_string(poza_)}));
    TMapa m;
    m.Typ = typ_;
    m.poczatek.push_back(0);
    TZasiegPunktow zasieg;
    for (const auto& p : punkty_) {
      for (const TPunkt& x : p)
        if (x != SeparatorCzesci) zasieg.dodaj(x);
      m.punkty.insert(m.punkty.end(), p.begin(), p.end());
      m.poczatek.push_back(uint32_t(m.punkty.size()));
    }
    m.IleObiektow = obiektow_;
    m.XMin = zasieg.XMin, m.YMin = zasieg.YMin, m.XMax = zasieg.XMax, m.YMax = zasieg.YMax;
    return m;
  }

private:
  [[noreturn]] void blad(const std::string& co) const {
    throw Blad(TekstLub(1264, "Plik „%1”, warstwa „%2”: %3.", {z_.Plik().string(), DoKomunikatuUtf8(z_.Warstwa()), co}));
  }
  [[noreturn]] void bladObiektu(const std::string& co) const {
    blad(TekstLub(1265, "obiekt %1 %2", {std::to_string(z_.NumerRekordu()), co}));
  }

  long long identyfikator(const TObiektZrodla& o) const {
    if (pole_ < 0) return z_.NumerRekordu();
    const std::size_t i = std::size_t(pole_);
    if (o.puste[i]) bladObiektu(TekstLub(1266, "nie ma identyfikatora %1", {poleId_}));
    switch (z_.Pola()[i].rodzaj) {
      case TRodzajPola::Calkowita:
        return o.calkowite[i];
      case TRodzajPola::Rzeczywista:
        if (o.rzeczywiste[i] == std::floor(o.rzeczywiste[i]) && std::fabs(o.rzeczywiste[i]) < 1e15)
          return static_cast<long long>(o.rzeczywiste[i]);
        break;
      case TRodzajPola::Tekst:
        if (const auto v = parseInt(o.teksty[i])) return *v;
        break;
    }
    bladObiektu(TekstLub(1267, "ma identyfikator %1, który nie jest liczbą całkowitą", {poleId_}));
  }

  void dodaj(const TObiektZrodla& o) {
    const long long id = identyfikator(o);
    if (id < 1 || id > obiektow_)
      bladObiektu(TekstLub(1268, "ma identyfikator %1 = %2, a tabela mapy ma %3 obiektów",
                           {poleId_, std::to_string(id), std::to_string(obiektow_)}));
    int& r = rekord_[std::size_t(id - 1)];
    if (r)
      bladObiektu(TekstLub(1269, "ma ten sam identyfikator %1 = %2 co obiekt %3",
                           {poleId_, std::to_string(id), std::to_string(r)}));
    r = z_.NumerRekordu();
    if (o.typ < 0) bladObiektu(TekstLub(1270, "ma kształt „%1”, którego mapa MDL nie zapisuje", {o.rodzajGeometrii}));
    if (o.typ > 0 && typ_ == 0) typ_ = o.typ;
    if (o.typ > 0 && o.typ != typ_)
      bladObiektu(TekstLub(1271, "ma %1, a mapa zawiera %2", {rodzaj(o.typ), rodzaj(typ_)}));
    if (typ_ == 1 && o.punkty.size() != 1)
      bladObiektu(o.punkty.empty() ? TekstLub(1272, "nie ma punktu, a mapa punktów wymaga punktu w każdym obiekcie")
                                   : TekstLub(1273, "ma kilka punktów, a mapa punktów zapisuje jeden punkt na obiekt"));
    std::vector<TPunkt>& cel = punkty_[std::size_t(id - 1)];
    for (std::size_t c = 0; c < o.czesci.size(); ++c) {
      std::size_t a = o.czesci[c];
      std::size_t b = c + 1 < o.czesci.size() ? o.czesci[c + 1] : o.punkty.size();
      if (o.typ == 5 && b - a > 1 && o.punkty[a] == o.punkty[b - 1]) --b;
      if (c > 0) cel.push_back(SeparatorCzesci);
      for (std::size_t k = a; k < b; ++k) {
        const TPunkt& p = o.punkty[k];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) bladObiektu(TekstLub(1274, "ma współrzędną, która nie jest liczbą skończoną"));
        if (p == ZnacznikObiektu || p == SeparatorCzesci) bladObiektu(TekstLub(1275, "ma punkt zastrzeżony dla znaczników mapy MDL"));
        if (!poza_ && (std::fabs(p.X) > 180 || std::fabs(p.Y) > 90)) poza_ = z_.NumerRekordu();
        cel.push_back(p);
      }
    }
  }

  TZrodloWektorowe z_;
  std::string poleId_;   // the identifier field, as messages quote it
  std::string szukane_;  // as given
  int obiektow_, typ_;
  int pole_ = -1;
  int poza_ = 0;  // the first feature with a point outside the range of degrees
  std::vector<std::vector<TPunkt>> punkty_;
  std::vector<int> rekord_;  // the feature that gave each object
};

}  // namespace

TMapa CzytajMapeZWarstwy(const fs::path& plik, const std::string& warstwa, const std::string& poleId, int obiektow,
                         int typ) {
  return TOdczytWarstwy(plik, warstwa, poleId, obiektow, typ).czytaj();
}

}  // namespace tervo
