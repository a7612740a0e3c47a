#pragma once
// Independent jobs (one table, one map) on the cores this process may use.
#include <cstddef>
#include <functional>

namespace tervo::zestaw {

// Runs f(0) .. f(n - 1), each once, on up to one thread per core; returns
// when all have ended. The first exception a job threw (in job order) is
// thrown again then.
void Rownolegle(std::size_t n, const std::function<void(std::size_t)>& f);

}  // namespace tervo::zestaw
