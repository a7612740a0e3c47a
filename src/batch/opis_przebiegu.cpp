// run.json: what made the output of a run.
#include <ctime>
#include <nlohmann/json.hpp>

#include "batch/batch.h"
#include "model/opis_zbioru.h"

namespace tervo::batch {

namespace {

template <class T>
nlohmann::ordered_json albo(const std::optional<T>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json sciezka(const std::optional<std::filesystem::path>& p) {
  return p ? nlohmann::ordered_json(p->string()) : nlohmann::ordered_json(nullptr);
}

}  // namespace

void ZapiszOpisPrzebiegu(const Opcje& o, const std::vector<std::string>& argumenty,
                         const std::filesystem::path& katalog) {
  nlohmann::ordered_json j;
  j["scenario"] = o.scenariusz;
  j["options"] = {{"cl_grid", albo(o.siatkaCL)},
                  {"percentile", albo(o.percentyl)},
                  {"national", o.krajowa},
                  {"unit", o.jednostka ? nlohmann::ordered_json(*o.jednostka == 1 ? "mol" : "mg") : nullptr},
                  {"division", albo(o.podzial)},
                  {"cl_parameters", o.parametryCL},
                  {"monitoring", o.monitoring},
                  {"all_municipalities", o.wszystkieGminy},
                  {"edit", sciezka(o.edycja)},
                  {"compare_to", albo(o.odniesienie)},
                  {"compare_units", o.jednostkiPorownania},
                  {"sweep", sciezka(o.warianty)},
                  {"jobs", o.watki}};
  j["arguments"] = argumenty;
  const TOpisZbioru d = OpisZbioruDanych();
  j["data_set"] =
      d.jest ? nlohmann::ordered_json{{"name", d.nazwa}, {"version", d.wersja}, {"description", d.opis}}
             : nlohmann::ordered_json{{"name", nullptr}, {"version", nullptr}, {"description", NazwaZbioruDanych(d)}};
  j["program"] = {{"name", "tervo-dal-batch"}, {"version", TERVO_WERSJA}};
  char data[32];
  const std::time_t teraz = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&teraz, &utc);
  std::strftime(data, sizeof data, "%Y-%m-%dT%H:%M:%SZ", &utc);
  j["date"] = data;
  ZapiszPlik(katalog / "run.json", j.dump(2) + "\n");
}

}  // namespace tervo::batch
