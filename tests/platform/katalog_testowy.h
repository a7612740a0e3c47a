#pragma once
// A private directory for one test, removed when the test ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tervo::test {

class KatalogTestowy {
public:
  KatalogTestowy() {
    std::string wzor = (std::filesystem::temp_directory_path() / "tervo_test_XXXXXX").string();
    if (!mkdtemp(wzor.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = wzor;
  }
  ~KatalogTestowy() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  KatalogTestowy(const KatalogTestowy&) = delete;
  KatalogTestowy& operator=(const KatalogTestowy&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

private:
  std::filesystem::path dir_;
};

}  // namespace tervo::test
