/*
 * Builds animation items in memory, parses them and runs them on a real sprite to pin down the
 * format and the behaviour of each command. Bytes from the item writer go through CAni::Parse,
 * which resolves sound names in the root's table, then SetAni hands the result to the sprite's
 * program and each Step advances it. Time, frame length and sound settings are globals that the
 * tests set by hand. The last group loads animations through the manager, and checks naming,
 * removal and what happens to commands whose sounds are gone.
 */
#include <ostream>
#include <string>
#include <vector>

#include "app/kel/Ani.h"
#include "app/kel/AniMgr.h"
#include "app/kel/KelNameMap.h"
#include "app/kel/KelSoundFixture.h"
#include "app/kel/Sprite.h"
#include "contentwriters/AniWriter.h"
#include "support/TestNames.h"

namespace {

using ZanAni::Cmd;
using ZanAni::MakeAni;

// Fields that a test does not name keep the writer's defaults, so a case spells out only what
// matters to it.
std::vector<uint8_t> Item(std::vector<Cmd> cmds, std::string name = "TEST") {
  ZanAni::Item item;
  item.name = std::move(name);
  item.cmds = std::move(cmds);
  return MakeAni(item);
}

// The sprite needs a registered function. This one does nothing, which leaves the animation to
// move only when a test calls Step.
int Idle(CDynamic*) { return 0; }

}  // namespace

// A root with sounds A, B, C and AA, and a sprite over a set of frames 1 to 4 at (20, 30).
class KelAniTest : public KelSoundTest {
protected:
  void SetUp() override {
    KelSoundTest::SetUp();
    Open({{"S/A.WAV", ShortWav(22050)},
          {"S/B.WAV", ShortWav(22050)},
          {"S/C.WAV", ShortWav(22050)},
          {"S/AA.WAV", ShortWav(22050)}});
    // The sounds have to be in the table before any item is parsed, since Parse looks the names up
    // there and stores the pointers.
    ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 4);
    for (int32_t i = 1; i <= 4; ++i) {
      ASSERT_NE(Images()->AddEmptyImage(2, 2, "FOUR", i, 0), nullptr);
    }
    m_pSprite = Dynamics()->CreateSprite(1, 20, 30, 0, Register(&Idle, "Idle"));
    ASSERT_NE(m_pSprite, nullptr);
    m_pSprite->SetImageSet(Images()->FindImageSet("FOUR"), 1);
    // Each Step takes 40 ms off a wait given in milliseconds. A wait of 100 therefore goes 100,
    // 60, 20, and the fourth Step runs the next command.
    g_KelFrameDelta = 40;
    KelAniResetRandomForTests();
  }
  void TearDown() override {
    // The frame length is a global that outlives the fixture, so it is put back for the tests that
    // follow.
    g_KelFrameDelta = 0;
    KelSoundTest::TearDown();
  }

  // Parsed with the root's sounds; a refusal fails the test.
  std::unique_ptr<CAni> Parse(const std::vector<uint8_t>& bytes) {
    auto ani = std::make_unique<CAni>();
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions that
    // return void. After a refusal the caller still gets an object and the test runs on.
    EXPECT_TRUE(ani->Parse(bytes.data(), bytes.size(), Sounds()));
    return ani;
  }

  CSprite* m_pSprite = nullptr;
};

