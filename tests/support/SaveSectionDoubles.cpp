/*
 * Stands in for managers that save and load their own section of the game's save stream.
 * SaveSectionDoubles puts a double in each empty slot of the global g_SaveSectionLinks, where the
 * save code finds them, and puts the old table back at the end. Both kinds of double write their
 * whole state and replace it on a load only when the read succeeded.
 */
#include "SaveSectionDoubles.h"

#include <cstring>

#include "foundation/util/ZanByteOrder.h"
#include "gameplay/common/SaveCursor.h"

namespace {

// The Part sizes of the sections whose content is a fixed record; 0 for count-prefixed ones.
size_t FixedSize(SaveSection section) {
  switch (section) {
    case SaveSection::CheatMgr:
      return 4;
    case SaveSection::TipMgr:
      return 404;
    case SaveSection::AmbientMgr:
      return 136;
    case SaveSection::DoorMgr:
      return 28;
    default:
      return 0;
  }
}

}  // namespace

FixedSectionDouble::FixedSectionDouble(size_t size, uint8_t seed) : bytes(size) {
  for (size_t i = 0; i < size; ++i) {
    // The cast wraps at 256, so seed 250 gives 250 to 255 and then 0, 1 and so on.
    bytes[i] = static_cast<uint8_t>(seed + i);
  }
}

uint8_t* FixedSectionDouble::Save(uint8_t* ptr, uint8_t* end) {
  SaveWriter out(ptr, end);
  if (!bytes.empty()) {
    out.Bytes(bytes.data(), bytes.size());
  }
  return out.End();
}

const uint8_t* FixedSectionDouble::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  // Read into a copy first, so a stream that ends early leaves the present bytes as they were.
  std::vector<uint8_t> read(bytes.size());
  if (!read.empty()) {
    in.Bytes(read.data(), read.size());
  }
  if (in.Ok()) {
    bytes = std::move(read);
  }
  return in.End();
}

CountedSectionDouble::CountedSectionDouble(int32_t seed) {
  // The seed sets both length and content: seed 7 gives 3 + 2 = 5 values, 7000 to 7004.
  for (int32_t i = 0; i < 3 + seed % 5; ++i) {
    values.push_back(seed * 1000 + i);
  }
}

uint8_t* CountedSectionDouble::Save(uint8_t* ptr, uint8_t* end) {
  SaveWriter out(ptr, end);
  out.Int(static_cast<int32_t>(values.size()));
  for (const int32_t value : values) {
    out.Int(value);
  }
  return out.End();
}

const uint8_t* CountedSectionDouble::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  const int32_t count = in.Int();
  // Checked before the vector is sized by it, so a negative or huge count from the stream
  // allocates nothing.
  if (count < 0 || count > kMaxCount || !in.Holds(count, 4)) {
    return nullptr;
  }
  std::vector<int32_t> read(static_cast<size_t>(count));
  for (int32_t& value : read) {
    value = in.Int();
  }
  if (in.Ok()) {
    values = std::move(read);
  }
  return in.End();
}

SaveSectionDoubles::SaveSectionDoubles() : m_Previous(g_SaveSectionLinks) {
  for (size_t i = 0; i < kSaveSectionCount; ++i) {
    if (g_SaveSectionLinks[i] != nullptr) {
      // An empty place keeps the index in m_Doubles equal to the section's number, on which Fixed
      // and Counted rely.
      m_Doubles.emplace_back();
      continue;
    }
    const auto section = static_cast<SaveSection>(i);
    const size_t size = FixedSize(section);
    if (size > 0) {
      m_Doubles.push_back(std::make_unique<FixedSectionDouble>(size, static_cast<uint8_t>(17 * i)));
    } else {
      m_Doubles.push_back(std::make_unique<CountedSectionDouble>(static_cast<int32_t>(i)));
    }
    g_SaveSectionLinks[i] = m_Doubles.back().get();
  }
  if (FixedSectionDouble* cheat = Fixed(SaveSection::CheatMgr)) {
    cheat->bytes = {1, 0, 0, 0};
  }
}

// The body runs before the members are destroyed, so the table stops pointing at the doubles while
// they still exist.
SaveSectionDoubles::~SaveSectionDoubles() { g_SaveSectionLinks = m_Previous; }

FixedSectionDouble* SaveSectionDoubles::Fixed(SaveSection section) {
  return dynamic_cast<FixedSectionDouble*>(m_Doubles[static_cast<size_t>(section)].get());
}

CountedSectionDouble* SaveSectionDoubles::Counted(SaveSection section) {
  return dynamic_cast<CountedSectionDouble*>(m_Doubles[static_cast<size_t>(section)].get());
}

void SaveSectionDoubles::Scramble() {
  for (const auto& link : m_Doubles) {
    if (auto* fixed = dynamic_cast<FixedSectionDouble*>(link.get())) {
      // The size stays, because Load takes as many bytes as the double holds.
      std::memset(fixed->bytes.data(), 0xEE, fixed->bytes.size());
    } else if (auto* counted = dynamic_cast<CountedSectionDouble*>(link.get())) {
      counted->values.assign(1, -1);
    }
  }
}
