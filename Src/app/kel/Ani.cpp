/*
 * Turns the bytes of an ANI item into a list of commands. Parse checks the header, copies the
 * name, then calls ReadCommand once per command with a shared position that moves through the
 * bytes. Numbers are little-endian and put together byte by byte, so alignment does not matter. A
 * command that does not fit empties the animation again.
 */
#include "app/kel/Ani.h"

#include <algorithm>
#include <cstring>

#include "app/kel/KelFindByName.h"

ZAN_DEFINE_CLASS_NAME(CAni, "CAni")

namespace {

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The 16-bit cast brings back the sign: bytes FF FF read as 65535 and become -1.
int32_t ReadSigned16(const uint8_t* p) { return static_cast<int16_t>(Read16(p)); }

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

CZanString* CAni::ToString(CZanString* out, bool clearFirst) {
  return m_Name.ToString(out, clearFirst);
}

void CAni::SetName(const char* name) { KelSetNameKey(&m_Name, name); }

CAniCmd* CAni::GetCommand(int32_t index) const {
  return index >= 0 && index < GetCommandCount() ? m_Commands[static_cast<size_t>(index)].get()
                                                 : nullptr;
}

void CAni::ForgetSound(const CSound* sound) {
  // Entries become null instead of being erased, so the list keeps its length and the odds of the
  // other sounds stay the same.
  for (const auto& cmd : m_Commands) {
    std::replace(cmd->m_Sounds.begin(), cmd->m_Sounds.end(), const_cast<CSound*>(sound),
                 static_cast<CSound*>(nullptr));
  }
}

void CAni::Clear() {
  m_Commands.clear();
  m_pszFileName.reset();
  m_nTotalDuration = 0;
}

std::unique_ptr<CAniCmd> CAni::ReadCommand(const uint8_t* bytes, size_t size, size_t& pos,
                                           CSoundMgr* soundMgr) {
  // pos never passes size, so the subtraction cannot wrap.
  if (size - pos < kCommandSize) {
    return nullptr;
  }
  const uint8_t* p = bytes + pos;
  auto cmd = std::make_unique<CAniCmd>();
  cmd->m_wFlags = Read16(p);
  cmd->m_nFrameOp = ReadSigned16(p + 2);
  cmd->m_nFlowOp = ReadSigned16(p + 4);
  cmd->m_nPositionMode = ReadSigned16(p + 6);
  cmd->m_nParam = ReadSigned16(p + 8);
  cmd->m_nWait = ReadSigned16(p + 10);
  cmd->m_nReturn = ReadSigned16(p + 12);
  cmd->m_nX = ReadSigned16(p + 14);
  cmd->m_nY = ReadSigned16(p + 16);
  cmd->m_wExtra = Read16(p + 18);
  pos += kCommandSize;
  if ((cmd->m_wFlags & CAniCmd::kHasSounds) != 0) {
    const auto* text = reinterpret_cast<const char*>(bytes + pos);
    // The search ends with the item's bytes, so text without a terminator fails instead of being
    // read past the end.
    const void* nul = std::memchr(text, 0, size - pos);
    if (nul == nullptr) {
      return nullptr;
    }
    const size_t length = static_cast<size_t>(static_cast<const char*>(nul) - text);
    if (soundMgr != nullptr) {
      cmd->SetSounds(text, length, soundMgr);
    }
    pos += length + 1;
  }
  return cmd;
}

bool CAni::Parse(const uint8_t* bytes, size_t size, CSoundMgr* soundMgr) {
  Clear();
  m_fSpeed = 1.0f;
  m_Name.Clear();
  if (bytes == nullptr || size < kHeaderSize) {
    return false;
  }
  m_dwHeader = Read32(bytes + 8);
  const auto count = static_cast<int32_t>(Read32(bytes + 12));
  const uint32_t nameLength = Read32(bytes + 16);
  if (nameLength > size - kHeaderSize) {
    return false;
  }
  if (nameLength != 0) {
    // make_unique zero-fills the buffer, so the copied name is terminated even when the item's own
    // bytes are not.
    m_pszFileName = std::make_unique<char[]>(size_t{nameLength} + 2);
    std::memcpy(m_pszFileName.get(), bytes + kHeaderSize, nameLength);
    SetName(m_pszFileName.get());
  }
  size_t pos = kHeaderSize + nameLength;
  int64_t total = 0;
  // A count of 0 or less gives an animation without commands and still succeeds.
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<CAniCmd> cmd = ReadCommand(bytes, size, pos, soundMgr);
    if (cmd == nullptr) {
      Clear();
      return false;
    }
    // The sum saturates, so the cast after the loop cannot overflow.
    total = std::min<int64_t>(total + cmd->Duration(), INT32_MAX);
    m_Commands.push_back(std::move(cmd));
  }
  m_nTotalDuration = static_cast<int32_t>(total);
  return true;
}