// The 16-bit fields are widened with their sign, apart from the flags and the extra word. A flow
// of 0xFFFF reads as -1, while an extra word of 0xBEEF stays 48879 and does not turn into -16657.
TEST_F(KelAniTest, TheItemGivesHeaderNameAndSignExtendedCommands) {
  ZanAni::Item item;
  item.header = 0xDEADBEEF;
  item.name = "CYCLE200";
  item.cmds = {{.flags = 0x1, .frameOp = -2, .flow = 0xFFFF, .position = 3, .param = -5, .wait = 7,
                .ret = -9, .x = -300, .y = 400, .extra = 0xBEEF}};
  std::unique_ptr<CAni> ani = Parse(MakeAni(item));
  EXPECT_EQ(ani->m_dwHeader, 0xDEADBEEFu);
  EXPECT_STREQ(ani->m_pszFileName.get(), "CYCLE200");
  ASSERT_EQ(ani->GetCommandCount(), 1);
  const CAniCmd* c = ani->GetCommand(0);
  EXPECT_EQ(c->m_wFlags, 1);
  EXPECT_EQ(c->m_nFrameOp, -2);
  EXPECT_EQ(c->m_nFlowOp, -1);
  EXPECT_EQ(c->m_nPositionMode, 3);
  EXPECT_EQ(c->m_nParam, -5);
  EXPECT_EQ(c->m_nWait, 7);
  EXPECT_EQ(c->m_nReturn, -9);
  EXPECT_EQ(c->m_nX, -300);
  EXPECT_EQ(c->m_nY, 400);
  EXPECT_EQ(c->m_wExtra, 0xBEEF);
  EXPECT_EQ(c->m_nSoundCount, 0);
  EXPECT_EQ(ani->m_fSpeed, 1.0f);
}

// A step counts as 22 ms in the total, and a wait of zero or less counts as one step whatever its
// unit. The second row is thus 22 + 5 × 22 + 40 = 172, and the third is 22 + 22 = 44.
TEST_F(KelAniTest, TotalDurations) {
  const struct {
    const char* name;
    std::vector<Cmd> cmds;
    int32_t total;
  } table[] = {
      {"none", {}, 0},
      {"zero steps ms", {{.wait = 0}, {.flags = 1, .wait = 5}, {.wait = 40}}, 172},
      {"negative is one step", {{.wait = -3}, {.flags = 1, .wait = -1}}, 44},
  };
  for (const auto& row : table) {
    EXPECT_EQ(Parse(Item(row.cmds))->m_nTotalDuration, row.total) << row.name;
  }
  // 3000 waits of 32767 steps overflow 32 bits.
  const std::vector<Cmd> longWaits(3000, Cmd{.flags = 1, .wait = 32767});
  // At 22 ms a step the sum is 2,162,622,000, just above the limit of 2,147,483,647. The total
  // stops at the limit instead of wrapping to a negative number.
  EXPECT_EQ(Parse(Item(longWaits))->m_nTotalDuration, INT32_MAX);
  ZanAni::Item negative;
  // A negative count is read as no commands, and the item is still accepted although command bytes
  // follow.
  negative.count = -4;
  negative.cmds = {{.wait = 9}};
  EXPECT_EQ(Parse(MakeAni(negative))->GetCommandCount(), 0);
}

// The loop cuts the item at every length short of the full one, so the end falls inside the name,
// the command fields and the sound text in turn. A refused item must leave no commands behind,
// even when the first ones were complete.
TEST_F(KelAniTest, EveryShorterPrefixIsRefused) {
  const std::vector<uint8_t> bytes =
      Item({{.wait = 3}, {.flags = 0x2, .sounds = "A B"}, {.ret = 4}}, "PREFIXED");
  for (size_t n = 0; n < bytes.size(); ++n) {
    CAni ani;
    EXPECT_FALSE(ani.Parse(bytes.data(), n, Sounds())) << n;
    EXPECT_EQ(ani.GetCommandCount(), 0) << n;
  }
  ZanAni::Item longName;
  // The stated name length of 1000 runs past the end of the item, so it has to be checked against
  // the bytes that are there.
  longName.nameLength = 1000;
  EXPECT_FALSE(CAni().Parse(MakeAni(longName).data(), MakeAni(longName).size(), Sounds()));
}

