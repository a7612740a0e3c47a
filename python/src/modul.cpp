// tervo_dal._core: the calculation chain of the program for Python. Every
// call releases the GIL, then takes the lock of the program-wide state
// (stan_programu.h); warnings collected meanwhile become Python warnings.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>


#include "platform/error.h"
#include "przeglad.h"
#include "scenariusz.h"
#include "wynik.h"

namespace py = pybind11;
namespace fs = std::filesystem;
using namespace tervo;
using namespace tervo::skrypt;

namespace {

// The module's exception and warning classes; they live as long as the
// interpreter (never released, so nothing touches them after it ends).
PyObject* bladTervo = nullptr;
PyObject* ostrzezenieTervo = nullptr;

void ostrzez(const Ostrzezenia& o) {
  for (const auto& w : o)
    if (PyErr_WarnEx(ostrzezenieTervo, w.c_str(), 2) < 0) throw py::error_already_set();
}

// Runs f with the GIL released, the lock held and directory `katalog` active.
template <class F>
auto wRdzeniu(const fs::path& katalog, F&& f) {
  Ostrzezenia o;
  const auto bezGil = [&] {
    py::gil_scoped_release g;
    const std::lock_guard l(Blokada());
    Aktywuj(katalog, o);
    return f(o);
  };
  if constexpr (std::is_void_v<decltype(f(o))>) {
    bezGil();
    ostrzez(o);
  } else {
    auto w = bezGil();
    ostrzez(o);
    return w;
  }
}

py::array_t<double> tablica(const std::vector<double>& v) {
  py::array_t<double> a(py::ssize_t(v.size()));
  std::copy(v.begin(), v.end(), a.mutable_data());
  return a;
}

template <class T>
py::array_t<T> tablica(const std::vector<T>& v) {
  py::array_t<T> a(py::ssize_t(v.size()));
  std::copy(v.begin(), v.end(), a.mutable_data());
  return a;
}

py::dict emitory(const TEmitory& e) {
  py::dict d;
  d["area"] = e.obszar;
  d["emitter"] = tablica(e.emitor);
  d["name"] = e.nazwa;
  d["SO2"] = tablica(e.emisja[0]);
  d["NOx"] = tablica(e.emisja[1]);
  d["NH3"] = tablica(e.emisja[2]);
  return d;
}

// The options of compute() and sweep() as those of a batch run.
batch::Opcje opcje(std::optional<std::string> siatka, std::optional<int> percentyl, bool krajowa, int jednostka,
                   std::optional<std::string> podzial, bool parametryCL, bool monitoring) {
  batch::Opcje o;
  o.siatkaCL = std::move(siatka);
  o.percentyl = percentyl;
  o.krajowa = krajowa;
  o.jednostka = jednostka;
  o.podzial = std::move(podzial);
  o.parametryCL = parametryCL;
  o.monitoring = monitoring;
  return o;
}

py::dict opcjeSlownik(const batch::Opcje& o) {
  py::dict d;
  d["cl_grid"] = o.siatkaCL;
  d["percentile"] = o.percentyl;
  d["national"] = o.krajowa;
  d["unit"] = o.jednostka.value_or(0) == 0 ? "mg" : "mol";
  d["division"] = o.podzial;
  d["cl_parameters"] = o.parametryCL;
  d["monitoring"] = o.monitoring;
  return d;
}

// The columns of sweep.csv.
constexpr const char* KolumnySweep[8] = {"variant",          "dep_S_kt",       "dep_N_kt",
                                         "domestic_S_share", "exceeded_acidity_cells",
                                         "exceeded_nutrient_cells", "sum_ex_acidity", "sum_ex_nutrient"};

using WskWynik = std::shared_ptr<TWynik>;
using WskScenariusz = std::shared_ptr<TScenariusz>;

#define OPCJE_ARGUMENTY                                                                                    \
  py::arg("cl_grid") = py::none(), py::arg("percentile") = py::none(), py::arg("national") = false,       \
  py::arg("unit") = 0, py::arg("division") = py::none(), py::arg("cl_parameters") = false,                \
  py::arg("monitoring") = false

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "The calculation chain of TERVO-DAL (the core the batch program drives).";

