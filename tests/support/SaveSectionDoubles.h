#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gameplay/save/SaveSections.h"

// A section of a fixed size whose bytes are its whole state; a Load takes exactly that many
// bytes or nothing.
class FixedSectionDouble : public CSaveSectionLink {
public:
  // Bytes seed, seed + 1, ... so no two doubles hold the same.
  FixedSectionDouble(size_t size, uint8_t seed);
  uint8_t* Save(uint8_t* ptr, uint8_t* end) override;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) override;
  void AfterLoad() override { ++nAfterLoads; }

  std::vector<uint8_t> bytes;
  int32_t nAfterLoads = 0;
};

// A count-prefixed section: an int count (0..kMaxCount), then that many ints.
class CountedSectionDouble : public CSaveSectionLink {
public:
  static constexpr int32_t kMaxCount = 4096;

  explicit CountedSectionDouble(int32_t seed);
  uint8_t* Save(uint8_t* ptr, uint8_t* end) override;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) override;
  void AfterLoad() override { ++nAfterLoads; }

  std::vector<int32_t> values;
  int32_t nAfterLoads = 0;
};

// Doubles bound to every section that has no owner yet, at the sizes the stream gives them
// (cheat flag 4 bytes, tips 404, ambient 136, doors 28; the
// others count-prefixed); the earlier links come back on destruction.
class SaveSectionDoubles {
public:
  SaveSectionDoubles();
  SaveSectionDoubles(const SaveSectionDoubles&) = delete;
  SaveSectionDoubles& operator=(const SaveSectionDoubles&) = delete;
  ~SaveSectionDoubles();

  // The double of a section (null when a manager owns it).
  FixedSectionDouble* Fixed(SaveSection section);
  CountedSectionDouble* Counted(SaveSection section);
  // Every double's state changed, as another game would have it.
  void Scramble();

private:
  SaveSectionLinks m_Previous;
  std::vector<std::unique_ptr<CSaveSectionLink>> m_Doubles;
};