// An unknown name keeps its place as a null entry, but a name of 128 bytes or more leaves no entry
// at all. The byte 0xE9 separates names because it is negative as a signed char, while DEL, at
// 127, is above 33 and belongs to the name.
TEST_F(KelAniTest, SoundNamesSplitAtBytesOf33OrLess) {
  const std::string longest(127, 'A');
  const struct {
    const char* name;
    std::string text;
    std::vector<const char*> sounds;  // null: an unknown name
  } table[] = {
      {"space and bang", "A B!C", {"A", "B", "C"}},
      {"high byte", "AA\xE9" "B", {"AA", "B"}},
      {"runs of separators", "\t A\x01 ! ", {"A"}},
      {"DEL belongs to a name", "A\x7f", {nullptr}},
      {"unknown kept", "A NONE C", {"A", nullptr, "C"}},
      {"127 bytes", longest, {nullptr}},
      {"128 bytes skipped", longest + "A B", {"B"}},
      {"empty", "", {}},
  };
  for (const auto& row : table) {
    std::unique_ptr<CAni> ani = Parse(Item({{.flags = 0x2, .sounds = row.text}}));
    const CAniCmd* c = ani->GetCommand(0);
    ASSERT_EQ(c->m_nSoundCount, static_cast<int32_t>(row.sounds.size())) << row.name;
    for (size_t i = 0; i < row.sounds.size(); ++i) {
      EXPECT_EQ(c->m_Sounds[i], row.sounds[i] != nullptr ? Sound(row.sounds[i]) : nullptr)
          << row.name;
    }
  }
  // Without a sound table the item still parses, but the command gets no entries, not even null
  // ones.
  CAni noTable;
  const std::vector<uint8_t> bytes = Item({{.flags = 0x2, .sounds = "A"}});
  ASSERT_TRUE(noTable.Parse(bytes.data(), bytes.size(), nullptr));
  EXPECT_EQ(noTable.GetCommand(0)->m_nSoundCount, 0);
}

struct StepCase {
  const char* name;
  std::vector<Cmd> cmds;
  // The length of this list also sets how many times Step is called.
  std::vector<int32_t> returns;
  // Frames after each Step; empty: not checked.
  std::vector<int32_t> frames;
  // A factor on the waits and not a rate: 0.5 turns a wait of 100 ms into 50, so the program runs
  // faster. A wait of 3 steps becomes 1, with the fraction cut off.
  float speed = 1.0f;
  bool deliverOnce = false;
  bool withSet = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class AniStepTest : public KelAniTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AniStepTest, ReturnsAndFramesPerStep) {
  const StepCase& c = GetParam();
  std::unique_ptr<CAni> ani = Parse(Item(c.cmds));
  // The program has a speed of its own, which a restart sets back to 1, so the animation's speed
  // must be in place before SetAni starts the program.
  ani->m_fSpeed = c.speed;
  if (!c.withSet) {
    m_pSprite->m_pImageSet = nullptr;
  }
  m_pSprite->SetAni(ani.get());
  m_pSprite->m_AniProg.m_bDeliverOnce = c.deliverOnce;
  std::vector<int32_t> returns, frames;
  for (size_t i = 0; i < c.returns.size(); ++i) {
    returns.push_back(m_pSprite->m_AniProg.Step());
    frames.push_back(m_pSprite->m_nFrame);
  }
  EXPECT_EQ(returns, c.returns);
  if (!c.frames.empty()) {
    EXPECT_EQ(frames, c.frames);
  }
}

// With this bit a wait counts calls of Step, and without it milliseconds. A wait of 3 steps gives
// the command's value four times: on the Step that runs it and on the three that count down.
constexpr uint16_t kSteps = 0x1;

