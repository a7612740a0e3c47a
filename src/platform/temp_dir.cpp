#include "platform/temp_dir.h"

#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/error.h"
#include "platform/teksty.h"
#include "platform/zajete_katalogi.h"

namespace tervo {

namespace {

// The prefix of the working folders; what follows is mkdtemp's six characters.
constexpr const char* PrefiksKatalogu = "tervo-dal-roboczy-";

struct TKatalogTemp {
  // Creation and removal take turns: a signal's cleanup runs on a thread of
  // its own and may come while the folder is being made.
  std::mutex blokadaStanu;
  std::string sciezka;  // with trailing '/'; empty until created
  int blokada = -1;     // held while the program runs (zajete_katalogi.h)
  ~TKatalogTemp() { usun(); }
  void usun() {
    std::lock_guard l(blokadaStanu);
    if (sciezka.empty()) return;
    UsunKatalogDoSkutku(std::filesystem::path(sciezka));
    sciezka.clear();
    ZwolnijKatalog(blokada);
    blokada = -1;
  }
};

TKatalogTemp& stan() {
  static TKatalogTemp s;
  return s;
}

bool pasujeDoTablicyRoboczej(const std::string& nazwa) {
  if (nazwa.size() < 5 || nazwa.front() != '~') return false;
  std::string koncowka = nazwa.substr(nazwa.size() - 4);
  for (char& c : koncowka) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return koncowka == ".dbf";
}

}  // namespace

const std::string& KatalogTemp() {
  TKatalogTemp& s = stan();
  std::lock_guard l(s.blokadaStanu);
  if (!s.sciezka.empty()) return s.sciezka;
  std::string baza;
  if (const char* t = std::getenv("TMPDIR"); t != nullptr && *t != '\0') baza = t;
  else baza = "/tmp";
  if (baza.back() != '/') baza += '/';
  // Working folders of programs that were killed (no exit, no cleanup) go first.
  UsunPorzuconeKatalogi(baza, PrefiksKatalogu);
  std::string wzor = baza + PrefiksKatalogu + "XXXXXX";
  std::vector<char> bufor(wzor.begin(), wzor.end());
  bufor.push_back('\0');
  if (mkdtemp(bufor.data()) == nullptr)
    throw Blad(TekstLub(2027, "Nie można utworzyć katalogu roboczego w „%1”: %2.", {baza, std::strerror(errno)}));
  chmod(bufor.data(), S_IRWXU);  // mkdtemp already gives 0700; keep it so whatever the umask
  s.blokada = ZajmijKatalog(bufor.data());
  s.sciezka = std::string(bufor.data()) + "/";
  return s.sciezka;
}

std::filesystem::path KatalogTempPath() { return std::filesystem::path(KatalogTemp()); }

std::string PlikEmisOkna(int nr) { return KatalogTemp() + "~" + std::to_string(nr) + "_EMIS.DBF"; }
std::string PlikRobOkna(int nr) { return KatalogTemp() + "~" + std::to_string(nr) + "_ROB.DBF"; }

int UsunTabliceRobocze() {
  const TKatalogTemp& s = stan();
  if (s.sciezka.empty()) return 0;
  int usuniete = 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(s.sciezka, ec), koniec;
  if (ec) return 0;
  std::vector<std::filesystem::path> doUsuniecia;
  for (; it != koniec; it.increment(ec)) {
    if (ec) break;
    std::error_code ec2;
    if (!it->is_directory(ec2) && pasujeDoTablicyRoboczej(it->path().filename().string()))
      doUsuniecia.push_back(it->path());
  }
  for (const auto& p : doUsuniecia) {
    std::error_code ec3;
    if (std::filesystem::remove(p, ec3)) ++usuniete;
  }
  return usuniete;
}

void UsunKatalogTemp() { stan().usun(); }

void UsunKatalogDoSkutku(const std::filesystem::path& katalog) {
  // Another thread may put a file into the folder while it is emptied (the
  // folder then stays, not empty); once the folder itself is gone nothing
  // can come into it, so a few tries suffice.
  std::error_code ec;
  for (int proba = 0; proba < 200; ++proba) {
    std::filesystem::remove_all(katalog, ec);
    if (!std::filesystem::exists(katalog, ec)) return;
    ::usleep(5000);
  }
}

}  // namespace tervo
