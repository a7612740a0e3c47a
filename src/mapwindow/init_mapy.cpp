// Loading the maps of a map window and the first filling of their value tables.
#include "mapwindow/legend.h"
#include "mapwindow/odczyty_otwarcia.h"
#include "mapwindow/quadro_doc.h"
#include "model/reference_data.h"
#include "model/value_tables.h"
#include "platform/busy.h"
#include "platform/data_path.h"
#include "platform/error.h"
#include "platform/teksty.h"
#include "scenarios/emisje_ujemne.h"

namespace tervo {

namespace {

constexpr const char* EMEP50 = "DATA\\EMEP_50";
constexpr const char* EUROPE = "DATA\\EUROPE";

void glowna(TMapsObj& m, const char* nazwa) {
  const int s = m.DodajWarstwe(nazwa, true);
  m.GlownaWarstwa = uint8_t(s);
  if (s > 0) m.UstawTryb(s, 1);
}

}  // namespace

void TQuadroDoc::InitMapy() {
  for (int m = 1; m <= 20; ++m) glowna(Mapy[size_t(m)], EMEP50);
  for (int m = 1; m <= 20; ++m) {
    Mapy[size_t(m)].DodajWarstwe("DATA\\PL_OUTL", true);
    Mapy[size_t(m)].DodajWarstwe("DATA\\PL_SPO148", true);
  }
  // The concentration maps carry the SPO points too, so the points show on
  // every Polish panel.
  for (int m = 26; m <= 33; ++m) {
    glowna(Mapy[size_t(m)], EMEP50);
    Mapy[size_t(m)].DodajWarstwe("DATA\\PL_OUTL", true);
    Mapy[size_t(m)].DodajWarstwe("DATA\\PL_SPO148", true);
  }
  for (int m = 21; m <= 24; ++m) glowna(Mapy[size_t(m)], EUROPE);
  for (int m = 1; m <= 33; ++m) {
    TMapsObj& mapa = Mapy[size_t(m)];
    const int s = mapa.ZnajdzWarstwe("DATA\\PL_SPO148");
    if (s > 0) {
      auto& k = mapa.KoloryDoZmiany(s);
      for (auto& p : k) p = TParaKolorow{RGB(0, 0, 128), KolorBialy};
    }
    if (m <= 23) mapa.Jednostka = 0;
  }
  glowna(Mapy[25], EMEP50);

  if (Mapy[1].ZnajdzWarstwe(EMEP50) <= 0) throw Blad(TekstLub(2180, "Brak mapy %1.", {nazwaPliku("DATA\\EMEP_50.MDL")}));
  if (Mapy[21].ZnajdzWarstwe(EUROPE) <= 0) throw Blad(TekstLub(2180, "Brak mapy %1.", {nazwaPliku("DATA\\EUROPE.MDL")}));

  // InitTabOfValEMIS
  {
    Obliczenia z;
    const auto& em = Ref().TabOfEmitor;
    std::vector<int32_t> idEmis(em.size());
    for (size_t i = 0; i < em.size(); ++i) idEmis[i] = em[i].ID_EMIS;
    InitTabOfValEMIS(Mapy, idEmis, PlikEmisji, ScenariuszOkna.RodzajSce, EmisjaGmin);
    // The cell column and row of each emission cell, by which a click on the
    // map selects it (element i of the table is cell i).
    if (auto* r = Mapy[1].Rekordy(Mapy[1].ZnajdzWarstwe(EMEP50)))
      for (size_t i = 0; i < r->size() && i + 1 < em.size(); ++i) {
        (*r)[i].X = em[i + 1].EMEP_X;
        (*r)[i].Y = em[i + 1].EMEP_Y;
      }
    for (int m = 1; m <= 3; ++m) {
      LegendDefault(m);
      Mapy[size_t(m)].TytulMapy = Tekst(3 + m);
      Mapy[size_t(m)].JestMapa = true;
    }
    Mapy[4].JestMapa = false;
    JestEmisja = true;
  }
  // InitTabOfValEU
  InitTabOfValEU(Mapy, PlikEmisji);
  for (int m = 21; m <= 23; ++m) {
    LegendDefault(m);
    Mapy[size_t(m)].TytulMapy = Tekst(m - 3);
    Mapy[size_t(m)].JestMapa = true;
  }
  Mapy[24].JestMapa = false;
  // InitTabOfValDEP, InitTabOfValST, InitTabOfValSTADM
  const std::string siatka = "DATA\\EMEP_" + std::to_string(SiatkaDep());
  const auto tabela = dataPath(siatka + ".DBF");
  InitTabOfValSiatka(Mapy, 5, tabela);
  for (int m = 5; m <= 8; ++m) LegendDefault(m);
  Mapy[5].TytulMapy = Tekst(7);
  Mapy[6].TytulMapy = Tekst(8);
  Mapy[7].TytulMapy = Tekst(9);
  Mapy[8].TytulMapy = Tekst(219);

  const bool mon = TrybMonitoringu == 1;
  InitTabOfValSiatka(Mapy, 26, tabela);
  for (int m = 26; m <= 29; ++m) LegendDefault(m);
  Mapy[26].TytulMapy = Tekst(220);
  Mapy[27].TytulMapy = Tekst(221);
  Mapy[28].TytulMapy = Tekst(222);
  Mapy[29].TytulMapy.clear();
  Mapy[26].JestMapa = Mapy[27].JestMapa = true;
  Mapy[28].JestMapa = !mon;
  Mapy[29].JestMapa = mon;
  JestStezenie = true;

  InitTabOfValSiatka(Mapy, 30, tabela);
  for (int m = 30; m <= 33; ++m) LegendDefault(m);
  for (int m = 30; m <= 33; ++m) Mapy[size_t(m)].TytulMapy = Tekst(190 + m);
  Mapy[30].JestMapa = Mapy[31].JestMapa = true;
  Mapy[32].JestMapa = !mon;
  Mapy[33].JestMapa = mon;
  JestStezenieAdm = true;

  InitTytulyMap(1);
}

void TQuadroDoc::przygotujCL() {
  std::string tabela;
  std::string u = SiatkaCL;
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  if (u.find("EMEP_01") != std::string::npos) tabela = "DATA\\EMEP_01.DBF";
  if (u.find("EMEP_50") != std::string::npos) tabela = "DATA\\EMEP_50.DBF";
  InitTabOfValCL(Mapy, SiatkaCL, tabela.empty() ? std::filesystem::path() : dataPath(tabela));
  for (int m : {9, 10, 11, 12, 25}) {
    LegendDefault(m);
    Mapy[size_t(m)].JestMapa = true;
  }
  Mapy[9].TytulMapy = Tekst(11);
  Mapy[10].TytulMapy = Tekst(12);
  Mapy[11].TytulMapy = Tekst(13);
  Mapy[12].TytulMapy = Tekst(14);
  Mapy[25].TytulMapy = Tekst(14);
  InitTytulyMap(2);

  InitTabOfValEX(Mapy, SiatkaCL);
  for (int m = 13; m <= 18; ++m) {
    LegendDefault(m);
    Mapy[size_t(m)].JestMapa = false;
  }
  Mapy[13].TytulMapy = Tekst(15);
  Mapy[14].TytulMapy = Tekst(130);
  Mapy[15].TytulMapy = Tekst(131);
  Mapy[16].TytulMapy = Tekst(132);
  Mapy[17].TytulMapy = Tekst(17);
  Mapy[18].TytulMapy = Tekst(16);
  InitTytulyMap(3);
}

}  // namespace tervo

