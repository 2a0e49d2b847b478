#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pointers filed under a 64-bit hash in one flat open-addressed table: a lookup touches one run
// of adjacent slots, which matters for folders of thousands of frames. Several pointers may share
// a hash; the caller tells them apart.
template <class T>
class CZanRezNameIndex {
public:
  void Insert(uint64_t hash, T* value) {
    if ((m_nCount + 1) * 2 > m_Slots.size()) {
      Grow();
    }
    Place(hash, value);
    ++m_nCount;
  }

  void Erase(uint64_t hash, T* value) {
    if (m_Slots.empty()) {
      return;
    }
    for (size_t i = Home(hash); m_Slots[i].pValue != nullptr; i = Next(i)) {
      if (m_Slots[i].pValue == value) {
        Vacate(i);
        --m_nCount;
        return;
      }
    }
  }

  // Calls visit(value) for every pointer filed under the hash.
  template <class Visit>
  void ForEach(uint64_t hash, Visit visit) const {
    if (m_Slots.empty()) {
      return;
    }
    for (size_t i = Home(hash); m_Slots[i].pValue != nullptr; i = Next(i)) {
      if (m_Slots[i].nHash == hash) {
        visit(m_Slots[i].pValue);
      }
    }
  }

private:
  struct Slot {
    uint64_t nHash = 0;
    T* pValue = nullptr;
  };

  size_t Home(uint64_t hash) const { return static_cast<size_t>(hash) & (m_Slots.size() - 1); }
  size_t Next(size_t i) const { return (i + 1) & (m_Slots.size() - 1); }

  void Place(uint64_t hash, T* value) {
    size_t i = Home(hash);
    while (m_Slots[i].pValue != nullptr) {
      i = Next(i);
    }
    m_Slots[i] = {hash, value};
  }

  void Grow() {
    std::vector<Slot> old(m_Slots.empty() ? 32 : m_Slots.size() * 2);
    old.swap(m_Slots);
    for (const Slot& slot : old) {
      if (slot.pValue != nullptr) {
        Place(slot.nHash, slot.pValue);
      }
    }
  }

  // Empties slot i and pulls back later slots of the run that could sit there, so every run
  // stays unbroken from each entry's home slot.
  void Vacate(size_t i) {
    for (size_t j = Next(i); m_Slots[j].pValue != nullptr; j = Next(j)) {
      const size_t home = Home(m_Slots[j].nHash);
      const bool staysPut = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (!staysPut) {
        m_Slots[i] = m_Slots[j];
        i = j;
      }
    }
    m_Slots[i] = Slot{};
  }

  std::vector<Slot> m_Slots;
  size_t m_nCount = 0;
};
