#pragma once
// Two pieces of work timed in turn inside one benchmark, round after round, so a busy machine
// slows both alike; the counters give each one's median time per unit and their ratio, and the
// label says what the second piece of work is: the fastest plain way to do the same job (or the
// same job without the part being measured).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct PairUnits {
  double first = 1;
  double second = 1;
};

template <class Work>
double SecondsOf(Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double>& values) {
  if (values.empty()) {
    return 0;
  }
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Work repeated so that one timing spans far more than the clock's own cost.
template <class Work>
auto Repeated(int times, Work work) {
  return [times, work] {
    for (int r = 0; r < times; ++r) {
      work();
    }
  };
}

// The ratio counter is first/second per unit; the order of the two flips every round, so
// neither always finds the caches the other left warm.
template <class First, class Second>
void RunPaired(benchmark::State& state, const std::string& against, First first, Second second,
               PairUnits units = {}) {
  state.SetLabel("against " + against);
  std::vector<double> a;
  std::vector<double> b;
  bool flip = false;
  for (auto _ : state) {
    if (flip) {
      b.push_back(SecondsOf(second));
      a.push_back(SecondsOf(first));
    } else {
      a.push_back(SecondsOf(first));
      b.push_back(SecondsOf(second));
    }
    flip = !flip;
  }
  const double perFirst = Median(a) / units.first;
  const double perSecond = Median(b) / units.second;
  state.counters["first_us"] = perFirst * 1e6;
  state.counters["second_us"] = perSecond * 1e6;
  state.counters["ratio"] = perSecond > 0 ? perFirst / perSecond : 0;
}

}  // namespace bench
