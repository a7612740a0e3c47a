#pragma once
// A small, complete data set written by the tests themselves: a 270-cell
// 50 km grid (18 x 15), a 45-object European map, a few municipalities,
// districts and voivodeships, and the tables the calculation chain reads.
// Shared by the test programs of model, mapwindow and batch.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "maps/mdl.h"
#include "model/deposition.h"
#include "model/stan_okna.h"
#include "platform/dbf_table.h"

namespace tervo::testdane {

namespace fs = std::filesystem;

inline constexpr int Kolumn = 18, Wierszy = 15;
inline constexpr int IleGmin = 30;  // municipalities 1..30 (+ 0, the rest of Poland)

// Cell k (1..270) lies in Poland when its column is 2..15 and its row 2..12,
// and so does cell 5, which takes the rest of Poland of a municipality scenario.
inline bool wPolsce(int k) {
  const int c = (k - 1) % Kolumn, r = (k - 1) / Kolumn;
  return k == 5 || (c >= 2 && c <= 15 && r >= 2 && r <= 12);
}
// The Polish emitter of cell k: ten named cells, 0 elsewhere in Poland.
inline int32_t emitorKomorki(int k) {
  if (!wPolsce(k)) return NoDataInt;
  static const int nazwane[10] = {40, 60, 80, 100, 120, 140, 160, 176, 196, 202};
  for (int e = 0; e < 10; ++e)
    if (nazwane[e] == k) return e + 1;
  return 0;
}
inline int polskieKomorki() {
  int n = 0;
  for (int k = 1; k <= 270; ++k) n += wPolsce(k);
  return n;
}
// The 50 km cell of municipality i (1..30): the Polish cells 40, 41, ...
inline int komorkaGminy(int i) { return 40 + (i - 1) % 10 + Kolumn * ((i - 1) / 10); }
// The area municipality i (and so its district and voivodeship) shares with that cell, km2.
inline double poleGminy(int i) { return 400.0 + 20.0 * i; }

inline ObiektMDL kwadrat(double x, double y, double w, double h) {
  return ObiektMDL{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}};
}

inline TPunkt rogKomorki(int k) {
  const int c = (k - 1) % Kolumn, r = (k - 1) / Kolumn;
  return {14.0 + c * 0.6, 49.0 + r * 0.4};
}

// The field names of the transfer-coefficient tables, three per matrix emitter.
inline const std::vector<std::string>& PolaMacierzyTest() {
  static const std::vector<std::string> p = {
      "RestEs", "RestEn", "RestEa", "e08s", "e08n", "e08a", "e10s", "e10n", "e10a", "e12s", "e12n", "e12a",
      "e19s", "e19n", "e19a", "e27s", "e27n", "e27a", "e36s", "e36n", "e36a", "e39s", "e39n", "e39a",
      "e40s", "e40n", "e40a", "e45s", "e45n", "e45a", "e46s", "e46n", "e46a", "ResztaPs", "ResztaPn", "ResztaPa",
      "Belchs", "Belchn", "Belcha", "Dolns", "Dolnn", "Dolna", "Katows", "Katown", "Katowa", "Katows", "Katown",
      "Katowa", "Katows", "Katown", "Katowa", "Konins", "Koninn", "Konina", "Krakos", "Krakon", "Krakoa",
      "Tuross", "Turosn", "Turosa", "Warszs", "Warszn", "Warsza", "Warszs", "Warszn", "Warsza"};
  return p;
}

class MiniDane {
public:
  fs::path root;

  explicit MiniDane(const std::string& nazwa) {
    root = fs::temp_directory_path() / ("tervo_mini_" + nazwa + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "DATA" / "PL");
    fs::create_directories(root / "DATA" / "MonDep");
    fs::create_directories(root / "SCE" / "PL");
    pisz();
  }
  ~MiniDane() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path data(const std::string& n) const { return root / "DATA" / n; }

