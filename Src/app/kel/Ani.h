#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/kel/AniCmd.h"
#include "foundation/string/ZanString.h"

class CSoundMgr;

// An animation program read from an ANI item: a header value the engine does not interpret,
// the item's own name and the commands.
class CAni : public CZanObject {
public:
  static constexpr size_t kHeaderSize = 32;
  static constexpr size_t kCommandSize = 20;

  ZAN_DECLARE_CLASS_NAME();
  CZanString* ToString(CZanString* out, bool clearFirst) override;
  uint32_t GetHash() override { return m_Name.GetHash(); }

  // Reads the item; false, leaving the animation empty, when its header, name or a command runs
  // past its end. Sound names are resolved in the sound manager now (none without one).
  bool Parse(const uint8_t* bytes, size_t size, CSoundMgr* soundMgr);
  void SetName(const char* name);
  int32_t GetCommandCount() const { return static_cast<int32_t>(m_Commands.size()); }
  CAniCmd* GetCommand(int32_t index) const;
  // Clears every command's entries that point at the sound.
  void ForgetSound(const CSound* sound);

  uint32_t m_dwHeader = 0;
  std::vector<std::unique_ptr<CAniCmd>> m_Commands;
  std::unique_ptr<char[]> m_pszFileName;
  CZanStringIgnoreCase m_Name;
  float m_fSpeed = 1.0f;
  int32_t m_nTotalDuration = 0;

private:
  void Clear();
  // The command at pos; null when it does not fit. pos moves past it and its sound text.
  std::unique_ptr<CAniCmd> ReadCommand(const uint8_t* bytes, size_t size, size_t& pos,
                                       CSoundMgr* soundMgr);
};
