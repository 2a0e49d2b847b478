#pragma once

#include <algorithm>
#include <vector>

// The live objects of one kind, for the few passes that must reach every one of them: deleting
// an image or set has to reach every manager whose visuals may still point at it. Main thread
// only, like all of the library.
template <class T>
class KelLiveList {
public:
  static const std::vector<T*>& All() { return Items(); }
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) {
    auto& items = Items();
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
  }

private:
  // Never destroyed: a root that is a static object frees its managers after other statics
  // have gone.
  static std::vector<T*>& Items() {
    static auto* const s_pItems = new std::vector<T*>();
    return *s_pItems;
  }
};