  // A grid scenario's emission table: ten named emitters (P = 10 * e) and the
  // rest of Poland (P = reszta), ten European regions (objects 1..10, region
  // 1..10, but region 4, Poland, on object 40; EU = 100 * region) and the
  // rest of Europe (EU = resztaEU).
  void tabelaSiatkowa(const fs::path& plik, double reszta, double resztaEU) const {
    auto t = DbfTable::create(plik, {FieldDef::integer("ID_PL"), FieldDef::integer("ID_REG_PL"),
                                     FieldDef::floating("P1"), FieldDef::floating("P2"), FieldDef::floating("P3"),
                                     FieldDef::integer("ID_EU"), FieldDef::integer("ID_REG_EU"),
                                     FieldDef::floating("EU_SO2"), FieldDef::floating("EU_NOX"),
                                     FieldDef::floating("EU_NH3")});
    static const int nazwane[10] = {40, 60, 80, 100, 120, 140, 160, 176, 196, 202};
    for (int r = 1; r <= 11; ++r) {
      t.append();
      if (r <= 10) {
        t.writeInt(r, 0, nazwane[r - 1]);
        t.writeInt(r, 1, r);
        t.writeDouble(r, 2, 10.0 * r);
        t.writeDouble(r, 3, 20.0 * r);
        t.writeDouble(r, 4, 5.0 * r);
        t.writeInt(r, 5, r == EmitorPolskaEU ? ObiektPolskiEU : r);
        t.writeInt(r, 6, r);
        t.writeDouble(r, 7, 100.0 * r);
        t.writeDouble(r, 8, 50.0 * r);
        t.writeDouble(r, 9, 10.0 * r);
      } else {
        t.writeDouble(r, 2, reszta);
        t.writeDouble(r, 3, 2 * reszta);
        t.writeDouble(r, 4, reszta / 2);
        t.writeDouble(r, 7, resztaEU);
        t.writeDouble(r, 8, resztaEU);
        t.writeDouble(r, 9, resztaEU);
      }
    }
    t.commit();
  }

  // A municipality scenario's emission table: record 1 the rest of Poland,
  // records 2..31 municipalities 1..30 (SO2 = i, NOX = 2i, NH3 = 1), and the
  // European fields as in tabelaSiatkowa.
  void tabelaGminna(const fs::path& plik) const {
    auto t = DbfTable::create(plik, {FieldDef::integer("ile_gmin"), FieldDef::integer("ID_GMINY"),
                                     FieldDef::integer("SO2"), FieldDef::integer("NOX"), FieldDef::integer("NH3"),
                                     FieldDef::integer("ID_EU"), FieldDef::integer("ID_REG_EU"),
                                     FieldDef::floating("EU_SO2"), FieldDef::floating("EU_NOX"),
                                     FieldDef::floating("EU_NH3")});
    for (int r = 1; r <= IleGmin + 1; ++r) {
      t.append();
      const int i = r - 1;
      if (r == 1) t.writeInt(r, 0, IleGmin + 1);
      t.writeInt(r, 1, i);
      t.writeInt(r, 2, i == 0 ? 7 : i);
      t.writeInt(r, 3, i == 0 ? 9 : 2 * i);
      t.writeInt(r, 4, 1);
      if (r <= 10) {
        t.writeInt(r, 5, r == EmitorPolskaEU ? ObiektPolskiEU : r);
        t.writeInt(r, 6, r);
        t.writeDouble(r, 7, 100.0 * r);
        t.writeDouble(r, 8, 50.0 * r);
        t.writeDouble(r, 9, 10.0 * r);
      } else if (r == 11) {
        t.writeDouble(r, 7, 35);
        t.writeDouble(r, 8, 35);
        t.writeDouble(r, 9, 35);
      }
    }
    t.commit();
  }

