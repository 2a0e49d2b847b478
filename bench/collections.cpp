// The engine's collections against the standard containers holding the same object pointers.
// The engine's containers also take and drop a reference per stored object; the standard ones
// only store the pointer. Both kinds of map hash with GetHash and match with Compare.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/collection/ZanCollectionArray.h"
#include "foundation/collection/ZanCollectionList.h"
#include "foundation/collection/ZanCollectionMapHash.h"
#include "foundation/collection/ZanIteratorArray.h"
#include "foundation/collection/ZanIteratorList.h"
#include "foundation/string/ZanString.h"

#include "Paired.h"

namespace {

constexpr int kCount = 1000;

// kCount objects for the bags to hold.
std::vector<std::unique_ptr<CZanObject>>& Objects() {
  static std::vector<std::unique_ptr<CZanObject>> objects = [] {
    std::vector<std::unique_ptr<CZanObject>> made;
    for (int i = 0; i < kCount; ++i) {
      made.push_back(std::make_unique<CZanObject>());
    }
    return made;
  }();
  return objects;
}

struct ZanHash {
  size_t operator()(CZanObject* key) const { return key->GetHash(); }
};
struct ZanEqual {
  bool operator()(CZanObject* a, CZanObject* b) const { return a->Compare(b) == 0; }
};
using StdMap = std::unordered_map<CZanObject*, CZanObject*, ZanHash, ZanEqual>;

constexpr int kRepeats = 50;

template <class Work>
auto Repeated(Work work) {
  return bench::Repeated(kRepeats, work);
}

void BM_ArrayAppendOverVector(benchmark::State& state) {
  bench::RunPaired(
      state, "std::vector::push_back",
      Repeated([] {
        CZanCollectionArray array;
        for (auto& obj : Objects()) {
          array.Add(obj.get());
        }
        benchmark::DoNotOptimize(array.GetCount());
      }),
      Repeated([] {
        std::vector<CZanObject*> vector;
        for (auto& obj : Objects()) {
          vector.push_back(obj.get());
        }
        benchmark::DoNotOptimize(vector.data());
      }));
}
BENCHMARK(BM_ArrayAppendOverVector);

// The engine's array iterator, as the game walks an array, against a range-for over a standard
// vector of the same pointers: what a C++ programmer would write to visit every element.
void BM_ArrayIterateOverRangeFor(benchmark::State& state) {
  CZanCollectionArray array;
  std::vector<CZanObject*> vector;
  for (auto& obj : Objects()) {
    array.Add(obj.get());
    vector.push_back(obj.get());
  }
  bench::RunPaired(
      state, "range-for over std::vector",
      Repeated([&array] {
        CZanIteratorArray it(&array);
        while (it.HasNext()) {
          benchmark::DoNotOptimize(it.Next());
        }
      }),
      Repeated([&vector] {
        for (CZanObject* obj : vector) {
          benchmark::DoNotOptimize(obj);
        }
      }));
}
BENCHMARK(BM_ArrayIterateOverRangeFor);

void BM_ListInsertOverStdList(benchmark::State& state) {
  bench::RunPaired(
      state, "std::list::push_back",
      Repeated([] {
        CZanCollectionList list;
        for (auto& obj : Objects()) {
          list.AddTail(obj.get());
        }
        benchmark::DoNotOptimize(list.GetCount());
      }),
      Repeated([] {
        std::list<CZanObject*> list;
        for (auto& obj : Objects()) {
          list.push_back(obj.get());
        }
        benchmark::DoNotOptimize(list.size());
      }));
}
BENCHMARK(BM_ListInsertOverStdList);

void BM_ListIterateOverStdList(benchmark::State& state) {
  CZanCollectionList zanList;
  std::list<CZanObject*> stdList;
  for (auto& obj : Objects()) {
    zanList.AddTail(obj.get());
    stdList.push_back(obj.get());
  }
  bench::RunPaired(
      state, "range-for over std::list",
      Repeated([&zanList] {
        CZanIteratorList it(&zanList);
        while (it.HasNext()) {
          benchmark::DoNotOptimize(it.Next());
        }
      }),
      Repeated([&stdList] {
        for (CZanObject* obj : stdList) {
          benchmark::DoNotOptimize(obj);
        }
      }));
}
BENCHMARK(BM_ListIterateOverStdList);

// Map keys: engine names (whose sums of code points collide often, and whose Compare copies the
// other key's text) and plain numbered keys with distinct hashes and a cheap Compare, which show
// the containers' own cost.
class CNumberKey : public CZanObject {
public:
  explicit CNumberKey(uint32_t n) : m_n(n) {}
  uint32_t GetHash() override { return m_n; }
  int32_t Compare(CZanObject* other) override {
    const uint32_t them = static_cast<CNumberKey*>(other)->m_n;
    return m_n < them ? -1 : (m_n > them ? 1 : 0);
  }

private:
  uint32_t m_n;
};

struct NameKeys {
  static std::vector<std::unique_ptr<CZanObject>> Make() {
    std::vector<std::unique_ptr<CZanObject>> keys;
    for (int i = 0; i < kCount; ++i) {
      keys.push_back(std::make_unique<CZanString>(("name_" + std::to_string(i)).c_str()));
    }
    return keys;
  }
};

struct NumberKeys {
  static std::vector<std::unique_ptr<CZanObject>> Make() {
    std::vector<std::unique_ptr<CZanObject>> keys;
    for (int i = 0; i < kCount; ++i) {
      keys.push_back(std::make_unique<CNumberKey>(static_cast<uint32_t>(i) * 7919u));
    }
    return keys;
  }
};

template <class Keys>
void BM_MapInsertOverUnorderedMap(benchmark::State& state) {
  const auto keys = Keys::Make();
  bench::RunPaired(
      state, "std::unordered_map::emplace",
      Repeated([&keys] {
        CZanCollectionMapHash map;
        for (auto& key : keys) {
          map.Add(key.get(), key.get());
        }
        benchmark::DoNotOptimize(map.GetCount());
      }),
      Repeated([&keys] {
        StdMap map;
        for (auto& key : keys) {
          map.emplace(key.get(), key.get());
        }
        benchmark::DoNotOptimize(map.size());
      }));
}
BENCHMARK_TEMPLATE(BM_MapInsertOverUnorderedMap, NameKeys);
BENCHMARK_TEMPLATE(BM_MapInsertOverUnorderedMap, NumberKeys);

// Lookups with separate key objects equal to the stored ones, as name lookups are made.
template <class Keys>
void BM_MapFindOverUnorderedMap(benchmark::State& state) {
  const auto keys = Keys::Make();
  const auto sought = Keys::Make();
  CZanCollectionMapHash zanMap;
  StdMap stdMap;
  for (auto& key : keys) {
    zanMap.Add(key.get(), key.get());
    stdMap.emplace(key.get(), key.get());
  }
  bench::RunPaired(
      state, "std::unordered_map::find",
      Repeated([&] {
        for (auto& key : sought) {
          benchmark::DoNotOptimize(zanMap.Lookup(key.get()));
        }
      }),
      Repeated([&] {
        for (auto& key : sought) {
          benchmark::DoNotOptimize(stdMap.find(key.get()));
        }
      }));
}
BENCHMARK_TEMPLATE(BM_MapFindOverUnorderedMap, NameKeys);
BENCHMARK_TEMPLATE(BM_MapFindOverUnorderedMap, NumberKeys);

}  // namespace
