// The start of the desktop program, `tervo-dal --open GMINY_2000`, against a
// bare Qt window (puste_okno), as pairs in one run: the two are started as
// processes in turn, and each one's time runs from just before its start to
// the end of its first paint as it reports it: the program with
// TERVO_DAL_SLAD_STARTU set, at the end of the first paint of every panel
// of the map window (its mark "panele"), the bare window at the end of its
// widget's first paint. Each is then ended (SIGTERM).
//
// The display is the one given: QT_QPA_PLATFORM, or DISPLAY (xcb, e.g.
// under xvfb-run); with neither, offscreen. The program and its data set are
// looked for in ../bin beside this benchmark (TERVO_DAL_HOME names another
// data set). Counters: the medians of the pairs (bare window, program, the
// ratio of each pair), the program's other marks (from its start: main()
// entered, main window shown, reference tables read, scenario opened) and
// the machine's load (1-minute average) before and after.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double teraz() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double obciazenie() {
  std::ifstream f("/proc/loadavg");
  double l = 0;
  f >> l;
  return l;
}

// The environment of the started programs: this one's, with the trace on
// and offscreen when no display is named.
std::vector<std::string> srodowisko() {
  std::vector<std::string> e;
  for (char** p = environ; *p; ++p) e.emplace_back(*p);
  e.emplace_back("TERVO_DAL_SLAD_STARTU=1");
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) e.emplace_back("QT_QPA_PLATFORM=offscreen");
  return e;
}

// Starts `argv`, reads its error output until the mark "panele" (at most
// 60 s), ends it. The marks in ms from just before the start; empty when the
// program failed or said nothing in time.
std::map<std::string, double> uruchom(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int rura[2];
  if (pipe2(rura, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t akcje;
  posix_spawn_file_actions_init(&akcje);
  posix_spawn_file_actions_addopen(&akcje, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&akcje, rura[1], 2);
  std::vector<char*> a, e;
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const std::string& s : env) e.push_back(const_cast<char*>(s.c_str()));
  e.push_back(nullptr);
  const double t0 = teraz();
  pid_t pid = 0;
  const int blad = posix_spawn(&pid, a[0], &akcje, nullptr, a.data(), e.data());
  posix_spawn_file_actions_destroy(&akcje);
  close(rura[1]);
  std::map<std::string, double> znaczniki;
  if (blad != 0) {
    close(rura[0]);
    return {};
  }
  std::string bufor;
  bool koniec = false;
  while (!koniec && teraz() - t0 < 60) {
    pollfd p{rura[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char b[4096];
    const ssize_t n = read(rura[0], b, sizeof b);
    if (n <= 0) break;
    bufor.append(b, std::size_t(n));
    for (std::size_t k; !koniec && (k = bufor.find('\n')) != std::string::npos; bufor.erase(0, k + 1)) {
      // "<program>: start <seconds> <mark>"
      std::istringstream w(bufor.substr(0, k));
      std::string program, start, etap;
      double t = 0;
      if (w >> program >> start >> t >> etap && start == "start") {
        znaczniki[etap] = (t - t0) * 1000;
        koniec = etap == "panele";
      }
    }
  }
  kill(pid, SIGTERM);
  // The rest of its output, so that it never blocks on a full pipe; one that
  // has not ended 10 s after the request is killed.
  for (const double t1 = teraz();;) {
    pollfd p{rura[0], POLLIN, 0};
    if (poll(&p, 1, 1000) > 0) {
      char b[4096];
      if (read(rura[0], b, sizeof b) <= 0) break;
    } else if (teraz() - t1 > 10) {
      kill(pid, SIGKILL);
    }
  }
  close(rura[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!koniec) return {};
  return znaczniki;
}

void BM_StartPara(benchmark::State& state) {
  const fs::path bench = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path okno = bench / "puste_okno";
  const fs::path program = bench.parent_path() / "bin" / "tervo-dal";
  const fs::path dane = std::getenv("TERVO_DAL_HOME") ? fs::path(std::getenv("TERVO_DAL_HOME")) : program.parent_path();
  if (!fs::exists(okno) || !fs::exists(program) || !fs::exists(dane / "SCE" / "PL" / "GMINY_2000.SCE")) {
    state.SkipWithError("Brak programu, pustego okna albo zbioru danych ze scenariuszem GMINY_2000.");
    return;
  }
  const std::vector<std::string> env = srodowisko();
  const std::vector<std::string> argvOkna = {okno.string()};
  const std::vector<std::string> argvProgramu = {program.string(), "--open", "GMINY_2000"};
  const double obciazeniePrzed = obciazenie();
  // One pair not counted: the files of both come into the page cache.
  uruchom(argvOkna, env);
  uruchom(argvProgramu, env);
  std::vector<double> czasyOkna, czasyProgramu, ilorazy;
  std::map<std::string, std::vector<double>> etapy;
  for (auto _ : state) {
    const auto a = uruchom(argvOkna, env);
    const auto b = uruchom(argvProgramu, env);
    if (a.empty() || b.empty()) {
      state.SkipWithError("Program albo puste okno nie zgłosiły końca pierwszego malowania.");
      return;
    }
    const double ta = a.at("panele"), tb = b.at("panele");
    state.SetIterationTime(tb / 1000);
    czasyOkna.push_back(ta);
    czasyProgramu.push_back(tb);
    ilorazy.push_back(tb / ta);
    for (const auto& [etap, t] : b) etapy[etap].push_back(t);
  }
  state.counters["bare_ms"] = mediana(czasyOkna);
  state.counters["tervo_ms"] = mediana(czasyProgramu);
  state.counters["ratio"] = mediana(ilorazy);
  for (const char* etap : {"main", "okno", "dane", "otwarty"})
    if (etapy.count(etap)) state.counters[std::string(etap) + "_ms"] = mediana(etapy[etap]);
  state.counters["load_before"] = obciazeniePrzed;
  state.counters["load_after"] = obciazenie();
}
BENCHMARK(BM_StartPara)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