  // The divisions (Gminy 30, Powiaty 6, Województwa 2) with their maps, link
  // tables and names, the 1 km grid of 88,383 cells with its critical-load
  // input and unit links, INFOLAYER, COUNTRY and the monitoring table.
  // Optional (it takes a moment): only the chain tests need it.
  void podzialyIKomorki1km(bool mapa1km) const {
    {
      FILE* f = std::fopen((root / "DATA" / "PL" / "agr_file.dat").c_str(), "wb");
      const std::string t = "naglowek\r\n<TOPIC>\r\nTemat\r\n<KAT>\r\nAdministracja\r\nGminy\tPL\\GMINY\r\n"
                            "Powiaty\tPL\\POWIATY\r\nWojew\xf3" "dztwa\tPL\\WOJEW\r\n<ENDKAT>\r\n";
      std::fwrite(t.data(), 1, t.size(), f);
      std::fclose(f);
    }
    const int ile[3] = {IleGmin, 6, 2};
    const char* nazwy[3] = {"GMINY", "POWIATY", "WOJEW"};
    for (int d = 0; d < 3; ++d) {
      std::vector<ObiektMDL> ob;
      for (int u = 1; u <= ile[d]; ++u) {
        // Unit u covers the cells of its municipalities (a quarter of each).
        const int g = d == 0 ? u : d == 1 ? (u - 1) * 5 + 1 : (u - 1) * 15 + 1;
        const TPunkt p = rogKomorki(komorkaGminy(g));
        ob.push_back(kwadrat(p.X, p.Y, 0.3, 0.2));
      }
      ZapiszPlikMDL(root / "DATA" / "PL" / (std::string(nazwy[d]) + ".MDL"), 5, ob);
      auto t = DbfTable::create(root / "DATA" / "PL" / (std::string(nazwy[d]) + "2GRID.DBF"),
                                {FieldDef::integer("ID"), FieldDef::integer("ID_EMEP50"),
                                 FieldDef::floating("AREA_KM2", 12, 4)});
      for (int i = 1; i <= IleGmin; ++i) {
        const int u = d == 0 ? i : d == 1 ? (i - 1) / 5 + 1 : (i - 1) / 15 + 1;
        const int r = t.append();
        t.writeInt(r, 0, u);
        t.writeInt(r, 1, komorkaGminy(i));
        t.writeDouble(r, 2, poleGminy(i));
      }
      t.commit();
      auto n = DbfTable::create(data(std::string(nazwy[d]) + ".DBF"),
                                {FieldDef::integer("ID"), FieldDef::character("NAME", 40)});
      for (int u = 1; u <= ile[d]; ++u) {
        const int r = n.append();
        n.writeInt(r, 0, u);
        n.writeString(r, 1, std::string(nazwy[d]) + " " + std::to_string(u));
      }
      n.commit();
    }
    {
      auto t = DbfTable::create(data("INFOLAYER.DBF"), {FieldDef::floating("Long"), FieldDef::floating("Lat"),
                                                        FieldDef::integer("GMINY"), FieldDef::integer("POWIATY"),
                                                        FieldDef::integer("WOJEW")});
      for (int i = 1; i <= IleGmin; ++i) {
        const int r = t.append();
        const TPunkt p = rogKomorki(komorkaGminy(i));
        t.writeDouble(r, 0, p.X + 0.1);
        t.writeDouble(r, 1, p.Y + 0.1);
        t.writeInt(r, 2, i);
        t.writeInt(r, 3, (i - 1) / 5 + 1);
        t.writeInt(r, 4, (i - 1) / 15 + 1);
      }
      t.commit();
    }
    {
      auto t = DbfTable::create(data("COUNTRY.DBF"), {FieldDef::floating("Long"), FieldDef::floating("Lat"),
                                                      FieldDef::character("Country", 30), FieldDef::integer("ID")});
      const int r = t.append();
      t.writeDouble(r, 0, 19);
      t.writeDouble(r, 1, 52);
      t.writeString(r, 2, "Polska");
      t.writeInt(r, 3, 19);
      t.commit();
    }
    {
      auto t = DbfTable::create(data("MonDep/mon2000.DBF"),
                                {FieldDef::integer("ID"), FieldDef::floating("ASO4"), FieldDef::floating("ANOG"),
                                 FieldDef::floating("SO2"), FieldDef::floating("NO2"), FieldDef::floating("PM10")});
      for (int k : {45, 46, 47}) {
        const int r = t.append();
        t.writeInt(r, 0, k);
        t.writeDouble(r, 1, 3.0);
        t.writeDouble(r, 2, 2.0);
        t.writeDouble(r, 3, 4.0);
        t.writeDouble(r, 4, 5.0);
        t.writeDouble(r, 5, 6.0);
      }
      t.commit();
    }
    std::vector<int> pl;
    for (int k = 1; k <= 270; ++k)
      if (wPolsce(k)) pl.push_back(k);
    auto e1 = DbfTable::create(data("EMEP_01.DBF"), {FieldDef::integer("ID"), FieldDef::integer("ID_50"),
                                                     FieldDef::floating("Long"), FieldDef::floating("Lat"),
                                                     FieldDef::integer("EMEP_X"), FieldDef::integer("EMEP_Y")});
    auto cl = DbfTable::create(data("CL_INPUT.DBF"),
                               {FieldDef::integer("ID"), FieldDef::floating("BCW_T"), FieldDef::floating("BCDEP_89"),
                                FieldDef::floating("PS_HA_M3"), FieldDef::floating("NI"), FieldDef::floating("FDE"),
                                FieldDef::floating("BC_AL"), FieldDef::floating("BCU"), FieldDef::floating("NU"),
                                FieldDef::integer("GAT"), FieldDef::floating("NLE")});
    auto a = DbfTable::create(data("adm2cl.DBF"), {FieldDef::integer("ID_GMINY"), FieldDef::integer("ID_POWIATY"),
                                                   FieldDef::integer("ID_WOJEW")});
    std::vector<ObiektMDL> ob;
    for (int j = 1; j <= LiczbaKomorek1x1; ++j) {
      const int g = pl[size_t(j - 1) % pl.size()];
      const int n = int(size_t(j - 1) / pl.size());  // position inside its 50 km cell
      const TPunkt p = rogKomorki(g);
      const double x = p.X + (n % 24) * 0.025, y = p.Y + (n / 24) * 0.0166;
      int r = e1.append();
      e1.writeInt(r, 0, j);
      e1.writeInt(r, 1, g);
      e1.writeDouble(r, 2, x);
      e1.writeDouble(r, 3, y);
      e1.writeInt(r, 4, 60 + (g - 1) % Kolumn);
      e1.writeInt(r, 5, 50 + (g - 1) / Kolumn);
      r = cl.append();
      cl.writeInt(r, 0, j);
      cl.writeDouble(r, 1, 300 + (j * 37) % 500);
      cl.writeDouble(r, 2, 300);
      cl.writeDouble(r, 3, 3 + j % 5);
      cl.writeDouble(r, 4, 100);
      cl.writeDouble(r, 5, 0.5);
      cl.writeDouble(r, 6, 1);
      cl.writeDouble(r, 7, 200);
      cl.writeDouble(r, 8, 150 + (j * 13) % 300);
      cl.writeInt(r, 9, 100 + j % 6);
      cl.writeDouble(r, 10, 50 + j % 100);
      const int gm = (g - 1) % IleGmin + 1;
      r = a.append();
      a.writeInt(r, 0, gm);
      a.writeInt(r, 1, (gm - 1) / 5 + 1);
      a.writeInt(r, 2, (gm - 1) / 15 + 1);
      if (mapa1km) ob.push_back(kwadrat(x, y, 0.02, 0.015));
    }
    e1.commit();
    cl.commit();
    a.commit();
    if (mapa1km) ZapiszPlikMDL(data("EMEP_01.MDL"), 5, ob);
  }

