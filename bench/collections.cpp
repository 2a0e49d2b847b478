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

void ZanArrayAppend(benchmark::State& state) {
  for (auto _ : state) {
    CZanCollectionArray array;
    for (auto& obj : Objects()) {
      array.Add(obj.get());
    }
    benchmark::DoNotOptimize(array.GetCount());
  }
}
BENCHMARK(ZanArrayAppend);

void StdVectorAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<CZanObject*> vector;
    for (auto& obj : Objects()) {
      vector.push_back(obj.get());
    }
    benchmark::DoNotOptimize(vector.data());
  }
}
BENCHMARK(StdVectorAppend);

void ZanArrayIterate(benchmark::State& state) {
  CZanCollectionArray array;
  for (auto& obj : Objects()) {
    array.Add(obj.get());
  }
  for (auto _ : state) {
    CZanIteratorArray it(&array);
    while (it.HasNext()) {
      benchmark::DoNotOptimize(it.Next());
    }
  }
}
BENCHMARK(ZanArrayIterate);

void StdVectorIterate(benchmark::State& state) {
  std::vector<CZanObject*> vector;
  for (auto& obj : Objects()) {
    vector.push_back(obj.get());
  }
  for (auto _ : state) {
    for (CZanObject* obj : vector) {
      benchmark::DoNotOptimize(obj);
    }
  }
}
BENCHMARK(StdVectorIterate);

void ZanListInsert(benchmark::State& state) {
  for (auto _ : state) {
    CZanCollectionList list;
    for (auto& obj : Objects()) {
      list.AddTail(obj.get());
    }
    benchmark::DoNotOptimize(list.GetCount());
  }
}
BENCHMARK(ZanListInsert);

void StdListInsert(benchmark::State& state) {
  for (auto _ : state) {
    std::list<CZanObject*> list;
    for (auto& obj : Objects()) {
      list.push_back(obj.get());
    }
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(StdListInsert);

void ZanListIterate(benchmark::State& state) {
  CZanCollectionList list;
  for (auto& obj : Objects()) {
    list.AddTail(obj.get());
  }
  for (auto _ : state) {
    CZanIteratorList it(&list);
    while (it.HasNext()) {
      benchmark::DoNotOptimize(it.Next());
    }
  }
}
BENCHMARK(ZanListIterate);

void StdListIterate(benchmark::State& state) {
  std::list<CZanObject*> list;
  for (auto& obj : Objects()) {
    list.push_back(obj.get());
  }
  for (auto _ : state) {
    for (CZanObject* obj : list) {
      benchmark::DoNotOptimize(obj);
    }
  }
}
BENCHMARK(StdListIterate);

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
void ZanMapInsert(benchmark::State& state) {
  const auto keys = Keys::Make();
  for (auto _ : state) {
    CZanCollectionMapHash map;
    for (auto& key : keys) {
      map.Add(key.get(), key.get());
    }
    benchmark::DoNotOptimize(map.GetCount());
  }
}
BENCHMARK_TEMPLATE(ZanMapInsert, NameKeys);
BENCHMARK_TEMPLATE(ZanMapInsert, NumberKeys);

template <class Keys>
void StdMapInsert(benchmark::State& state) {
  const auto keys = Keys::Make();
  for (auto _ : state) {
    StdMap map;
    for (auto& key : keys) {
      map.emplace(key.get(), key.get());
    }
    benchmark::DoNotOptimize(map.size());
  }
}
BENCHMARK_TEMPLATE(StdMapInsert, NameKeys);
BENCHMARK_TEMPLATE(StdMapInsert, NumberKeys);

// Lookups with separate key objects equal to the stored ones, as name lookups are made.
template <class Keys>
void ZanMapFind(benchmark::State& state) {
  const auto keys = Keys::Make();
  const auto sought = Keys::Make();
  CZanCollectionMapHash map;
  for (auto& key : keys) {
    map.Add(key.get(), key.get());
  }
  for (auto _ : state) {
    for (auto& key : sought) {
      benchmark::DoNotOptimize(map.Lookup(key.get()));
    }
  }
}
BENCHMARK_TEMPLATE(ZanMapFind, NameKeys);
BENCHMARK_TEMPLATE(ZanMapFind, NumberKeys);

template <class Keys>
void StdMapFind(benchmark::State& state) {
  const auto keys = Keys::Make();
  const auto sought = Keys::Make();
  StdMap map;
  for (auto& key : keys) {
    map.emplace(key.get(), key.get());
  }
  for (auto _ : state) {
    for (auto& key : sought) {
      benchmark::DoNotOptimize(map.find(key.get()));
    }
  }
}
BENCHMARK_TEMPLATE(StdMapFind, NameKeys);
BENCHMARK_TEMPLATE(StdMapFind, NumberKeys);

}  // namespace
