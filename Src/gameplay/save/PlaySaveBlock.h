#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gameplay/save/PlayStateFields.h"

// The saved game in play: a header (game clock, play time), the 24 sections of the managers in
// their fixed order, each between two 260-byte tags holding its name, then the play fields (the
// play globals and the play state's own, 228 bytes). Every value is a little-endian 32-bit int.
//
// The stream may not reach the saved-game file's version byte, kStreamLimit bytes in: every
// Save and Load stops there. A Save is built in a scratch block and copied out only when whole,
// so a failed one leaves the buffer as it was. A Load first keeps the running game in the scratch
// block and puts it back when the saved one is refused, so a refused load changes nothing.
class PlaySaveBlock {
public:
  static constexpr size_t kTagSize = 260;
  static constexpr size_t kHeaderSize = 8;
  static constexpr size_t kPlayFieldsSize = 228;
  static constexpr size_t kStreamLimit = 512417;

  PlaySaveBlock() : m_Scratch(kStreamLimit) {}

  // The end of the block written at ptr, or null (logged, naming the section) with ptr..end
  // untouched.
  uint8_t* Save(uint8_t* ptr, uint8_t* end, const PlayStateFields& fields);
  // Reads the block at ptr into the managers, the play globals and fields; the end of what was
  // read, or null (logged, naming the section) with the game, fields included, as it was.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end, PlayStateFields* fields);

private:
  std::vector<uint8_t> m_Scratch;
};

extern PlaySaveBlock g_PlaySaveBlock;