// A command without a wait runs and moves on within one Step, which already returns the next
// command's value, though that command runs only on the following Step. In the restart case, speed
// 0.5 makes both waits 2 at first. Frame 2 appears on the fourth Step, the shortened wait lasts
// through the sixth, and the first command then runs with its full wait of 4. Frame 3 therefore
// comes on the twelfth.
INSTANTIATE_TEST_SUITE_P(
    Programs, AniStepTest,
    ::testing::Values(StepCase{"StepWaitOfThree",
                               {{.flags = kSteps, .wait = 3, .ret = 1}, {.flow = 6, .ret = 2}},
                               {1, 1, 1, 1, 2},
                               {}},
                      StepCase{"MsWaitDropsTheRest",
                               {{.wait = 100, .ret = 1}, {.flow = 6, .ret = 2}},
                               {1, 1, 1, 2},
                               {}},
                      StepCase{"HalfSpeedHalvesSteps",
                               {{.flags = kSteps, .wait = 3, .ret = 1}, {.flow = 6, .ret = 2}},
                               {1, 1, 2},
                               {},
                               0.5f},
                      StepCase{"HalfSpeedHalvesMs",
                               {{.wait = 100, .ret = 1}, {.flow = 6, .ret = 2}},
                               {1, 1, 2},
                               {},
                               0.5f},
                      StepCase{"JumpInOneCommandRunsAgainAtOnce",
                               {{.frameOp = 1, .flow = 7, .wait = 100, .ret = 5}},
                               {5, 5, 5, 5},
                               {2, 3, 4, 1}},
                      StepCase{"JumpGoesToTheSecond",
                               {{.frameOp = 3, .flow = 6, .param = 4, .ret = 1},
                                {.frameOp = 4, .flow = 7, .ret = 2},
                                {.frameOp = 3, .param = 3, .ret = 3}},
                               {1},
                               {4}},
                      StepCase{"RestartResetsTheSpeed",
                               {{.flags = kSteps, .wait = 4, .ret = 1},
                                {.flags = kSteps, .frameOp = 1, .flow = 8, .wait = 4, .ret = 2}},
                               {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                               {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3},
                               0.5f},
                      StepCase{"StopKeepsItsValue",
                               {{.flags = kSteps, .wait = 2, .ret = 3},
                                {.flags = kSteps, .frameOp = 1, .flow = 9, .wait = 2, .ret = 4}},
                               {3, 3, 3, 4, 4, 4, 4, 4},
                               {1, 1, 1, 2, 2, 2, 2, 2}},
                      StepCase{
                          "UntilFrameRepeats",
                          {{.frameOp = 1, .flow = 1, .param = 3, .ret = 1}, {.flow = 6, .ret = 2}},
                          {1, 2, 2},
                          {2, 3, 3}},
                      StepCase{"UntilMaxAndMin",
                               {{.frameOp = 1, .flow = 3, .ret = 1},
                                {.frameOp = 2, .flow = 2, .ret = 2},
                                {.flow = 6, .ret = 3}},
                               {1, 1, 2, 2, 2, 3, 3},
                               {2, 3, 4, 3, 2, 1, 1}},
                      StepCase{"UntilNextToTheEnds",
                               {{.frameOp = 1, .flow = 5, .ret = 1},
                                {.frameOp = 2, .flow = 4, .ret = 2},
                                {.flow = 6, .ret = 3}},
                               {1, 2, 3, 3},
                               {2, 3, 2, 2}},
                      StepCase{"EndFlowsWithoutASetStay",
                               {{.flow = 2, .ret = 1}, {.flow = 6, .ret = 2}},
                               {1, 1, 1},
                               {},
                               1.0f,
                               false,
                               false},
                      StepCase{"ValuesWhileWaiting",
                               {{.wait = 50, .ret = 7}, {.wait = 50, .ret = 9}},
                               {7, 7, 9, 9, 7},
                               {}},
                      StepCase{"DeliverOnce",
                               {{.wait = 50, .ret = 7}, {.wait = 50, .ret = 9}},
                               {7, 0, 9, 0, 7},
                               {},
                               1.0f,
                               true},
                      StepCase{"WaitZeroGivesTheNextValue",
                               {{.ret = 3}, {.flags = kSteps, .flow = 6, .wait = 1, .ret = 4}},
                               {4, 4, 4},
                               {}},
                      StepCase{"UnknownFlowStays",
                               {{.frameOp = 1, .flow = 1234, .ret = 6}, {.ret = 8}},
                               {6, 6},
                               {2, 3}}),
    ZanNameFromLabel());

// Mode 1 sets the drawing offset and leaves the position alone, and the other three modes leave
// the offset at zero. Mode 2 adds to the position, 20 + 5 and 30 - 3, and mode 3 replaces it.
// Having no waits, the commands run one per Step.
TEST_F(KelAniTest, PositionModes) {
  std::unique_ptr<CAni> ani = Parse(Item({{.position = 1, .x = 10, .y = -4},
                                          {.position = 0},
                                          {.position = 2, .x = 5, .y = -3},
                                          {.flow = 6, .position = 3, .x = 100, .y = 200}}));
  m_pSprite->SetAni(ani.get());
  const struct {
    int32_t x, y, offsetX, offsetY;
  } after[] = {{20, 30, 10, -4}, {20, 30, 0, 0}, {25, 27, 0, 0}, {100, 200, 0, 0}};
  for (const auto& row : after) {
    m_pSprite->m_AniProg.Step();
    EXPECT_EQ(m_pSprite->m_nX, row.x);
    EXPECT_EQ(m_pSprite->m_nY, row.y);
    EXPECT_EQ(m_pSprite->m_nOffsetX, row.offsetX);
    EXPECT_EQ(m_pSprite->m_nOffsetY, row.offsetY);
  }
}

// The wait is taken as unsigned before the speed is applied, so -1 stands for 4,294,967,295 steps.
// The total duration, in contrast, counts the same wait as a single step.
TEST_F(KelAniTest, ANegativeWaitLastsPracticallyForEver) {
  std::unique_ptr<CAni> ani = Parse(Item({{.flags = kSteps, .wait = -1, .ret = 1}, {.ret = 2}}));
  m_pSprite->SetAni(ani.get());
  m_pSprite->m_AniProg.Step();
  EXPECT_EQ(m_pSprite->m_AniProg.m_dwWait, 0xFFFFFFFFu);
  ani->m_fSpeed = -2.0f;
  m_pSprite->SetAni(ani.get());
  m_pSprite->m_AniProg.Step();
  // A negative product gives no wait. Had the wait kept its sign, -2 × -1 would have left 2 here.
  EXPECT_EQ(m_pSprite->m_AniProg.m_dwWait, 0u);
  ani->m_fSpeed = 3.0f;
  m_pSprite->SetAni(ani.get());
  m_pSprite->m_AniProg.Step();
  // The low 32 bits of 3 × 0xFFFFFFFF.
  EXPECT_EQ(m_pSprite->m_AniProg.m_dwWait, 0xFFFFFFFDu);
}

// JumpTo starts the target command afresh: it clears the stop and the wait, and keeps the value of
// the command it leaves as the previous one. An index beyond the last command, here 7 of 3, goes
// to the first.
TEST_F(KelAniTest, JumpToAndRestartMoves) {
  std::unique_ptr<CAni> ani = Parse(Item({{.ret = 1}, {.ret = 2}, {.ret = 3}}));
  m_pSprite->SetAni(ani.get());
  CAniProg& p = m_pSprite->m_AniProg;
  p.m_bStopped = true;
  p.m_dwWait = 50;
  p.JumpTo(2);
  EXPECT_EQ(p.m_nPos, 2);
  EXPECT_FALSE(p.m_bStopped);
  EXPECT_EQ(p.m_dwWait, 0u);
  EXPECT_EQ(p.m_nCurReturn, 3);
  EXPECT_EQ(p.m_nPrevReturn, 1);
  p.JumpTo(7);
  EXPECT_EQ(p.m_nPos, 0);
  p.m_fSpeed = 2.0f;
  p.m_dwWait = 30;
  p.NextCommand();
  p.Restart();
  EXPECT_EQ(p.m_nPos, 0);
  EXPECT_EQ(p.m_fSpeed, 1.0f);
  // Restart goes back to the first command and resets the speed, but the wait in progress carries
  // on.
  EXPECT_EQ(p.m_dwWait, 30u);
  EXPECT_EQ(p.m_nCurReturn, 1);
  // The previous value stays at 1. It does not become 2, the value of the command that Restart
  // leaves.
  EXPECT_EQ(p.m_nPrevReturn, 1);
}

// -1 means that there is nothing to run: no animation yet, one without commands, or one taken away
// again. It differs from the 0 that a deliver-once program returns while it waits.
TEST_F(KelAniTest, IdleProgramsAnswerMinusOne) {
  EXPECT_EQ(m_pSprite->m_AniProg.Step(), -1);
  std::unique_ptr<CAni> empty = Parse(Item({}));
  m_pSprite->SetAni(empty.get());
  EXPECT_EQ(m_pSprite->m_AniProg.Step(), -1);
  std::unique_ptr<CAni> one = Parse(Item({{.ret = 5}}));
  m_pSprite->SetAni(one.get());
  EXPECT_EQ(m_pSprite->m_AniProg.Step(), 5);
  m_pSprite->SetAni(nullptr);
  EXPECT_EQ(m_pSprite->m_AniProg.Step(), -1);
}

// The root's option is copied into the program when the sprite is created. A new sprite's program
// starts out stopped, because it has no animation yet.
TEST_F(KelAniTest, TheSpriteTakesDeliverOnceFromTheRoot) {
  EXPECT_FALSE(m_pSprite->m_AniProg.m_bDeliverOnce);
  StartRoot(kFlags | CZanKel::kFlagAniOption);
  CSprite* s = Dynamics()->CreateSprite(2, 0, 0, 0, Register(&Idle, "Idle"));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->m_AniProg.m_bDeliverOnce);
  EXPECT_EQ(s->m_AniProg.m_pSprite, s);
  EXPECT_TRUE(s->m_AniProg.m_bStopped);
}