namespace tervo {

void TQuadroDoc::Inicjuj() {
  Inicjowanie = true;
  struct Koniec {
    TQuadroDoc* d;
    ~Koniec() { d->Inicjowanie = false; }
  } koniec{this};
  Obliczenia z;
  WkladyDep = std::make_unique<TWkladyDep>();
  for (auto& m : Mapy) m.Init();
  JestEmisja = JestDepozycja = JestLadunek = JestPrzekroczenie = false;
  NazwaSiatkiCL = PoprzedniaNazwaSiatkiCL = "EMEP 50x50";
  SiatkaCL = PoprzedniaSiatkaCL = "DATA\\EMEP_50";
  AgregacjaBiezaca() = TKatAgreg{};
  AgregacjaOkna = TKatAgreg{};
  WybranaAgregacja = -1;
  InitMapy();
  ListaAgregacji() = InitAgregacja();
  IndeksPercentyla = 0;
  IndeksSiatkiCL = 0;
  JednostkaDep = 0;
  // The window is set up with the deposition from European and Polish sources.
  ZakresDepozycji = 1;
  ChangeDep();
  BladPodzialu.clear();
  if (CzyScenariuszGminny(ScenariuszOkna)) {
    int g = IndeksAgregacji("Gminy");
    if (g < 0) g = 0;
    // Without its division (a damaged list, map or link table) the scenario
    // opens on the grid and says why; the batch refuses to run so.
    try {
      ComboBoxAgregacjaChange(g);
    } catch (const Blad& b) {
      BladPodzialu = b.what();
    }
    if (WybranaAgregacja < 0 && BladPodzialu.empty())
      BladPodzialu = TekstLub(2519,
                              "Lista podziałów administracyjnych %1 nie zawiera żadnego podziału (wierszy "
                              "„nazwa<TAB>mapa” między <KAT> a <ENDKAT>).",
                              {nazwaPliku(PlikListyAgregacji)});
    if (!BladPodzialu.empty())
      Ostrzezenia.push_back(BladPodzialu + " " + TekstLub(2520, "Scenariusz otwarto bez podziału administracyjnego."));
  }
}

std::unique_ptr<TQuadroDoc> OtworzScenariusz(const std::string& nazwa, int nrOkna,
                                             const std::filesystem::path& plikRoboczy, bool wczytajLegende,
                                             TKatalogMap* katalog) {
  const std::string sce = NazwaPlikuSce(nazwa);
  if (!dataExists(sce)) throw Blad(TekstLub(2416, "Brak pliku scenariusza %1.", {dataPath(sce).string()}));
  BiezacyScenariusz() = CzytajNaglowekDoOtwarcia(dataPath(sce), nazwa);
  // The maps and the division are read on threads while the rest is prepared.
  const TOdczytyOtwarcia zawczasu(katalog ? *katalog : KatalogMap(), BiezacyScenariusz());
  const std::string tabela = NazwaTabeliEmisjiSce(nazwa);
  if (!dataExists(tabela)) throw Blad(TekstLub(2521, "Brak tabeli emisji scenariusza %1.", {dataPath(tabela).string()}));
  OdczytMacierzy(BiezacyScenariusz().NazwaScenariusza);
  // The document copies the coefficients just read: they stay its own.
  auto doc = std::make_unique<TQuadroDoc>(nrOkna, katalog);
  // A failed copy names the working copy it could not write.
  KopiujPlikRoboczy(dataPath(tabela), plikRoboczy);
  doc->PlikEmisji = plikRoboczy;
  doc->ScenariuszOkna = BiezacyScenariusz();
  doc->PlikLegend = dataPath(NazwaPlikuLegendSce(nazwa));
  std::error_code ec;
  doc->LegendaZPliku = wczytajLegende && std::filesystem::is_regular_file(doc->PlikLegend, ec);
  try {
    // A negative emission is refused before anything is computed from it.
    SprawdzEmisje(plikRoboczy, dataPath(tabela).string());
    doc->Inicjuj();
  } catch (const Blad& e) {
    // The working table is a byte copy of the scenario's emission table and
    // disappears with the program: a fault found in it is named by the
    // scenario's own file, the one the user has.
    std::string tekst = e.what();
    const std::string roboczy = plikRoboczy.string();
    const std::string zrodlo = dataPath(tabela).string();
    for (size_t i = tekst.find(roboczy); i != std::string::npos; i = tekst.find(roboczy, i + zrodlo.size()))
      tekst.replace(i, roboczy.size(), zrodlo);
    throw Blad(tekst);
  }
  doc->EmisjaZapisana = doc->EmisjaGmin;
  return doc;
}

}  // namespace tervo