  // The header of a scenario file.
  void plikSce(const std::string& nazwa, int rodzaj, const std::string& autor = "Test") const {
    std::string b(3065, 'X');
    b.replace(0, 3, "SCE");
    b.replace(3, 8, "26-12-21");
    b.replace(11, autor.size(), autor);
    b[11 + autor.size()] = '\x01';
    b[61] = 5;
    b[62] = char(rodzaj);
    b[63] = 7;
    b[64] = 9;
    b.replace(65, 4, "Opis");
    b[69] = '\x01';
    FILE* f = std::fopen((root / "SCE" / "PL" / (nazwa + ".SCE")).c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
  }

private:
  void pisz() {
    std::vector<ObiektMDL> siatka;
    for (int k = 1; k <= 270; ++k) {
      const TPunkt p = rogKomorki(k);
      siatka.push_back(kwadrat(p.X, p.Y, 0.6, 0.4));
    }
    ZapiszPlikMDL(data("EMEP_50.MDL"), 5, siatka);
    {
      auto t = DbfTable::create(data("EMEP_50.DBF"),
                                {FieldDef::integer("ID"), FieldDef::integer("EMEP_X"), FieldDef::integer("EMEP_Y")});
      for (int k = 1; k <= 270; ++k) {
        t.append();
        t.writeInt(k, 0, k);
        t.writeInt(k, 1, 60 + (k - 1) % Kolumn);
        t.writeInt(k, 2, 50 + (k - 1) / Kolumn);
      }
      t.commit();
    }
    // Transfer coefficients: the unique fields of the 22 emitters.
    for (const char* plik : {"WSP_PRZE_2000.DBF", "WSP_PRZE_STE_2000.DBF", "WSP_PRZE_2010.DBF", "WSP_PRZE_STE_2010.DBF"}) {
      const double skala = std::string(plik).find("STE") != std::string::npos ? 2.0 : 1.0;
      const double rok = std::string(plik).find("2010") != std::string::npos ? 0.5 : 1.0;
      std::vector<FieldDef> pola;
      std::vector<std::pair<int, int>> co;  // field -> (emitter, substance)
      for (int e = 1; e <= 22; ++e)
        for (int k = 1; k <= 3; ++k) {
          const std::string n = std::string(PolaMacierzyTest()[size_t((e - 1) * 3 + (k - 1))]);
          bool jest = false;
          for (const auto& f : pola) jest = jest || f.name == n;
          if (jest) continue;
          pola.push_back(FieldDef::floating(n));
          co.push_back({e, k});
        }
      auto t = DbfTable::create(data(plik), pola);
      for (int j = 1; j <= 270; ++j) {
        const int r = t.append();
        for (size_t f = 0; f < co.size(); ++f)
          t.writeDouble(r, int(f), wPolsce(j) ? rok * skala * (j + co[f].first + co[f].second) / 1000.0 : -1001001.0);
      }
      t.commit();
    }
    std::vector<ObiektMDL> europa;
    for (int i = 0; i < 45; ++i) europa.push_back(kwadrat(-10.0 + (i % 9) * 5.0, 35.0 + (i / 9) * 5.0, 5, 5));
    ZapiszPlikMDL(data("EUROPE.MDL"), 5, europa);
    ZapiszPlikMDL(data("PL_OUTL.MDL"), 3, {ObiektMDL{{{15, 50}, {23, 50}, {23, 54}, {15, 54}, {15, 50}}}});
    ZapiszPlikMDL(data("PL_SPO148.MDL"), 1,
                  {ObiektMDL{{{16, 51}}}, ObiektMDL{{{18, 52}}}, ObiektMDL{{{20, 53}}}});
    // TAB_EMIS: element k is 50 km cell k and municipality k at once.
    {
      auto t = DbfTable::create(data("TAB_EMIS.DBF"),
                                {FieldDef::character("GMINA", 40), FieldDef::integer("ID_EMEP50"),
                                 FieldDef::integer("ID_EMIS"), FieldDef::integer("EMEP_X"), FieldDef::integer("EMEP_Y"),
                                 FieldDef::integer("ID_GMINY"), FieldDef::integer("ID_POWIATY"),
                                 FieldDef::integer("ID_WOJEW")});
      for (int i = 0; i <= 270; ++i) {
        const int r = t.append();
        const bool gmina = i >= 1 && i <= IleGmin;
        t.writeString(r, 0, i == 0 ? "Reszta Polski" : gmina ? "Gmina " + std::to_string(i) : "");
        t.writeInt(r, 1, gmina ? komorkaGminy(i) : 0);
        t.writeInt(r, 2, i == 0 ? NoDataInt : emitorKomorki(i));
        t.writeInt(r, 3, i == 0 ? 0 : 60 + (i - 1) % Kolumn);
        t.writeInt(r, 4, i == 0 ? 0 : 50 + (i - 1) / Kolumn);
        t.writeInt(r, 5, gmina ? i : 0);
        t.writeInt(r, 6, gmina ? (i - 1) / 5 + 1 : 0);
        t.writeInt(r, 7, gmina ? (i - 1) / 15 + 1 : 0);
      }
      t.commit();
    }
  }
};

// A transfer-coefficient block: receptor j, matrix emitter e, substance s gets
// (j + e + s) / 1000, no data for receptors outside Poland.
inline std::vector<double> macierzTestowa(double skala = 1.0) {
  std::vector<double> m(270 * 66);
  for (int j = 1; j <= 270; ++j)
    for (int e = 1; e <= 22; ++e)
      for (int s = 1; s <= 3; ++s)
        m[size_t((j - 1) * 66 + (e - 1) * 3 + (s - 1))] = wPolsce(j) ? skala * (j + e + s) / 1000.0 : -1001001.0;
  return m;
}

}  // namespace tervo::testdane