TEST_F(KelAniTest, SoundsFollowTheStartRuleTheMuteFlagAndTheDrawMarker) {
  CSound* a = Sound("A");
  a->m_dwMinInterval = 100;
  // Flow 6 stays on the command and runs it again on each Step, so each Step is one more attempt
  // to start the sound.
  std::unique_ptr<CAni> ani = Parse(Item({{.flags = 0x2, .flow = 6, .sounds = "A"}}));
  m_pSprite->SetAni(ani.get());
  m_pSprite->m_Drawn.marker = 0;
  g_KelSoundVolume = 30;
  const struct {
    uint32_t time;
    uint8_t soundOn;
    // With an interval of 100, the attempt at 1050 is refused and the one at exactly 1100 starts.
    // At 1300 the sound is switched off, so the recorded start stays at 1100.
    uint32_t lastStart;
  } table[] = {{1000, 1, 1000}, {1050, 1, 1000}, {1100, 1, 1100}, {1300, 0, 1100}};
  for (const auto& row : table) {
    g_KelTime = row.time;
    g_KelSoundOn = row.soundOn;
    m_pSprite->m_AniProg.Step();
    EXPECT_EQ(a->m_dwLastStart, row.lastStart) << row.time;
  }
  // Animation sounds play at the effects volume.
  EXPECT_EQ(a->m_pBuffer->GetVolume(), 30);
  g_KelSoundVolume = 100;
  g_KelSoundOn = 1;
  // A marker of -1 stands for a sprite that is not drawn. That silences the sound only if the
  // command's 0x8 bit or the sprite's own flag asks for it, while bit 0x4 mutes a command even
  // when the sprite is drawn.
  const struct {
    const char* name;
    uint16_t flags;
    uint32_t dynFlags;
    int32_t marker;
    bool plays;
  } gates[] = {{"drawn", 0x2 | 0x8, 0, 0, true},
               {"hidden with command bit", 0x2 | 0x8, 0, -1, false},
               {"hidden with sprite flag", 0x2, CDynamic::kSoundsWhenDrawn, -1, false},
               {"hidden ungated", 0x2, 0, -1, true},
               {"muted", 0x2 | 0x4, 0, 0, false}};
  for (const auto& g : gates) {
    // A full second passes between cases, well over the minimum interval, so only the gate under
    // test can hold the sound back.
    g_KelTime += 1000;
    std::unique_ptr<CAni> gated = Parse(Item({{.flags = g.flags, .flow = 6, .sounds = "A"}}));
    m_pSprite->SetAni(gated.get());
    m_pSprite->m_dwKelFlags = g.dynFlags;
    m_pSprite->m_Drawn.marker = g.marker;
    m_pSprite->m_AniProg.Step();
    EXPECT_EQ(a->m_dwLastStart == g_KelTime, g.plays) << g.name;
  }
}

