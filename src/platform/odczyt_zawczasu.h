#pragma once
// Reads started before their result is needed, each on a thread of its own,
// so that files the next steps will read are read while other work goes on.
// The code that needs a result takes it by its key, once, and meets a failed
// read as the exception the read threw, at the point where it would have
// read the file itself. A key nobody asked for was not read ahead: the caller
// reads as it always did. What nobody takes is dropped by Porzuc or the
// destructor, which wait for reads still running.
#include <future>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace tervo {

template <class T>
class TOdczytyZawczasu {
public:
  TOdczytyZawczasu() = default;
  ~TOdczytyZawczasu() { Porzuc(); }
  TOdczytyZawczasu(const TOdczytyZawczasu&) = delete;
  TOdczytyZawczasu& operator=(const TOdczytyZawczasu&) = delete;

  // Starts `czytaj` (a callable giving T) unless a read of `klucz` waits
  // already. Without a thread to run it nothing is started.
  template <class F>
  void Zacznij(const std::string& klucz, F&& czytaj) {
    if (odczyty_.count(klucz) > 0) return;
    try {
      odczyty_.emplace(klucz, std::async(std::launch::async, std::forward<F>(czytaj)));
    } catch (const std::system_error&) {
    }
  }

  // The result of the read of `klucz`, waiting for it if it still runs;
  // nothing when no read of it was started.
  std::optional<T> Wez(const std::string& klucz) {
    const auto it = odczyty_.find(klucz);
    if (it == odczyty_.end()) return std::nullopt;
    std::future<T> f = std::move(it->second);
    odczyty_.erase(it);
    return f.get();
  }

  void Porzuc() { odczyty_.clear(); }

private:
  std::map<std::string, std::future<T>> odczyty_;
};

}  // namespace tervo
