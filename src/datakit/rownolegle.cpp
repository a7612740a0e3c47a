#include "datakit/rownolegle.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace tervo::zestaw {

void Rownolegle(std::size_t n, const std::function<void(std::size_t)>& f) {
  cpu_set_t rdzenie;
  const int dostepne = sched_getaffinity(0, sizeof rdzenie, &rdzenie) == 0 ? CPU_COUNT(&rdzenie) : 1;
  const std::size_t watki = std::min<std::size_t>(n, std::size_t(std::max(dostepne, 1)));
  std::vector<std::exception_ptr> bledy(n);
  std::atomic<std::size_t> nastepny{0};
  auto praca = [&] {
    for (std::size_t i; (i = nastepny++) < n;) try {
        f(i);
      } catch (...) {
        bledy[i] = std::current_exception();
      }
  };
  {
    std::vector<std::jthread> w;
    for (std::size_t i = 1; i < watki; ++i) w.emplace_back(praca);
    praca();
  }
  for (const auto& b : bledy)
    if (b) std::rethrow_exception(b);
}

}  // namespace tervo::zestaw