TEST_F(KelAniTest, TheSoundPickIsSeededFromTheClockAtFirstUse) {
  // The clock must be set before the first number is drawn, because that draw takes the seed from
  // it. The reset in SetUp makes sure that no seed from an earlier test is left.
  m_Clock.SetNowMs(12345);
  const uint32_t first = KelAniNextRandom();
  EXPECT_EQ(first, 12345u * 214013u + 2531011u);
  EXPECT_EQ(KelAniNextRandom(), first * 214013u + 2531011u);
  // A muted command with sounds still draws a number; one without draws none.
  KelAniResetRandomForTests();
  std::unique_ptr<CAni> ani = Parse(Item({{.flags = 0x2 | 0x4, .sounds = "A"}, {.ret = 1}}));
  m_pSprite->SetAni(ani.get());
  m_pSprite->m_AniProg.Step();
  m_pSprite->m_AniProg.Step();
  // The generator was seeded again with 12345, and the two Steps used up one number, so this call
  // gives the second. It would give the third if the command without sounds drew one too.
  EXPECT_EQ(KelAniNextRandom(), first * 214013u + 2531011u);
}

class KelAniMgrTest : public KelAniTest {
protected:
  CAniMgr* Anis() { return m_pKel->m_pAniMgr; }
};

// A name is the prefix, the folders below the loaded one and the item's name, joined by the
// separator: SPIN in MENU becomes GAME_MENU_SPIN. The item that is too short and the one of
// another type are left out of the count, and lookups ignore case.
TEST_F(KelAniMgrTest, FoldersNameAnimationsAndTheFirstOfANameStays) {
  Open({{"ANIS/CYCLE200.ANI", std::string(reinterpret_cast<const char*>(Item({{.ret = 1}}).data()),
                                          Item({{.ret = 1}}).size())},
        {"ANIS/MENU/SPIN.ANI", std::string(reinterpret_cast<const char*>(Item({{.ret = 2}}).data()),
                                           Item({{.ret = 2}}).size())},
        {"ANIS/MENU/BAD.ANI", "short"},
        {"ANIS/MENU/NOTE.TXT", "text"}});
  EXPECT_EQ(Anis()->LoadFromRezDir(Dir("ANIS"), "GAME", "_"), 2);
  CAni* cycle = KelFindByName("game_cycle200", Anis());
  ASSERT_NE(cycle, nullptr);
  CZanString text;
  cycle->ToString(&text, true);
  EXPECT_EQ(text.CompareUtf8("GAME_CYCLE200", 0, kZanEnd, 0), 0);
  EXPECT_NE(KelFindByName("GAME_MENU_SPIN", Anis()), nullptr);
  EXPECT_EQ(KelFindByName("GAME_MENU_BAD", Anis()), nullptr);
  // A second load adds nothing, because both names are taken. The animation already there is kept,
  // so a pointer to it still holds.
  EXPECT_EQ(Anis()->LoadFromRezDir(Dir("ANIS"), "GAME", "_"), 0);
  EXPECT_EQ(KelFindByName("GAME_CYCLE200", Anis()), cycle);
  EXPECT_EQ(Anis()->CreateFromRezItem(Dir("ANIS/MENU")->FindItem(KelItemType("TXT"), "NOTE"), "X"),
            nullptr);
  EXPECT_TRUE(m_pSprite->SetAniByName("game_menu_spin"));
  EXPECT_EQ(m_pSprite->m_AniProg.Step(), 2);
  EXPECT_FALSE(m_pSprite->SetAniByName("GAME_NONE"));
}

