/*
 * Writes a whole running game as one stream and reads it back, all or nothing. The stream holds
 * two clock values, then each section between two copies of its name, then the play fields.
 * Reading changes the live game as it goes, so Load first writes the running game into m_Scratch
 * and reads that snapshot back if the saved game is refused. Save builds its stream in the same
 * buffer.
 */
#include "gameplay/save/PlaySaveBlock.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/save/PlayFields.h"
#include "gameplay/save/SaveSections.h"

PlaySaveBlock g_PlaySaveBlock;

namespace {

constexpr int32_t kMaxLevel = 999;

// Where the stream must end at the latest.
template <class Byte>
Byte* Limit(Byte* ptr, Byte* end) {
  // Null or reversed bounds give an empty range, which Save refuses.
  if (ptr == nullptr || end < ptr) {
    return ptr;
  }
  return ptr + std::min<size_t>(static_cast<size_t>(end - ptr), PlaySaveBlock::kStreamLimit);
}

void WriteTag(SaveWriter& out, const char* name) {
  uint8_t tag[PlaySaveBlock::kTagSize] = {};
  // The name must be shorter than the tag, as ReadTag needs a 0 after it. The rest of the tag
  // stays zero.
  std::memcpy(tag, name, std::strlen(name));
  out.Bytes(tag, sizeof(tag));
}

// The name and its terminator must lie within the tag; what follows is not read.
bool ReadTag(SaveReader& in, const char* name) {
  uint8_t tag[PlaySaveBlock::kTagSize] = {};
  in.Bytes(tag, sizeof(tag));
  const void* terminator = std::memchr(tag, 0, sizeof(tag));
  const size_t length = std::strlen(name);
  // The length is compared as well as the text, so a tag that merely begins with the expected name
  // does not match.
  return in.Ok() && terminator != nullptr &&
         static_cast<const uint8_t*>(terminator) - tag == static_cast<ptrdiff_t>(length) &&
         std::memcmp(tag, name, length) == 0;
}

uint8_t* WriteBlock(uint8_t* ptr, uint8_t* end, const PlayStateFields& fields) {
  SaveWriter out(ptr, end);
  out.Int(static_cast<int32_t>(g_dwGameTime));
  out.Int(static_cast<int32_t>(g_TotalPlayTime));
  for (size_t i = 0; i < kSaveSectionCount && out.End() != nullptr; ++i) {
    const char* name = SaveSectionName(i);
    CSaveSectionLink* link = g_SaveSectionLinks[i];
    if (link == nullptr) {
      g_Log.PrintfAndKeep("PlaySaveBlock - section %s has no owner\n", name);
      return nullptr;
    }
    WriteTag(out, name);
    out.Run([link](uint8_t* at, uint8_t* stop) { return link->Save(at, stop); });
    // The closing tag catches a section whose Load stops at a different place from where its Save
    // did: the reader would then not find the name here.
    WriteTag(out, name);
    if (out.End() == nullptr) {
      g_Log.PrintfAndKeep("PlaySaveBlock::Save() - section %s failed or does not fit\n", name);
      return nullptr;
    }
  }
  WritePlayFields(out, fields);
  if (out.End() == nullptr) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Save() - the header or the play fields do not fit\n");
  }
  return out.End();
}

// The level parameters' level, the first int of their section, is the level played on. The
// running game's own snapshot keeps the level it had.
bool TakeLevel(const uint8_t* content, const uint8_t* contentEnd, bool trusted) {
  if (trusted) {
    return true;
  }
  if (contentEnd - content < 4) {
    return false;
  }
  const auto level = static_cast<int32_t>(ZanLoadLe32(content));
  if (level < 1 || level > kMaxLevel) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Load() - the saved level %d is not one of 1..%d\n", level,
                        kMaxLevel);
    return false;
  }
  // Set as soon as the level section is read, so sections after it load with the new level in
  // place.
  g_CurrentLevel = level;
  return true;
}

