/*
 * Checks how logic functions are registered and found by name, what a logic keeps when it is set
 * again, and how a dynamic is written to a stream and read back. Fill gives a dynamic recognisable
 * values and Save turns it into bytes through the prepare and save events. The loading tests feed
 * those bytes to a second, already initialised dynamic through the restore event. Pointers to
 * other sprites come back only with the relink event, which has to follow the restore.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/kel/KelStream.h"
#include "app/kel/Sprite.h"
#include "app/kel/KelTestFixture.h"

namespace {

// Noop and Other are told apart by address: tests compare m_pfnLogic with them to see which
// function a logic holds.
int Noop(CDynamic*) { return 0; }
int Other(CDynamic*) { return 1; }
// Leaves a state behind that differs from the one it was called with, which NotifyLogic has to
// respect.
int SetsFive(CDynamic* d) {
  d->m_pLogic->m_nState = 5;
  return 0;
}

}  // namespace

TEST_F(KelTest, LogicsAreFoundByNameWithoutCase) {
  CLogic* logic = Register(&Noop, "ZanGuiSpriteButtonLogic");
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(KelFindByName("ZANGUISPRITEBUTTONLOGIC", m_pKel->m_pLogicMgr), logic);
  EXPECT_EQ(KelFindByName("zanguispritebuttonlogic", m_pKel->m_pLogicMgr), logic);
  EXPECT_EQ(KelFindByName("ZanGuiSpriteRadioLogic", m_pKel->m_pLogicMgr), nullptr);
  EXPECT_EQ(KelFindByName(nullptr, m_pKel->m_pLogicMgr), nullptr);
  // A null function is refused before anything is stored, so the count below still shows the
  // single logic registered at the top.
  EXPECT_EQ(Register(nullptr, "Nothing"), nullptr);
  EXPECT_EQ(m_pKel->m_pLogicMgr->GetCount(), 1);
}

// The look-ups share one key: each must see only its own name, whatever length or encoding the
// one before had.
TEST_F(KelTest, EachLookUpFindsItsOwnNameWhateverTheOneBefore) {
  // The 150-character name is looked up first, so a shared key that kept its tail would spoil the
  // one-letter look-up after it.
  const std::string longName(150, 'L');
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, the C of CRAN would become part of the escape.
  const std::string latin1 = "\xC9"
                             "CRAN";
  const std::string utf8 = "\xC3\xA9T\xC3\xA9";
  CLogic* shortLogic = Register(&Noop, "L");
  CLogic* longLogic = Register(&Noop, longName.c_str());
  CLogic* latin1Logic = Register(&Noop, latin1.c_str());
  CLogic* utf8Logic = Register(&Noop, utf8.c_str());
  // The misses are near hits: 149 letters are the long name less one, and CRAN is the Latin-1 name
  // without its first byte. The long name comes round again after shorter ones, and the lower-case
  // l must still find L.
  const std::vector<std::pair<std::string, CLogic*>> lookUps = {
      {longName, longLogic}, {"L", shortLogic}, {std::string(149, 'L'), nullptr},
      {latin1, latin1Logic}, {utf8, utf8Logic}, {"CRAN", nullptr},
      {longName, longLogic}, {"", nullptr},     {"l", shortLogic},
  };
  for (const auto& [name, expected] : lookUps) {
    // A failure prints the name's length in bytes. Length 5 stands for both the Latin-1 and the
    // UTF-8 row.
    EXPECT_EQ(KelFindByName(name.c_str(), m_pKel->m_pLogicMgr), expected) << name.size();
  }
}

// Ids count registrations, not map entries. The three calls give ids 0, 1 and 2, while the map
// holds two names because TWICE equals Twice without case. The later template gets its own object,
// but look-ups go on returning the first.
TEST_F(KelTest, ASecondRegistrationKeepsTheFirstTemplateInTheMap) {
  CLogic* first = Register(&Noop, "Twice");
  Register(&Noop, "Between");
  CLogic* second = Register(&Other, "TWICE");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->m_nId, 0);
  EXPECT_EQ(second->m_nId, 2);
  EXPECT_EQ(KelFindByName("twice", m_pKel->m_pLogicMgr), first);
  EXPECT_EQ(m_pKel->m_pLogicMgr->GetCount(), 2);
  // The shadowed template stays usable until the manager goes, which frees it (leak check).
  EXPECT_NE(Dynamics()->CreateSprite(1, 0, 0, 0, second), nullptr);
}

TEST_F(KelTest, SetKeepsStateAndLinkAndClearsTheRest) {
  CLogic logic(m_pKel.get(), 3);
  ASSERT_TRUE(logic.Set(&Noop, 2));
  // Every slot gets a value other than zero, so a cleared slot can be told from one that was left
  // alone.
  for (int i = 0; i < CLogic::kDataSlots; ++i) {
    logic.m_aData[i] = i + 1;
  }
  CSprite linked(m_pKel.get(), 9);
  logic.m_nState = 44;
  logic.m_pLinked = &linked;
  logic.m_nDelay = 100;
  logic.m_nSkip = 3;
  logic.m_pUser = &logic;
  logic.m_nUser = 7;
  logic.SetExtra(std::make_unique<uint8_t[]>(16), 16);

  // A refused Set must leave the logic as it was, so the old function is still there.
  EXPECT_FALSE(logic.Set(nullptr, 0));
  EXPECT_EQ(logic.m_pfnLogic, &Noop);
  ASSERT_TRUE(logic.Set(&Other, 1));
  EXPECT_EQ(logic.m_pfnLogic, &Other);
  // The flags are replaced, not merged: 2 followed by 1 gives 1, where merging would give 3.
  EXPECT_EQ(logic.m_dwKelFlags, 1u);
  EXPECT_EQ(logic.m_nState, 44);
  EXPECT_EQ(logic.m_pLinked, &linked);
  EXPECT_EQ(logic.m_nDelay, 0u);
  EXPECT_EQ(logic.m_nSkip, 0u);
  EXPECT_EQ(logic.m_pUser, nullptr);
  EXPECT_EQ(logic.m_nUser, 0u);
  EXPECT_EQ(logic.m_nExtraSize, 0u);
  EXPECT_EQ(logic.m_pExtra, nullptr);
  for (int i = 0; i < CLogic::kDataSlots; ++i) {
    // Set clears the first five slots only. Slot 4 goes from 5 to 0, while slot 5 keeps its 6.
    EXPECT_EQ(logic.m_aData[i], i < 5 ? 0 : i + 1) << i;
  }
}

// Template flag 1 gives kLogicFlag1 and 2 gives kLogicFlag2, but 3 gives kLogicFlag1 alone, so the
// first flag wins. The mask hides the dynamic's other flags from the comparison.
TEST_F(KelTest, InitTurnsTemplateFlagsIntoDynamicFlags) {
  CLogic* one = m_pKel->m_pLogicMgr->Register(&Noop, "One", 1);
  CLogic* two = m_pKel->m_pLogicMgr->Register(&Noop, "Two", 2);
  CLogic* both = m_pKel->m_pLogicMgr->Register(&Noop, "Both", 3);
  const uint32_t mask = CDynamic::kLogicFlag1 | CDynamic::kLogicFlag2;
  EXPECT_EQ(Dynamics()->CreateSprite(1, 0, 0, 0, one)->m_dwKelFlags & mask, CDynamic::kLogicFlag1);
  EXPECT_EQ(Dynamics()->CreateSprite(2, 0, 0, 0, two)->m_dwKelFlags & mask, CDynamic::kLogicFlag2);
  EXPECT_EQ(Dynamics()->CreateSprite(3, 0, 0, 0, both)->m_dwKelFlags & mask,
            CDynamic::kLogicFlag1);
  EXPECT_EQ(Dynamics()->CreateSprite(4, 0, 0, 0, nullptr), nullptr);
}

// NotifyLogic runs the logic with the given state in m_nState and afterwards puts the old one back
// if that state is still there. Noop leaves it, so 12 returns. SetsFive writes 5, which counts as
// a wanted change and stays.
TEST_F(KelTest, NotifyLogicPutsTheStateBackOnlyWhenTheCallLeftIt) {
  CSprite* keeps = Dynamics()->CreateSprite(1, 0, 0, 0, Register(&Noop, "Noop"));
  CSprite* changes = Dynamics()->CreateSprite(2, 0, 0, 0, Register(&SetsFive, "SetsFive"));
  keeps->m_pLogic->m_nState = 12;
  changes->m_pLogic->m_nState = 12;
  EXPECT_TRUE(keeps->NotifyLogic(CLogic::kStateSaved));
  EXPECT_TRUE(changes->NotifyLogic(CLogic::kStateSaved));
  EXPECT_EQ(keeps->m_pLogic->m_nState, 12);
  EXPECT_EQ(changes->m_pLogic->m_nState, 5);
}

namespace {

// A plain dynamic that draws nothing, saved through its events like the game's own kinds.
class CSavedDynamic : public CDynamic {
public:
  using CDynamic::CDynamic;
};

// Needs a dynamic whose Init has run, since it writes through m_pLogic. Most user values derive
// from the seed, so neighbouring fields hold different numbers and a swapped pair would show.
void Fill(CDynamic& d, int32_t seed) {
  d.m_sName.SetUtf8("saved-one");
  d.m_nUser1 = seed + 1;
  d.m_nUser9 = seed + 9;
  d.m_nUser15 = seed + 15;
  d.m_anUser[4] = seed + 44;
  d.m_dwGroupMask = 0x12;
  d.m_rcHit = {1, 2, 3, 4};
  d.m_nOffsetX = -3;
  d.m_dwVisualFlags = CVisual::kBlinking;
  d.m_nBlinkPeriod = 80;
  d.m_fScaleX = 1.5f;
  d.m_fRotation = 0.25f;
  d.m_pLogic->m_nState = 6;
  d.m_pLogic->m_nDelay = 300;
  d.m_pLogic->m_aData[70] = seed;
  auto extra = std::make_unique<uint8_t[]>(3);
  extra[0] = 'a';
  extra[1] = 'b';
  extra[2] = 'c';
  // The block moves into the logic, which owns it from here on.
  d.m_pLogic->SetExtra(std::move(extra), 3);
}

// The prepare event goes first and both events get the same stream. The checks are EXPECT because
// ASSERT can only be used in functions that return void.
std::vector<uint8_t> Save(CDynamic& d) {
  CKelMemoryStream stream;
  EXPECT_TRUE(d.OnEvent(&stream, CDynamic::kEventPrepare, 0, 0));
  EXPECT_TRUE(d.OnEvent(&stream, CDynamic::kEventSave, 0, 0));
  return stream.GetBytes();
}

}  // namespace

TEST_F(KelTest, ADynamicAndItsLogicSavedAndLoadedGiveTheSameBytes) {
  CLogic* logic = Register(&Noop, "Noop");
  CLogic* hit = Register(&Other, "HitLogic");
  CSavedDynamic source(m_pKel.get(), 21);
  ASSERT_TRUE(source.Init(5, 6, 2, logic));
  Fill(source, 100);
  ASSERT_TRUE(source.SetHitLogic(hit));
  CSprite* partner = Dynamics()->CreateSprite(3, 0, 0, 0, logic);
  // The partner lives in the manager, where relinking can find it again. Both the dynamic and its
  // logic point to it, so both links are tested.
  source.m_pLinked = partner;
  source.m_pLogic->m_pLinked = partner;
  // The size below adds up to 1163 bytes, the last 343 of them the logic's 340 and its three extra
  // bytes. A field added to or dropped from the layout changes the sum.
  const std::vector<uint8_t> bytes = Save(source);
  // The dynamic's layout, then the logic's: 12 + 320 + 8 bytes and its extra block.
  ASSERT_EQ(bytes.size(), 36 + 128 + 4 + 44 + 32 + 48 + 32 + 8 + 36 + 12 + 16 + 8 + 4 + 28 +
                              384 + 340 + 3);

  // The copy starts with id 0 and position 0, so the 21 found later can only come from the stream.
  CSavedDynamic copy(m_pKel.get(), 0);
  ASSERT_TRUE(copy.Init(0, 0, 0, logic));
  CKelMemoryStream in(bytes);
  ASSERT_TRUE(copy.OnEvent(&in, CDynamic::kEventRestore, 0, 0));
  ASSERT_TRUE(copy.OnEvent(&in, CDynamic::kEventRelink, 0, 0));
  EXPECT_EQ(copy.m_pLinked, partner);
  EXPECT_EQ(copy.m_pLogic->m_pLinked, partner);
  ASSERT_NE(copy.m_pHitLogic, nullptr);
  EXPECT_EQ(copy.m_pHitLogic->m_pfnLogic, &Other);
  EXPECT_EQ(copy.m_nId, 21);
  // Saving the copy again compares every saved field at once, including those not checked one by
  // one above.
  EXPECT_EQ(Save(copy), bytes);
}

TEST_F(KelTest, ATruncatedStreamFailsTheRestore) {
  CLogic* logic = Register(&Noop, "Noop");
  CSavedDynamic source(m_pKel.get(), 1);
  ASSERT_TRUE(source.Init(0, 0, 0, logic));
  Fill(source, 1);
  const std::vector<uint8_t> bytes = Save(source);
  // The cuts give an empty stream, one byte short of the first 36-byte block, a break inside the
  // dynamic's part, one three bytes into the logic's 343, and a stream that lacks only the last
  // extra byte.
  for (size_t cut : {size_t{0}, size_t{35}, size_t{400}, bytes.size() - 340, bytes.size() - 1}) {
    CSavedDynamic copy(m_pKel.get(), 0);
    ASSERT_TRUE(copy.Init(0, 0, 0, logic));
    CKelMemoryStream in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
    EXPECT_FALSE(copy.OnEvent(&in, CDynamic::kEventRestore, 0, 0)) << cut;
  }
}

TEST_F(KelTest, AnUnknownHitLogicNameFailsTheRestore) {
  CLogic* logic = Register(&Noop, "Noop");
  CSavedDynamic source(m_pKel.get(), 1);
  ASSERT_TRUE(source.Init(0, 0, 0, logic));
  ASSERT_TRUE(source.SetTouchLogic(Register(&Other, "Gone")));
  // The save has to happen while Gone is still registered. After Free only Noop is put back, so
  // the touch logic's name in the stream matches nothing.
  const std::vector<uint8_t> bytes = Save(source);
  m_pKel->m_pLogicMgr->Free();
  Register(&Noop, "Noop");
  CSavedDynamic copy(m_pKel.get(), 0);
  // The template is looked up afresh, because the earlier pointer belongs to the templates that
  // Free removed.
  ASSERT_TRUE(copy.Init(0, 0, 0, KelFindByName("Noop", m_pKel->m_pLogicMgr)));
  CKelMemoryStream in(bytes);
  EXPECT_FALSE(copy.OnEvent(&in, CDynamic::kEventRestore, 0, 0));
}

TEST_F(KelTest, AnExtraBlockAboveOneMebibyteIsRefusedBeforeAllocating) {
  CLogic logic(m_pKel.get(), 0);
  // These 336 zero bytes stand for all of the logic's fixed part except the block size, which
  // follows as four bytes, lowest first. One above a mebibyte is 0x100001, pushed as 01 00 10 00.
  std::vector<uint8_t> bytes(3 * 4 + 320 + 4, 0);
  const uint32_t size = CLogic::kMaxExtraSize + 1;
  for (int i = 0; i < 4; ++i) {
    bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
  }
  CKelMemoryStream in(bytes);
  EXPECT_FALSE(logic.OnEvent(&in, CDynamic::kEventRestore, 0, 0));
  EXPECT_EQ(logic.m_pExtra, nullptr);
  EXPECT_FALSE(logic.OnEvent(nullptr, CDynamic::kEventSave, 0, 0));
}

TEST_F(KelTest, ALinkedSerialOfZeroKeepsTheCurrentLink) {
  CLogic logic(m_pKel.get(), 0);
  CSprite* partner = Dynamics()->CreateSprite(1, 0, 0, 0, Register(&Noop, "Noop"));
  logic.m_pLinked = partner;
  logic.m_nLinkedSerial = 0;
  CKelMemoryStream stream;
  // The stream is empty, yet relinking succeeds: a serial of zero means there is nothing to look
  // up, and the pointer stays.
  EXPECT_TRUE(logic.OnEvent(&stream, CDynamic::kEventRelink, 0, 0));
  EXPECT_EQ(logic.m_pLinked, partner);
}

TEST_F(KelTest, RestoringASaveWithoutAnExtraBlockTakesItsSizeOfZero) {
  CLogic source(m_pKel.get(), 0);
  ASSERT_TRUE(source.Set(&Noop, 0));
  source.m_nState = 3;
  CKelMemoryStream saved;
  ASSERT_TRUE(source.OnEvent(&saved, CDynamic::kEventSave, 0, 0));

  CLogic copy(m_pKel.get(), 0);
  ASSERT_TRUE(copy.Set(&Noop, 0));
  // The copy owns 16 bytes before the restore. If that size survived, the second save would differ
  // from the first.
  copy.SetExtra(std::make_unique<uint8_t[]>(16), 16);
  CKelMemoryStream in(saved.GetBytes());
  ASSERT_TRUE(copy.OnEvent(&in, CDynamic::kEventRestore, 0, 0));
  EXPECT_EQ(copy.m_nExtraSize, 0u);
  CKelMemoryStream again;
  ASSERT_TRUE(copy.OnEvent(&again, CDynamic::kEventSave, 0, 0));
  EXPECT_EQ(again.GetBytes(), saved.GetBytes());
}
