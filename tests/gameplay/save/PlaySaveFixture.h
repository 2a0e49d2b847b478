#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/save/PlaySaveBlock.h"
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
  return a.size() == b.size() ? "same" : "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// A game mid-level on the ship fixture: a docked ship with pieces, the cache, the doubles of the
// sections without an owner, and play globals and fields that differ from their defaults.
class PlaySaveTest : public ShipMgrTest {
protected:
  void TearDown() override {
    ResetPlayGlobals();
    ShipMgrTest::TearDown();
  }

  void BuildGame(int32_t mode) {
    Open(StandardShipTypes(2));
    ASSERT_EQ(g_ShipMgr.FillCache(false, 0, 3), 3);
    CShipInst* active = g_ShipMgr.TakeShipInst(-712, 364);
    g_ShipMgr.SetActiveShipInst(active);
    int32_t bonus = 0;
    ASSERT_TRUE(active->PlacePiece(g_PieceMgr.CreatePieceInst(kColourBlue, kShapeDouble, 0, 0),
                                   1, 1, &bonus));
    ASSERT_TRUE(active->PlacePiece(g_PieceMgr.CreatePieceInst(kColourRed, kShapeSingle, 0, 0),
                                   3, 1, &bonus));
    // A loaded ship's picture is composed again, so a game saved mid-level holds ships to draw.
    for (int32_t id = 30001; id <= 30004; ++id) {
      if (CShipInst* inst = g_ShipMgr.FindShipInst(id)) {
        inst->m_bCompositeDirty = true;
      }
    }
    m_nMode = mode;
    g_PlayMode = mode;
    g_CurrentLevel = 5;
    g_StartLevel = 3;
    g_RelaxShipsLeft = 4;
    g_LevelStartTime = 12345;
    g_LevelPlayTime = 777;
    g_TotalPlayTime = 99999;
    g_bCheatsUsed = 1;
    g_bLevelDecided = 1;
    g_bRetry = 1;
    g_bBackdropLoaded = 1;
    g_GameStartTime = {0x11223344, 0x01D9ABCD};
    std::strcpy(g_sGameGuid, "{1A2B3C4D-5E6F-7A8B-9C-AD-BE-CF-D0-E1-F2-3}");
    g_LevelTimeLeft = 65000;
    g_MusicTrack = 3;
    m_Fields.bDevMode = 1;
    m_Fields.bGameRunning = 1;
    m_Fields.bPrimaryClick = 1;
    m_Fields.bKeySeen = 1;
    m_Fields.subState = 2;
    m_Fields.subStateTime = 4321;
    m_Fields.pendingSubState = 10;
    m_Fields.pendingDueTime = 100500;
    m_Fields.delayedCommand = 40268;
    m_Fields.delayedCommandDueTime = 100700;
    m_Fields.spare = {1, 2, 3, 4, 5};
    m_Fields.goalMetShown = 1;
    m_Fields.tenSecondSignShown = 1;
    m_Fields.arrowsShown = 2;
  }

  // Another game's state in every manager, global and field.
  void ScrambleGame() {
    g_ShipMgr.Clear();
    g_PieceMgr.Clear();
    m_Doubles.Scramble();
    ResetPlayGlobals();
    g_PlayMode = m_nMode;
    g_dwGameTime = 5;
    m_Fields = PlayStateFields{};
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
    g_PlaySubState = 0;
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
  PlayStateFields m_Fields;
  int32_t m_nMode = 0;
};