bool ReadSection(SaveReader& in, size_t index, bool trusted) {
  const char* name = SaveSectionName(index);
  CSaveSectionLink* link = g_SaveSectionLinks[index];
  if (link == nullptr) {
    g_Log.PrintfAndKeep("PlaySaveBlock - section %s has no owner\n", name);
    return false;
  }
  const uint8_t* content = nullptr;
  const uint8_t* contentEnd = nullptr;
  bool ok = ReadTag(in, name);
  if (ok) {
    // The section's bounds are kept from inside the call because TakeLevel later reads the level
    // from the section's first bytes.
    in.Run([&](const uint8_t* at, const uint8_t* stop) {
      content = at;
      contentEnd = link->Load(at, stop);
      return contentEnd;
    });
    ok = in.Ok() && ReadTag(in, name);
  }
  if (ok && index == static_cast<size_t>(SaveSection::LevelMgr)) {
    ok = TakeLevel(content, contentEnd, trusted);
  }
  if (!ok) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Load() - section %s refused\n", name);
  }
  return ok;
}

// trusted: the block is the running game's own snapshot, put back as it was.
const uint8_t* ReadBlock(const uint8_t* ptr, const uint8_t* end, PlayStateFields* fields,
                         bool trusted) {
  SaveReader in(ptr, end);
  const auto gameTime = static_cast<uint32_t>(in.Int());
  const auto totalPlayTime = static_cast<uint32_t>(in.Int());
  if (!in.Ok()) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Load() - no room for the header\n");
    return nullptr;
  }
  // These globals change before any section is checked; after a refusal it is the snapshot, read
  // the same way, that puts them back.
  g_TotalPlayTime = totalPlayTime;
  g_dwGameTime = gameTime;
  for (size_t i = 0; i < kSaveSectionCount; ++i) {
    if (!ReadSection(in, i, trusted)) {
      return nullptr;
    }
  }
  const int32_t level = g_CurrentLevel;
  if (!ReadPlayFields(in, fields, trusted)) {
    return nullptr;
  }
  // Runs once all sections and play fields are in, so a section can rely on the others being
  // loaded. A missing link has already been refused by ReadSection.
  for (CSaveSectionLink* link : g_SaveSectionLinks) {
    link->AfterLoad();
  }
  if (!trusted) {
    // ReadPlayFields also writes g_CurrentLevel, and the section's level wins: 7 in the level
    // section and 6 in the play fields end as 7.
    g_CurrentLevel = level;
  }
  return in.End();
}

}  // namespace

uint8_t* PlaySaveBlock::Save(uint8_t* ptr, uint8_t* end, const PlayStateFields& fields) {
  uint8_t* limit = Limit(ptr, end);
  if (ptr == nullptr || limit == ptr) {
    return nullptr;
  }
  const auto room = static_cast<size_t>(limit - ptr);
  // The stream is built in m_Scratch and copied only when complete, so a failed save leaves the
  // caller's buffer as it was.
  uint8_t* written = WriteBlock(m_Scratch.data(), m_Scratch.data() + room, fields);
  if (written == nullptr) {
    return nullptr;
  }
  const auto size = static_cast<size_t>(written - m_Scratch.data());
  std::memcpy(ptr, m_Scratch.data(), size);
  return ptr + size;
}

const uint8_t* PlaySaveBlock::Load(const uint8_t* ptr, const uint8_t* end,
                                   PlayStateFields* fields) {
  if (fields == nullptr) {
    return nullptr;
  }
  // Without a snapshot there would be no way back, so a failure here ends the load before anything
  // is read.
  uint8_t* kept = WriteBlock(m_Scratch.data(), m_Scratch.data() + m_Scratch.size(), *fields);
  if (kept == nullptr) {
    g_Log.PrintfAndKeep(
        "PlaySaveBlock::Load() - the running game cannot be kept, so nothing was read\n");
    return nullptr;
  }
  PlayStateFields loaded = *fields;
  // The snapshot must stay intact until this is over, so nothing called from here may use Save on
  // this object, which writes to the same buffer.
  if (const uint8_t* read = ReadBlock(ptr, Limit(ptr, end), &loaded, false)) {
    *fields = loaded;
    return read;
  }
  g_Log.PrintfAndKeep(
      "PlaySaveBlock::Load() - the saved game was refused; the running game is put back\n");
  PlayStateFields restored = *fields;
  // The read sets the globals and sections again; the restored fields are dropped because the
  // caller's were never changed. The answer is null even when this succeeds, as the saved game was
  // still refused.
  if (ReadBlock(m_Scratch.data(), kept, &restored, true) == nullptr) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Load() - the running game could not be put back\n");
  }
  return nullptr;
}
