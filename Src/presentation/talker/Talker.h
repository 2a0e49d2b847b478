#pragma once

#include <cstdint>

#include "presentation/talker/BubbleMgrBase.h"

class CZanGui;
class SaveReader;
class SaveWriter;

// A line of talk: its text and two values nothing reads.
struct TalkLine {
  static constexpr size_t kTextSize = 516;
  // The save keeps this many bytes of the text.
  static constexpr size_t kSavedTextSize = 514;
  char sText[kTextSize] = {};
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
  void Clear();
};

// The play screen's talker: a character that would speak lines in bubbles at either side. The
// game sets up no speech, so what runs is its bookkeeping: two timers grow during play, the
// speech command finds nothing to start, and its fields go through the play save whole.
class CTalker {
public:
  static constexpr size_t kTableNameSize = 128;
  static constexpr size_t kTalkNameSize = 65;
  static constexpr size_t kBlockSize = 775;
  static constexpr size_t kSectionSize =
      kBlockSize + 2 * CBubbleMgrBase::kHeaderSize;  // with no bubble shapes

  CTalker() { Reset(); }

  // One play frame: the pose timer grows; the idle timer is 0 while speaking, else grows.
  void Update();
  // False, changing nothing, while speaking or with no speech set up.
  bool StartSpeech();
  bool IsSpeaking() const;
  // Brings a running speech's end to at most now + 100 ms; that time, or 0 when not speaking.
  uint32_t Hurry();
  void Reset();
  // The talker's sprites killed when present, the managers termed, then Reset.
  void Term();
  // The talk panel closed: its buttons removed, its sprites deleted, its record cleared.
  void ClosePanel();
  bool IsPanelOpen() const { return m_Panel.bOpen != 0; }
  bool IsShown() const { return m_bShown != 0; }

  // The section: null for a null pointer or when the bytes do not fit; a load that fails leaves
  // the talker reset.
  uint8_t* Save(uint8_t* ptr, uint8_t* end);
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  uint32_t GetPoseTimer() const { return m_nPoseTimer; }
  uint32_t GetIdleTimer() const { return m_nIdleTimer; }

private:
  // The panel record: nothing in the game opens the panel.
  struct Panel {
    CZanGui* pGui = nullptr;
    uint8_t bOpen = 0;
    int32_t aValues[5] = {};
  };

  void SaveBlock(SaveWriter& out) const;
  void LoadBlock(SaveReader& in);
  void KillSprites() const;
  // The talker's two sprites again; without their logic none is made.
  void RecreateSprites();
  void RemovePanelButtons();

  int32_t m_nPresent = 0;
  int32_t m_nSide = 0;
  int32_t m_nPose = 0;
  uint32_t m_nPoseTimer = 0;
  uint32_t m_nIdleTimer = 0;
  int32_t m_nSpare = 0;
  char m_sTableName[kTableNameSize] = {};
  uint8_t m_bSpeaking = 0;
  char m_sTalkName[kTalkNameSize] = {};
  uint32_t m_nSpeechStart = 0;
  uint32_t m_nSpeechEnd = 0;
  int32_t m_nSpeechPose = 0;
  int32_t m_nSpare2 = 0;
  uint8_t m_bShown = 0;
  uint8_t m_bStay = 0;
  uint32_t m_nShowAt = 0;
  uint32_t m_nHideAt = 0;
  TalkLine m_Line;
  CTalkerBubbleMgr m_FirstBubbles;
  CTalkerBubbleMgr m_SecondBubbles;
  Panel m_Panel;
};

extern CTalker g_Talker;
