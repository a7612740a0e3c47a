#include "mapwindow/panel_model.h"

namespace tervo {

void TModelPaneli::MapaDlaKatPrzestrz() {
  auto& m = MapyCwiartek;
  switch (TrybSzczegolow) {
    case 0:
      m[1] = uint8_t((ObszarEmisji == 0 ? 1 : 21) + KatEmisji);
      if (KatDepozycji != 3) m[2] = uint8_t(KatDepozycji == 4 ? 8 : 5 + KatDepozycji);
      m[3] = uint8_t(26 + KatStezenia);
      m[4] = uint8_t(30 + KatStezeniaAdm);
      break;
    case 1: {
      const int b = ObszarEmisji == 0 ? 1 : 21;
      m = {0, uint8_t(b), uint8_t(b + 1), uint8_t(b + 2), 0};
      break;
    }
    case 2:
      m = {0, 5, 6, 7, 8};
      break;
    case 5:
      m = {0, 26, 27, 28, 29};
      break;
    case 6:
      m = {0, 30, 31, 32, 33};
      break;
    default:
      break;  // 3, 4: unchanged
  }
}

bool TModelPaneli::WybierzCwiartke(int n) {
  if (n < 1 || n > 4) return false;
  const bool zmiana = WybranaCwiartka != n;
  WybranaCwiartka = uint8_t(n);
  if (TrybSzczegolow == 0) {
    Strona = uint8_t(n);
    Szczegoly4XDostepny = n != 3 || !Monitoring;
    JednostkiDostepne = false;
    WlaczPrzyciskWyboru(n == 2 || n == 4);
  }
  return zmiana;
}

int TModelPaneli::MapaSelectedRealNr() {
  if (WybranaCwiartka == 0) WybierzCwiartke(1);
  return MapyCwiartek[WybranaCwiartka];
}

void TModelPaneli::ramka(int n) {
  if (TrybSzczegolow != 0 && n >= 1 && n <= 4) WybranaCwiartka = uint8_t(n);
}

void TModelPaneli::polutanty(int e, int d, int s, int a) {
  KatEmisji = uint8_t(e);
  KatDepozycji = uint8_t(d);
  KatStezenia = uint8_t(s);
  KatStezeniaAdm = uint8_t(a);
}

// The linked pollutant rows: each setter stores its own field and sets the
// others; PM10 of the emissions maps to the fourth deposition component.
void TModelPaneli::UstawEmisje(int k) {
  static const int dep[4] = {0, 1, 2, 4}, panel[4] = {1, 2, 3, 3};
  if (k < 0 || k > 3) return;
  polutanty(k, dep[k], k, k);
  WcisnietyPolutant = uint8_t(k);
  ramka(panel[k]);
}

void TModelPaneli::UstawDepozycje(int k) {
  if (k < 0 || k > 4) return;
  const int p = k > 3 ? 3 : k;
  polutanty(p, k, p, p);
  WcisnietyPolutant = uint8_t(p);
  ramka(p + 1);
}

void TModelPaneli::UstawStezenie(int k) {
  static const int dep[4] = {0, 1, 2, 4};
  if (k < 0 || k > 3) return;
  polutanty(k, dep[k], k, k);
  WcisnietyPolutant = uint8_t(k);
  ramka(k + 1);
}

void TModelPaneli::UstawStezenieAdm(int k) {
  static const int dep[4] = {0, 1, 2, 4};
  if (k < 0 || k > 3) return;
  polutanty(k, dep[k], k, k);
  WcisnietyPolutant = uint8_t(k);
  ramka(k + 1);
}

void TModelPaneli::UstawLadunek(int k) {
  if (k < 0 || k > 3) return;
  KatLadunku = uint8_t(k);
  ramka(k + 1);
}

void TModelPaneli::UstawPrzekroczenie(int k) {
  KatPrzekroczenia = uint8_t(k);
  if (k >= 0 && k <= 3)
    ramka(k + 1);
  else if (k == 6)
    ramka(1);
  else if (k == 7)
    ramka(2);
}

void TModelPaneli::UstawSzczegoly(int m) {
  if (m < 0 || m > 6) return;
  TrybSzczegolow = uint8_t(m);
  if (m == 0) {
    Szczegoly4XWcisniety = false;
  } else {
    Szczegoly4XWcisniety = true;
    const int p = WybranaCwiartka == 0 ? 1 : WybranaCwiartka;
    switch (m) {
      case 1:
      case 2:
        UstawEmisje(p - 1);
        JednostkiDostepne = m == 2;
        WlaczPrzyciskWyboru(m == 2);
        break;
      case 3:
        UstawLadunek(p - 1);
        break;
      case 4:
        if (WidokPrzekroczen == 0)
          UstawPrzekroczenie(p - 1);
        else
          UstawPrzekroczenie(p == 1 ? 6 : 7);
        break;
      case 5: {
        static const int s[5] = {0, 0, 1, 2, 3};
        UstawStezenie(p == 3 && Monitoring ? 0 : s[p]);
        break;
      }
      case 6:
        UstawStezenieAdm(p - 1);
        break;
      default:
        break;
    }
    if (m >= 3) {
      JednostkiDostepne = true;
      WlaczPrzyciskWyboru(false);
    }
  }
  MapaDlaKatPrzestrz();
}

void TModelPaneli::UstawObszarEmisji(int a) {
  if (a != 0 && a != 1) return;
  const bool zmiana = ObszarEmisji != a;
  ObszarEmisji = uint8_t(a);
  if (zmiana) MapaDlaKatPrzestrz();
}

void TModelPaneli::UstawWidokPrzekroczen(int v) {
  if (v != 0 && v != 1) return;
  WidokPrzekroczen = uint8_t(v);
  if (v == 0)
    UstawPrzekroczenie(KatPrzekroczenia <= 3 ? KatPrzekroczenia : 0);
  else
    UstawPrzekroczenie(KatPrzekroczenia == 7 ? 7 : 6);
}

void TModelPaneli::UstawJednaMape(bool b) {
  JednaMapa = b;
  PrzyciskRodzaju[1] = !b;
  PrzyciskRodzaju[2] = !b && JestDepozycja;
  PrzyciskRodzaju[3] = !b;
  PrzyciskRodzaju[4] = !b && JestPrzekroczenie;
  Szczegoly4XDostepny = !b;
}

void TModelPaneli::Szczegoly4X(bool wcisniety) {
  if (wcisniety) {
    static const int tryb[5] = {0, 1, 2, 5, 6};
    const int p = WybranaCwiartka == 0 ? 1 : WybranaCwiartka;
    UstawSzczegoly(tryb[p]);
    WybierzCwiartke(1);
    return;
  }
  const int bylo = TrybSzczegolow;
  polutanty(0, 0, 0, 0);
  UstawSzczegoly(0);
  const int panel = bylo == 1 ? 1 : bylo == 2 ? 2 : bylo == 5 ? 3 : bylo == 6 ? 4 : (WybranaCwiartka ? WybranaCwiartka : 1);
  WybierzCwiartke(panel);
}

void TModelPaneli::RodzajMapy(int n) {
  UstawSzczegoly(0);
  WybierzCwiartke(n);
  MapaDlaKatPrzestrz();
}

}  // namespace tervo