// The prefix matches a whole name or a beginning that ends at a separator, ignoring case. TITLE,
// TITLE_SPIN and TITLE_GLOW go, while TITLEBAR stays because its name simply runs on.
TEST_F(KelAniMgrTest, RemoveByPrefixTakesNamesAndBeginningsOfIt) {
  const std::vector<uint8_t> bytes = Item({{.ret = 1}});
  const std::string ani(bytes.begin(), bytes.end());
  Open({{"A/TITLE/SPIN.ANI", ani},
        {"A/TITLE/GLOW.ANI", ani},
        {"A/TITLE.ANI", ani},
        {"A/TITLEBAR.ANI", ani}});
  ASSERT_EQ(Anis()->LoadFromRezDir(Dir("A"), "", "_"), 4);
  EXPECT_EQ(Anis()->RemoveByPrefix("Title"), 3);
  EXPECT_NE(KelFindByName("TITLEBAR", Anis()), nullptr);
  EXPECT_EQ(Anis()->GetCount(), 1);
}

TEST_F(KelAniMgrTest, RemovedSoundsAreSkippedByTheAnimationsThatNamedThem) {
  Open({{"S/TITLE/HIT.WAV", ShortWav(22050)},
        {"S/TITLE/MISS.WAV", ShortWav(22050)},
        {"S/BELL.WAV", ShortWav(22050)},
        {"ANIS/HIT.ANI", [] {
           const std::vector<uint8_t> b =
               Item({{.flags = 0x2, .flow = 6, .sounds = "TITLE_HIT TITLE_MISS BELL"}});
           return std::string(b.begin(), b.end());
         }()}});
  // Sounds are loaded before animations, since a name that is not in the table at parsing would
  // leave a null entry from the start.
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "", "_"), 3);
  ASSERT_EQ(Anis()->LoadFromRezDir(Dir("ANIS"), "", "_"), 1);
  ASSERT_TRUE(m_pSprite->SetAniByName("HIT"));
  m_pSprite->m_Drawn.marker = 0;
  const CAniCmd* cmd = KelFindByName("HIT", Anis())->GetCommand(0);
  // Taken while the sounds still exist. After a removal these pointers serve only for comparing
  // addresses.
  CSound* miss = Sound("TITLE_MISS");
  CSound* bell = Sound("BELL");
  // Each way of removing sounds; the program steps on after each, under the sanitizers.
  const struct {
    const char* name;
    void (*remove)(CSoundMgr*);
    std::vector<CSound*> left;
  } table[] = {
      {"by name", [](CSoundMgr* s) { EXPECT_TRUE(s->Remove("title_hit")); }, {nullptr, miss, bell}},
      {"by prefix",
       [](CSoundMgr* s) { EXPECT_EQ(s->RemoveByPrefix("TITLE"), 1); },
       {nullptr, nullptr, bell}},
      {"by freeing the table", [](CSoundMgr* s) { s->Free(); }, {nullptr, nullptr, nullptr}},
  };
  for (const auto& row : table) {
    row.remove(Sounds());
    EXPECT_EQ(cmd->m_Sounds, row.left) << row.name;
    // The command picks one of its entries at random on each run, so ten Steps give the pick
    // several chances to land on an emptied place. The 500 ms between them keeps the time moving.
    for (int i = 0; i < 10; ++i) {
      g_KelTime += 500;
      m_pSprite->m_AniProg.Step();
    }
  }
}
