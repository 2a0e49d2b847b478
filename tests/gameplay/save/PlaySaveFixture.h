#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/save/PlaySaveBlock.h"
#include "support/PlaySaveGame.h"
#include "support/SaveSectionDoubles.h"

// Where a section lies in a saved stream: its opening tag, its content and its closing tag.
struct SectionSpan {
  size_t open;
  size_t content;
  size_t close;
};

// The sections of a stream, found by their tags in order.
inline std::vector<SectionSpan> FindSections(const std::vector<uint8_t>& bytes) {
  std::vector<SectionSpan> spans;
  size_t at = PlaySaveBlock::kHeaderSize;
  for (size_t i = 0; i < kSaveSectionCount; ++i) {
    std::vector<uint8_t> tag(PlaySaveBlock::kTagSize);
    const char* name = SaveSectionName(i);
    std::memcpy(tag.data(), name, std::strlen(name));
    const size_t content = at + tag.size();
    size_t close = content;
    while (close + tag.size() <= bytes.size() &&
           std::memcmp(bytes.data() + close, tag.data(), tag.size()) != 0) {
      ++close;
    }
    spans.push_back({at, content, close});
    at = close + tag.size();
  }
  return spans;
}

// The first offset at which two streams differ ("same" when they do not), as a failure shows it.
inline std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) {
      return "byte " + std::to_string(i) + " of " + std::to_string(a.size());
    }
  }
  return a.size() == b.size()
             ? "same"
             : "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// A game mid-level on the ship fixture: a docked ship with pieces, the cache, the doubles of the
// sections without an owner, and play globals and fields that differ from their defaults.
class PlaySaveTest : public ShipMgrTest {
protected:
  void TearDown() override {
    ClearHands();
    ResetPlayGlobals();
    g_LevelMgr = CLevelMgr{};
    g_FeatureMgr.SetProgressLevel(0);
    g_Player.Clear();
    g_GameStats.Clear();
    g_LevelStats.Clear();
    ShipMgrTest::TearDown();
  }

  void BuildGame(int32_t mode) {
    Open(StandardShipTypes(2));
    BuildMidLevelShips();
    ASSERT_NE(g_ShipMgr.GetActiveShipInst(), nullptr);
    ASSERT_EQ(g_ShipMgr.GetActiveShipInst()->m_Pieces.size(), 2u);
    SetMidLevelPlayState(&m_Fields);
    m_nMode = mode;
    g_PlayMode = mode;
  }

  // Another game's state in every manager, global and field.
  void ScrambleGame() {
    ClearHands();
    g_ShipMgr.Clear();
    g_PieceMgr.Clear();
    g_LevelMgr = CLevelMgr{};
    g_Player.Clear();
    g_GameStats.Clear();
    g_LevelStats.Clear();
    m_Doubles.Scramble();
    ResetPlayGlobals();
    g_PlayMode = m_nMode;
    g_dwGameTime = 5;
    m_Fields = PlayStateFields{};
  }

  // The grabber, the belt and the level colours as play termination leaves them.
  static void ClearHands() {
    g_PieceGrabber.Reset();
    g_PieceBeltMgr.Reset();
    g_PieceColors.Clear();
  }

  static void ResetPlayGlobals() {
    g_CurrentLevel = 1;
    g_StartLevel = 1;
    g_RelaxShipsLeft = 0;
    g_LevelStartTime = 0;
    g_LevelPlayTime = 0;
    g_TotalPlayTime = 0;
    g_bCheatsUsed = 0;
    g_bGameOver = 0;
    g_bLevelDecided = 0;
    g_bLevelFailed = 0;
    g_bRetry = 0;
    g_bBackdropLoaded = 0;
    g_GameStartTime = {};
    std::memset(g_sGameGuid, 0, kGameGuidSize);
    g_LevelTimeLeft = 0;
    g_MusicTrack = 0;
    g_PlayMode = 0;
    g_PlayFields = PlayStateFields{};
  }

  // The stream as a save writes it into a fresh buffer.
  std::vector<uint8_t> SaveGame() {
    std::vector<uint8_t> buffer(PlaySaveBlock::kStreamLimit);
    uint8_t* end = g_PlaySaveBlock.Save(buffer.data(), buffer.data() + buffer.size(), m_Fields);
    EXPECT_NE(end, nullptr);
    buffer.resize(end != nullptr ? static_cast<size_t>(end - buffer.data()) : 0);
    return buffer;
  }

  // Loads exactly the bytes given, from a buffer of their size, so a read past them is caught.
  bool LoadGame(const std::vector<uint8_t>& bytes) {
    const std::vector<uint8_t> copy(bytes);
    const uint8_t* end = g_PlaySaveBlock.Load(copy.data(), copy.data() + copy.size(), &m_Fields);
    return end != nullptr && end == copy.data() + copy.size();
  }

  SaveSectionDoubles m_Doubles;
  // The one record, so gameplay sees what a load puts there.
  PlayStateFields& m_Fields = g_PlayFields;
  int32_t m_nMode = 0;
};