  bladTervo = PyErr_NewException("tervo_dal.TervoError", PyExc_RuntimeError, nullptr);
  ostrzezenieTervo = PyErr_NewException("tervo_dal.TervoWarning", PyExc_UserWarning, nullptr);
  m.attr("TervoError") = py::reinterpret_borrow<py::object>(bladTervo);
  m.attr("TervoWarning") = py::reinterpret_borrow<py::object>(ostrzezenieTervo);
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const Blad& e) {
      PyErr_SetString(bladTervo, e.what());
    } catch (const BladKlucza& e) {
      PyErr_SetString(PyExc_KeyError, e.what());
    } catch (const batch::BladArgumentow& e) {
      PyErr_SetString(PyExc_ValueError, e.komunikat.c_str());
    }
  });

  m.attr("SWEEP_COLUMNS") = py::cast(std::vector<std::string>(std::begin(KolumnySweep), std::end(KolumnySweep)));
  m.def("set_language_file", &UstawJezyk, py::arg("file"),
        "The language file (a data name of the program directory); None: DATA\\language.lng when present.");
  m.def("language_file", &PlikJezyka);
  m.def("build_home", [] { return std::string(TERVO_KATALOG_BUDOWY); },
        "The program directory of the build tree this module was built in.");
  m.def("load", [](const fs::path& katalog) { wRdzeniu(katalog, [](Ostrzezenia&) {}); }, py::arg("home"),
        "Reads the texts and reference tables of a program directory (done by every call on first use).");

  py::class_<TScenariusz, WskScenariusz>(m, "Scenario")
      .def(py::init([](const std::string& nazwa, const fs::path& katalog) {
             return wRdzeniu(katalog, [&](Ostrzezenia& o) { return std::make_shared<TScenariusz>(nazwa, katalog, o); });
           }),
           py::arg("name"), py::arg("home"))
      .def_property_readonly("name", &TScenariusz::Nazwa)
      .def_property_readonly("home", &TScenariusz::Katalog)
      .def_property_readonly("is_municipal", &TScenariusz::Gminny)
      .def_property_readonly("header",
                             [](const TScenariusz& s) {
                               const TRecSce& r = s.Naglowek();
                               py::dict d;
                               d["kind"] = int(r.RodzajSce);
                               d["author"] = r.AutorSce;
                               d["description"] = r.OpisSce;
                               d["date"] = r.DataSce;
                               return d;
                             })
      .def("scale",
           [](TScenariusz& s, const std::vector<std::tuple<std::string, double, double, double>>& wiersze) {
             std::vector<TZmianaWariantu> z;
             for (size_t i = 0; i < wiersze.size(); ++i) {
               const auto& [cel, a, b, c] = wiersze[i];
               z.push_back(ZmianaZArgumentow(cel, a, b, c, int(i + 1)));
             }
             wRdzeniu(s.Katalog(), [&](Ostrzezenia&) { s.Skaluj(std::move(z)); });
           })
      .def("set_emissions",
           [](TScenariusz& s, const std::vector<int32_t>& id, std::array<std::vector<std::optional<int32_t>>, 3> w) {
             wRdzeniu(s.Katalog(), [&](Ostrzezenia&) { s.UstawEmisje(id, std::move(w)); });
           })
      .def("mark",
           [](TScenariusz& s, const std::vector<int32_t>& id, bool znak) {
             wRdzeniu(s.Katalog(), [&](Ostrzezenia&) { s.Zaznacz(id, znak); });
           })
      .def("mark_all", [](TScenariusz& s) { wRdzeniu(s.Katalog(), [&](Ostrzezenia&) { s.ZaznaczWszystkie(); }); })
      .def("emitters",
           [](TScenariusz& s) { return emitory(wRdzeniu(s.Katalog(), [&](Ostrzezenia&) { return s.EmitoryTeraz(); })); })
      .def("municipalities",
           [](const TScenariusz& s) {
             const TGminy g = wRdzeniu(s.Katalog(), [&](Ostrzezenia&) { return s.Gminy(); });
             py::dict d;
             d["municipality"] = tablica(g.id);
             d["name"] = g.nazwa;
             d["district"] = tablica(g.powiat);
             d["voivodeship"] = tablica(g.wojewodztwo);
             d["cell"] = tablica(g.komorka);
             d["emitter"] = tablica(g.emitor);
             d["SO2"] = tablica(g.emisja[0]);
             d["NOx"] = tablica(g.emisja[1]);
             d["NH3"] = tablica(g.emisja[2]);
             d["factor_SO2"] = tablica(g.czynnik[0]);
             d["factor_NOx"] = tablica(g.czynnik[1]);
             d["factor_NH3"] = tablica(g.czynnik[2]);
             d["Oblicz"] = g.oblicz;
             return d;
           })
      .def(
          "compute",
          [](const TScenariusz& s, std::optional<std::string> siatka, std::optional<int> percentyl, bool krajowa,
             int jednostka, std::optional<std::string> podzial, bool parametryCL, bool monitoring) {
            const batch::Opcje o = opcje(siatka, percentyl, krajowa, jednostka, podzial, parametryCL, monitoring);
            return wRdzeniu(s.Katalog(), [&](Ostrzezenia& w) {
              return std::make_shared<TWynik>(Licz(s.Nazwa(), s.Katalog(), s.Edycje(), o, w), s.Nazwa(), o);
            });
          },
          OPCJE_ARGUMENTY)
      .def(
          "sweep",
          [](const TScenariusz& s, const TWierszeWariantow& wiersze, const std::string& tabela, int watki,
             std::optional<std::string> siatka, std::optional<int> percentyl, bool krajowa, int jednostka,
             std::optional<std::string> podzial, bool parametryCL, bool monitoring) {
            const batch::Opcje o = opcje(siatka, percentyl, krajowa, jednostka, podzial, parametryCL, monitoring);
            const std::vector<TWariant> warianty = Warianty(wiersze, tabela);
            const auto przeglad = wRdzeniu(s.Katalog(), [&](Ostrzezenia& w) {
              return std::make_shared<TPrzeglad>(s.Nazwa(), s.Katalog(), s.Edycje(), o, warianty, tabela, w);
            });
            std::vector<TWynikWariantu> r;
            {
              py::gil_scoped_release g;
              r = przeglad->Licz(warianty, watki);
            }
            std::vector<std::string> nazwy;
            std::array<std::vector<double>, 7> k;
            for (size_t i = 0; i < r.size(); ++i) {
              nazwy.push_back(warianty[i].nazwa);
              const double x[7] = {r[i].depS, r[i].depN, r[i].udzialKrajowyS, double(r[i].przekroczoneZakwaszenie),
                                   double(r[i].przekroczonaEutrofizacja), r[i].sumaEXAC, r[i].sumaEXnut};
              for (size_t j = 0; j < 7; ++j) k[j].push_back(x[j]);
            }
            py::dict d;
            d[KolumnySweep[0]] = nazwy;
            for (size_t j = 0; j < 7; ++j) d[KolumnySweep[j + 1]] = tablica(k[j]);
            return d;
          },
          py::arg("rows"), py::arg("table"), py::arg("jobs"), OPCJE_ARGUMENTY);

  py::class_<TWierszeWariantow>(m, "VariantRows")
      .def(py::init([](std::vector<std::string> n, std::vector<std::string> c, std::vector<double> a,
                       std::vector<double> b, std::vector<double> d) {
        return TWierszeWariantow{std::move(n), std::move(c), std::move(a), std::move(b), std::move(d)};
      }));

  py::class_<TWynik, WskWynik>(m, "Result")
      .def_property_readonly("scenario", &TWynik::Nazwa)
      .def_property_readonly("home", &TWynik::Katalog)
      .def_property_readonly("options", [](const TWynik& r) { return opcjeSlownik(r.Opcje()); })
      .def("layers",
           [](const TWynik& r) {
             const auto w = wRdzeniu(r.Katalog(), [&](Ostrzezenia&) { return r.Warstwy(); });
             py::list l;
             for (const auto& x : w) l.append(py::make_tuple(x.rodzaj, x.nazwa, x.tytul, x.jednostka, x.obiekty, x.slot));
             return l;
           })
      .def("slot",
           [](const TWynik& r, int rodzaj, std::optional<std::string> warstwa) {
             return wRdzeniu(r.Katalog(), [&](Ostrzezenia&) { return r.Slot(rodzaj, warstwa); });
           })
      .def("values",
           [](const TWynik& r, int rodzaj, int slot) {
             return tablica(wRdzeniu(r.Katalog(), [&](Ostrzezenia&) { return r.Wartosci(rodzaj, slot); }));
           })
      .def("summary", [](const TWynik& r) { return wRdzeniu(r.Katalog(), [&](Ostrzezenia&) { return r.Podsumowanie(); }); })
      .def("deposition",
           [](const TWynik& r) {
             const auto w = wRdzeniu(r.Katalog(), [&](Ostrzezenia&) { return r.Depozycja(); });
             py::list l;
             for (const auto& x : w) l.append(py::make_tuple(x.czesc, x.emitor, x.nazwa, x.S, x.N));
             return l;
           })
      .def("emitters",
           [](const TWynik& r) { return emitory(wRdzeniu(r.Katalog(), [&](Ostrzezenia&) { return Emitory(r.Doc()); })); })
      .def("geometry",
           [](const TWynik& r, int rodzaj, int slot) {
             const auto g = wRdzeniu(r.Katalog(), [&](Ostrzezenia&) { return r.Geometria(rodzaj, slot); });
             py::list l;
             for (const auto& x : g) l.append(x.empty() ? py::object(py::none()) : py::object(py::bytes(x)));
             return l;
           })
      .def("compare",
           [](const TWynik& a, const TWynik& b, bool jednostki) {
             const TWskaznikiPorownania w = wRdzeniu(a.Katalog(), [&](Ostrzezenia&) { return a.Porownaj(b, jednostki); });
             py::dict d;
             d["description"] = w.Opis;
             std::vector<std::string> rodzaj, nazwa, wskaznik, jednostka;
             std::vector<int32_t> id;
             std::array<std::vector<double>, 4> x;
             for (const auto& r : w.Wiersze) {
               rodzaj.push_back(r.RodzajJednostki);
               id.push_back(r.IdJednostki);
               nazwa.push_back(r.NazwaJednostki);
               wskaznik.push_back(IdWskaznika(r.Wskaznik));
               jednostka.push_back(r.Jednostka);
               const double v[4] = {r.Wartosc, r.Odniesienie, r.Delta, r.DeltaProc};
               for (size_t j = 0; j < 4; ++j) x[j].push_back(Liczba(v[j]));
             }
             d["unit_kind"] = rodzaj;
             d["unit_id"] = tablica(id);
             d["unit_name"] = nazwa;
             d["indicator"] = wskaznik;
             d["value"] = tablica(x[0]);
             d["reference"] = tablica(x[1]);
             d["delta"] = tablica(x[2]);
             d["delta_percent"] = tablica(x[3]);
             d["unit"] = jednostka;
             return d;
           })
      .def("compare_map", [](const TWynik& a, const TWynik& b, int rodzaj, int slot) {
        const TRoznicaMapy r = wRdzeniu(a.Katalog(), [&](Ostrzezenia&) { return a.PorownajMape(b, rodzaj, slot); });
        return py::make_tuple(tablica(r.wartosc), tablica(r.odniesienie), tablica(r.delta), tablica(r.deltaProc));
      });

  // The batch program's chain of one run without its CSV files, for the
  // benchmark of compute() against the same work without Python.
  m.def(
      "_batch_chain",
      [](const std::string& nazwa, const fs::path& katalog, std::optional<std::string> siatka, bool wszystkieGminy) {
        batch::Opcje o;
        o.siatkaCL = std::move(siatka);
        o.wszystkieGminy = wszystkieGminy;
        wRdzeniu(katalog, [&](Ostrzezenia& w) { Licz(nazwa, katalog, {}, o, w); });
      },
      py::arg("name"), py::arg("home"), py::arg("cl_grid"), py::arg("all_municipalities"));
}
