/*
 * Checks the saved game as one stream: sections between opening and closing tags, followed by a
 * fixed-size block of play fields at the very end. The tests build a game, save it, disturb the
 * running state or the bytes, load, and mostly save again, because comparing two streams covers
 * more than reading single values. Two promises run through them: a successful load gives the
 * saved game back, and a failed save or load changes neither the buffer nor the running game.
 * Modes, section links and music track are globals, so tests that alter them must mind later
 * saves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <ostream>
#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/save/PlaySaveFixture.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

// The parameter is the play mode: 0 for Delivery, 1 for Relax.
class PlaySaveModes : public PlaySaveTest, public testing::WithParamInterface<int32_t> {};

// The whole game saves, loads into another game's state and saves the same bytes again.
TEST_P(PlaySaveModes, ALoadedGameSavesTheSameBytes) {
  BuildGame(GetParam());
  const std::vector<uint8_t> saved = SaveGame();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(FirstDifference(SaveGame(), saved), "same") << "saved twice alike";
  const PlayStateFields fields = m_Fields;
  const int32_t held = g_PieceGrabber.GetHeldId();
  const int32_t colour = g_PieceColors.GetColour(0);
  // Guards against an empty comparison: with nothing held, the check after the load could pass
  // without anything having been restored.
  ASSERT_NE(held, 0);
  ASSERT_EQ(g_PieceBeltMgr.GetEntries().size(), 2u);
  ScrambleGame();
  // The track is written to the stream but not read back, so after the load it is still 1. It has
  // to be set to the saved 3 by hand before the bytes can match.
  g_MusicTrack = 1;
  LogCapture log;
  ASSERT_TRUE(LoadGame(saved)) << log.Text();
  g_ShipMgr.GetActiveShipInst()->Render();
  EXPECT_EQ(SaveGame().size(), saved.size());
  g_MusicTrack = 3;
  EXPECT_EQ(FirstDifference(SaveGame(), saved), "same");
  EXPECT_EQ(m_Fields, fields);
  EXPECT_EQ(g_PlaySubState, 2);
  EXPECT_EQ(g_CurrentLevel, 5);
  EXPECT_EQ(g_StartLevel, 3);
  EXPECT_EQ(g_TotalPlayTime, 99999u);
  EXPECT_EQ(g_dwGameTime, 100000u);
  EXPECT_STREQ(g_sGameGuid, "{1A2B3C4D-5E6F-7A8B-9C-AD-BE-CF-D0-E1-F2-3}");
  EXPECT_EQ(g_GameStartTime.dwHighDateTime, 0x01D9ABCDu);
  EXPECT_EQ(g_LevelTimeLeft, 65000u);
  EXPECT_EQ(g_bLevelDecided, 1);
  ASSERT_NE(g_ShipMgr.GetActiveShipInst(), nullptr);
  EXPECT_EQ(g_ShipMgr.GetActiveShipInst()->m_Pieces.size(), 2u);
  EXPECT_EQ(g_Player.GetScore(), 999999999);
  EXPECT_EQ(g_Player.GetTokens(), 120);
  EXPECT_EQ(g_GameStats.m_nRotations, 9);
  EXPECT_EQ(g_PieceGrabber.GetHeldId(), held);
  EXPECT_EQ(g_PieceBeltMgr.GetEntries().size(), 2u);
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), 1);
  EXPECT_EQ(g_PieceColors.GetColour(0), colour);
  EXPECT_EQ(m_Doubles.Counted(SaveSection::MonitorMgr)->nAfterLoads, 1);
}

// Which instance each piece and ship sprite follows, by sprite id; a live game has one sprite
// for each of its instances and no other.
std::map<int32_t, std::multiset<uint32_t>> GameSprites() {
  // Multisets, because two sprites following the same instance must show up as a difference; a
  // plain set would merge them.
  std::map<int32_t, std::multiset<uint32_t>> followed;
  CDynamicMgr* mgr = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = mgr->GetFirstSprite(); d != nullptr; d = mgr->GetNextSprite()) {
    const auto* sprite = static_cast<const CSprite*>(d);
    if ((sprite->m_nId == CShipInst::kSpriteId || sprite->m_nId == CPieceMgr::kSpriteId) &&
        sprite->m_pLogic != nullptr) {
      followed[sprite->m_nId].insert(sprite->m_pLogic->m_nUser);
    }
  }
  return followed;
}

std::multiset<uint32_t> ShipIds() {
  std::multiset<uint32_t> ids;
  // Looks at 21 ids from the base on, so a ship with a higher id would be missed and the
  // comparison with the sprites would fail.
  for (uint32_t id = CShipMgr::kFirstIdBase; id <= CShipMgr::kFirstIdBase + 20; ++id) {
    if (g_ShipMgr.FindShipInst(static_cast<int32_t>(id)) != nullptr) {
      ids.insert(id);
    }
  }
  return ids;
}

// A saved game loaded over a game in play (its own, which gives every id out again, and another
// one): afterwards only the loaded game's ships and pieces have sprites, one each, and a frame
// draws each ship from its own picture.
TEST_P(PlaySaveModes, ALoadOverAGameInPlayLeavesOnlyTheLoadedGamesSprites) {
  BuildGame(GetParam());
  const std::vector<uint8_t> saved = SaveGame();
  const std::map<int32_t, std::multiset<uint32_t>> before = GameSprites();
  ASSERT_EQ(before.at(CShipInst::kSpriteId), ShipIds());
  for (const bool sameGame : {true, false}) {
    // The second round first builds extra ships, so the load has instances to remove that the
    // saved game does not know. The assertion makes sure there really are more than before.
    if (!sameGame) {
      g_ShipMgr.FillCache(false, 0, 2);
      ASSERT_GT(g_ShipMgr.GetInstCount(),
                static_cast<int32_t>(before.at(CShipInst::kSpriteId).size()));
    }
    LogCapture log;
    ASSERT_TRUE(LoadGame(saved)) << log.Text();
    EXPECT_EQ(GameSprites(), before) << (sameGame ? "over itself" : "over another game");
    g_ZanKel.m_pDynamicMgr->Update(false);
    CDynamicMgr* mgr = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = mgr->GetFirstSprite(); d != nullptr; d = mgr->GetNextSprite()) {
      const auto* sprite = static_cast<const CSprite*>(d);
      if (sprite->m_nId == CShipInst::kSpriteId) {
        const auto id = static_cast<int32_t>(sprite->m_pLogic->m_nUser);
        const CShipInst* ship = g_ShipMgr.FindShipInst(id);
        ASSERT_NE(ship, nullptr) << "ship " << id;
        // A hidden ship still has its sprite, but with no image set, so counting sprites alone
        // would not tell whether it is drawn.
        EXPECT_EQ(sprite->m_pImageSet, ship->m_bHidden ? nullptr : ship->GetRenderSet())
            << "ship " << id << (ship->m_bHidden ? ", one built ahead, is not drawn" : "");
      }
    }
  }
}

TEST_P(PlaySaveModes, TheMusicTrackIsWrittenButNotReadBack) {
  BuildGame(GetParam());
  const std::vector<uint8_t> saved = SaveGame();
  // The play fields are the last bytes of the stream, so their offsets are counted back from its
  // end; the track lies at offset 148.
  EXPECT_EQ(ZanLoadLe32(saved.data() + saved.size() - PlaySaveBlock::kPlayFieldsSize + 148), 3u);
  g_MusicTrack = 1;
  ASSERT_TRUE(LoadGame(saved));
  EXPECT_EQ(g_MusicTrack, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlaySaveModes, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int32_t>& info) {
                           return std::string(info.param == 0 ? "Delivery" : "Relax");
                         });

TEST_F(PlaySaveTest, TheStreamLeavesTheRestOfTheBufferAlone) {
  BuildGame(0);
  const size_t size = SaveGame().size();
  std::vector<uint8_t> buffer(512512, 0xAB);
  ASSERT_EQ(g_PlaySaveBlock.Save(buffer.data(), buffer.data() + buffer.size(), m_Fields),
            buffer.data() + size);
  for (size_t i = size; i < buffer.size(); ++i) {
    ASSERT_EQ(buffer[i], 0xAB) << i;
  }
}

// The file's version byte follows the stream's last possible byte.
TEST_F(PlaySaveTest, AStreamEndsAtTheVersionByteAtTheLatest) {
  BuildGame(0);
  FixedSectionDouble person(0, 0);
  // Replaces one section with a double of adjustable length. With it empty, base is the size of
  // all the rest, so filling it with kStreamLimit - base bytes makes the stream end exactly at the
  // limit.
  BindSaveSection(SaveSection::Person, &person);
  const size_t base = SaveGame().size();
  person.bytes.assign(PlaySaveBlock::kStreamLimit - base, 7);
  std::vector<uint8_t> buffer(512512, 0xAB);
  EXPECT_EQ(g_PlaySaveBlock.Save(buffer.data(), buffer.data() + buffer.size(), m_Fields),
            buffer.data() + PlaySaveBlock::kStreamLimit);
  EXPECT_EQ(buffer[PlaySaveBlock::kStreamLimit], 0xAB);

  // One byte over the limit must fail the whole save before the buffer is touched.
  person.bytes.push_back(7);
  std::vector<uint8_t> untouched(512512, 0xCD);
  LogCapture log;
  EXPECT_EQ(g_PlaySaveBlock.Save(untouched.data(), untouched.data() + untouched.size(), m_Fields),
            nullptr);
  EXPECT_EQ(untouched, std::vector<uint8_t>(512512, 0xCD)) << "a failed save writes nothing";
  EXPECT_NE(log.Text().find("PlaySaveBlock::Save() - "), std::string::npos);
}

TEST_F(PlaySaveTest, AnUnboundSectionFailsSaveAndLoadNamingIt) {
  BuildGame(0);
  const std::vector<uint8_t> saved = SaveGame();
  // The links are global, so the real owner is kept and bound again at the end of the test.
  CSaveSectionLink* doors = g_SaveSectionLinks[static_cast<size_t>(SaveSection::DoorMgr)];
  BindSaveSection(SaveSection::DoorMgr, nullptr);
  LogCapture log;
  std::vector<uint8_t> buffer(512512, 0x11);
  EXPECT_EQ(g_PlaySaveBlock.Save(buffer.data(), buffer.data() + buffer.size(), m_Fields), nullptr);
  EXPECT_EQ(buffer, std::vector<uint8_t>(512512, 0x11)) << "the sections before it are not torn in";
  EXPECT_FALSE(LoadGame(saved));
  EXPECT_NE(log.Text().find("section g_DoorMgr has no owner"), std::string::npos);
  BindSaveSection(SaveSection::DoorMgr, doors);
}

TEST_F(PlaySaveTest, AGameOfTheOtherModeIsRefusedAfterEverySection) {
  BuildGame(0);
  const std::vector<uint8_t> saved = SaveGame();
  // Turns the running game into a Relax one while the stream still says Delivery. The snapshot
  // taken next is what must be found again after the refusal.
  g_PlayMode = 1;
  m_nMode = 1;
  const std::vector<uint8_t> relax = SaveGame();
  LogCapture log;
  EXPECT_FALSE(LoadGame(saved));
  EXPECT_NE(log.Text().find("CPlayState::Load() - Play Mode mismatch! buffer has 0 but we are "
                            "supposed to be 1!\n"),
            std::string::npos);
  EXPECT_EQ(log.Text().find("refused\n"), std::string::npos) << "every section was accepted";
  EXPECT_EQ(FirstDifference(SaveGame(), relax), "same") << "the running game is as it was";
}

TEST_F(PlaySaveTest, TheLevelResumedIsTheLevelParametersOne) {
  BuildGame(0);
  // Makes the global disagree with the level parameters' 5 when saving. It is then set to 1, so
  // the final 5 can be neither the saved 7 nor a leftover.
  g_CurrentLevel = 7;
  const std::vector<uint8_t> saved = SaveGame();
  g_CurrentLevel = 1;
  ASSERT_TRUE(LoadGame(saved));
  EXPECT_EQ(g_CurrentLevel, 5);
}

TEST_F(PlaySaveTest, TagPaddingIsNotRead) {
  BuildGame(0);
  std::vector<uint8_t> saved = SaveGame();
  for (const SectionSpan& span : FindSections(saved)) {
    // Both offsets lie in the tags behind the name and its terminator. Changes there are ignored,
    // whereas a changed name is refused, as the damage cases below show.
    saved[span.open + 200] = 0x5A;
    saved[span.close + 259] = 0x01;
  }
  EXPECT_TRUE(LoadGame(saved));
}

TEST_F(PlaySaveTest, AnUnterminatedGuidIsTerminated) {
  BuildGame(0);
  std::vector<uint8_t> saved = SaveGame();
  // Fills the GUID field with 64 letters and no terminating zero; the load must put one into the
  // last place instead of letting readers run on.
  std::memset(saved.data() + saved.size() - PlaySaveBlock::kPlayFieldsSize + 76, 'A', 64);
  ASSERT_TRUE(LoadGame(saved));
  EXPECT_EQ(std::strlen(g_sGameGuid), kGameGuidSize - 1);
}

// One way to damage a saved stream, given where its sections lie.
struct Damage {
  std::string label;
  // Changes the stream in place. The spans describe the undamaged stream, so they no longer fit
  // once a case has cut it.
  std::function<void(std::vector<uint8_t>&, const std::vector<SectionSpan>&)> apply;
};

// GoogleTest finds this by name and prints the label instead of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  ZanStoreLe32(bytes.data() + at, static_cast<uint32_t>(value));
}

// Offsets count from the start of the play fields at the stream's tail. The position depends on
// the current size, so it must be worked out before any cut.
size_t FieldAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return bytes.size() - PlaySaveBlock::kPlayFieldsSize + offset;
}

std::vector<Damage> Damages() {
  std::vector<Damage> list;
  for (size_t i = 0; i < kSaveSectionCount; ++i) {
    // Skips the leading "g_", so g_DoorMgr becomes DoorMgr in the labels.
    const std::string name = SaveSectionName(i) + 2;
    // The lambdas take i by value because they run long after this loop has ended.
    list.push_back({"cut at " + name + " start",
                    [i](auto& b, const auto& s) { b.resize(s[i].open); }});
    // Half of the content remains; for a section without content the cut falls right behind the
    // opening tag.
    list.push_back({"cut in " + name, [i](auto& b, const auto& s) {
                      b.resize(s[i].content + (s[i].close - s[i].content) / 2);
                    }});
    list.push_back({"cut in " + name + " closing tag",
                    [i](auto& b, const auto& s) { b.resize(s[i].close + 100); }});
    // Flips a single bit and keeps the length, so the tag comparison has to notice it, not a size
    // check.
    list.push_back({"flipped " + name + " tag",
                    [i](auto& b, const auto& s) { b[s[i].close + 3] ^= 0x20; }});
  }
  list.push_back({"cut in the header", [](auto& b, const auto&) { b.resize(5); }});
  list.push_back({"cut in the play fields", [](auto& b, const auto&) { b.resize(b.size() - 4); }});
  list.push_back({"tag without terminator", [](auto& b, const auto& s) {
                    std::memset(b.data() + s[3].open + 12, 'x', PlaySaveBlock::kTagSize - 12);
                  }});
  list.push_back({"longer tag name",
                  [](auto& b, const auto& s) { b[s[5].open + std::strlen("g_Person")] = 'X'; }});
  // Puts the largest int32_t, 2147483647, at the start of the section's content.
  list.push_back({"huge count", [](auto& b, const auto& s) {
                    PutInt(b, s[static_cast<size_t>(SaveSection::GoalMgr)].content, 0x7fffffff);
                  }});
  list.push_back({"level 0",
                  [](auto& b, const auto& s) { PutInt(b, s[0].content, 0); }});
  list.push_back({"level 1000",
                  [](auto& b, const auto& s) { PutInt(b, s[0].content, 1000); }});
  // 5, 99 and 0 are refused as sub states, while the 2 of a normal save loads. The two switch
  // fields below have refused values of their own.
  list.push_back({"sub state 5",
                  [](auto& b, const auto&) { PutInt(b, FieldAt(b, 152), 5); }});
  list.push_back({"sub state 99",
                  [](auto& b, const auto&) { PutInt(b, FieldAt(b, 152), 99); }});
  list.push_back({"sub state 0", [](auto& b, const auto&) { PutInt(b, FieldAt(b, 152), 0); }});
  list.push_back({"pending switch to 3",
                  [](auto& b, const auto&) { PutInt(b, FieldAt(b, 160), 3); }});
  list.push_back({"pending switch to 99",
                  [](auto& b, const auto&) { PutInt(b, FieldAt(b, 160), 99); }});
  list.push_back({"click switch to 14",
                  [](auto& b, const auto&) { PutInt(b, FieldAt(b, 176), 14); }});
  list.push_back({"click switch to 99",
                  [](auto& b, const auto&) { PutInt(b, FieldAt(b, 176), 99); }});
  list.push_back({"mode 2", [](auto& b, const auto&) { PutInt(b, FieldAt(b, 12), 2); }});
  return list;
}

class PlaySaveRefusal : public PlaySaveTest, public testing::WithParamInterface<Damage> {};

// A refused load leaves the running game, and so its save, byte for byte as it was.
TEST_P(PlaySaveRefusal, LeavesTheGameAsItWas) {
  BuildGame(0);
  const std::vector<uint8_t> saved = SaveGame();
  std::vector<uint8_t> damaged = saved;
  GetParam().apply(damaged, FindSections(saved));
  // The undamaged save carries track 3, so with 2 the running game's bytes differ from those being
  // loaded. The snapshot is taken after this change and must be met exactly.
  g_MusicTrack = 2;
  const PlayStateFields fields = m_Fields;
  const std::vector<uint8_t> before = SaveGame();
  LogCapture log;
  EXPECT_FALSE(LoadGame(damaged));
  EXPECT_NE(log.Text().find("the running game is put back"), std::string::npos);
  EXPECT_EQ(log.Text().find("could not be put back"), std::string::npos);
  EXPECT_EQ(m_Fields, fields);
  EXPECT_EQ(FirstDifference(SaveGame(), before), "same");
}

// GoogleTest accepts only letters, digits and underscores in these names, so the labels with their
// spaces go through ZanTestName.
INSTANTIATE_TEST_SUITE_P(Damaged, PlaySaveRefusal, testing::ValuesIn(Damages()),
                         [](const testing::TestParamInfo<Damage>& info) {
                           return ZanTestName(info.param.label);
                         });

}  // namespace
