/*
 * Drives the blocker editor through its key handler, and in places through the ship itself, and
 * checks the layout's cells, the files written, the recorded cues and two sign sprites. F2
 * switches the mode, F4 alternates between generating and filling, and F3 saves the current layout
 * under a new number. The mode, the fill flag and the developer path are globals, so the fixture
 * resets them around the tests. A derived fixture adds sign images and steps the game clock in
 * frames of 16 ms to follow the signs' states and tweens.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "graphics/tex/ZanTex.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/edit/ShipEditKeys.h"
#include "gameplay/edit/ShipEditLogics.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "platform/win32/VirtualKeys.h"
#include "contentwriters/GridFiles.h"
#include "support/TestNames.h"

// The blocker editor on a SHUTTLE docked from the ship archive (no play screen here: the ship
// manager, the ship and the keys as the play screen would hand them on), with a fix-up item of
// nine passes and a developer folder holding BlockerLayout00 to 04: one spelled in capitals, one
// a link to nothing.
namespace {

namespace fs = std::filesystem;

// FIXUP1 draws each open cell 5 or 6; FIXUP2 marks a blocker right of a 5 with 7; the rest do
// nothing but must run.
constexpr const char* kFixupRules =
    "[FIXUP]\n"
    "PASS FIXUP1 S1\nPASS FIXUP2 S2\nPASS FIXUP3 S3\nPASS FIXUP4 S3\nPASS FIXUP5 S3\n"
    "PASS FIXUP6 S3\nPASS FIXUP7 S3\nPASS FIXUP8 S3\nPASS FIXUP9 S3\n"
    "[S1]\nRAND 0 50 5 50 6\n"
    "[S2]\nCHECK 7 1 * * * * * * * 5\n"
    "[S3]\nCHECK 9 9 * * * * * * * *\n";

// Four rows of six characters, matching the 6 by 4 grids below, where cell x,y is found at index y
// * 6 + x.
const std::vector<const char*> kHold = {"300000", "000000", "000000", "400003"};

// A file that can't be opened reads as an empty string, so a comparison with expected bytes fails
// instead of throwing.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int32_t> CellsOf(const BlockerGrid& grid) { return grid.Cells(); }

class ShipEditTest : public ShipMgrTest {
protected:
  // The base set-up runs first because the logic manager used on the next line belongs to the
  // engine globals. The saved sign's logic has to be registered before a test can create a sprite
  // by that name.
  void SetUp() override {
    ShipMgrTest::SetUp();
    g_ZanKel.m_pLogicMgr->Register(&ShipEditSaved, kShipEditSavedLogic, 0);
    g_bShipEditMode = 0;
    g_bShipEditFillNext = false;
  }

  // The path is cleared as well as the mode, since saving depends on it and one test relies on
  // finding it empty.
  void TearDown() override {
    g_sDevDataPath.clear();
    g_bShipEditMode = 0;
    ShipMgrTest::TearDown();
  }

  // The SHUTTLE docked with `layouts` blocker layouts in the archive.
  CShipInst* Dock(int32_t layouts) {
    ShipTypeSpec spec;
    spec.hold = kHold;
    spec.nBlockerLayouts = layouts;
    std::vector<rezfix::Item> items = ShipTypeItems(spec);
    // The rules travel in the same archive as the ship type, so they must be added before it is
    // opened.
    items.push_back({"INFO/VIREZADUVUVUZIV.FIX", kFixupRules});
    Open(items);
    CShipInst* ship = g_ShipMgr.CreateShipInst("SHUTTLE", 512, 384);
    g_ShipMgr.SetActiveShipInst(ship);
    // Cues recorded while docking are dropped, so the lists the tests compare hold only what the
    // editor played.
    m_Cues.Clear();
    return ship;
  }

  // BlockerLayout00 to 04 of distinct cells below the developer folder.
  void MakeDeveloperFolder() {
    // The ASSERT macros below return from the enclosing function, which is why this helper returns
    // nothing.
    g_sDevDataPath = m_Dev.Path();
    const std::string folder = m_Dev.MakeDir(m_sFolder);
    for (int32_t i = 0; i < 5; ++i) {
      if (i == 3) {
        // The link has no target, so an existence check that follows links would report number 03
        // as missing although its name is taken.
        ASSERT_EQ(symlink("gone/away.qbd", (folder + "/BlockerLayout03.qbd").c_str()), 0);
        continue;
      }
      BlockerGrid grid;
      grid.Create(6, 4);
      // The blocked cell moves with the number, so no two of the written layouts hold the same
      // cells.
      grid.At(i, 1) = 1;
      const std::string name =
          i == 2 ? "/BLOCKERLAYOUT02.QBD" : "/BlockerLayout0" + std::to_string(i) + ".qbd";
      ASSERT_TRUE(grid.WriteFile((folder + name).c_str()));
    }
  }

  std::string Dev(const std::string& name) const {
    return m_Dev.Path() + "/" + m_sFolder + "/" + name;
  }

  rezfix::TempFolder m_Dev;
  // Relative to the developer folder, and it must agree with the path the editor derives for the
  // SHUTTLE; otherwise saves find no folder.
  std::string m_sFolder = "win/org/rez/ships/SHUTTLE/BlockerLayouts";
};

TEST_F(ShipEditTest, GenerateSaveAndFillThroughTheKeys) {
  // The type holds layouts 0 to 4 and the folder 00 to 04, so the next file number, 5, is also the
  // next free index in the type.
  CShipInst* ship = Dock(5);
  MakeDeveloperFolder();
  int32_t bonus = 0;
  // A piece is placed so that switching the mode on has something to clear.
  ASSERT_TRUE(
      ship->PlacePiece(g_PieceMgr.CreatePieceInst(kColourBlue, kShapeSingle, 0, 0), 2, 2, &bonus));
  // The sign has to exist before the save: the save sets its state and number, and without a sign
  // no saved cue is played.
  CSprite* sign =
      g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(kShipEditSavedLogic, 8203, 0, 0, 10);
  ASSERT_NE(sign, nullptr);

  ASSERT_TRUE(ShipEditOnKeyDown(VK_F2, true));
  EXPECT_EQ(g_bShipEditMode, 1);
  EXPECT_TRUE(ship->m_Pieces.empty()) << "switching on clears the pieces";

  // The fix-up rules draw from the shared random numbers, so the seed decides which cells become 5
  // and which 6.
  ZanSeedRand(5);
  ASSERT_TRUE(ShipEditOnKeyDown(VK_F4, true));
  // The ring, the hull corners and edges blocked; the inside drawn 5 or 6 by the seeded rules,
  // a ring cell right of a 5 marked 7.
  const std::vector<int32_t> generated = CellsOf(ship->m_BlockerLayout.m_Cells);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 6; ++x) {
      const int32_t cell = generated[static_cast<size_t>(y * 6 + x)];
      const bool ring = x == 0 || y == 0 || x == 5 || y == 3;
      EXPECT_TRUE(ring ? cell == 1 || cell == 7 : cell == 5 || cell == 6) << x << "," << y;
    }
  }
  // Rows 1 and 2 both end their inside with a 5 at x = 4, so both ring cells at x = 5 are marked
  // 7. The left ring cells have no cell to their left and stay 1.
  EXPECT_EQ(generated, (std::vector<int32_t>{1, 1, 1, 1, 1, 1,  //
                                             1, 6, 6, 6, 5, 7,  //
                                             1, 6, 5, 5, 5, 7,  //
                                             1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(ship->m_bCompositeDirty);

  ASSERT_TRUE(ShipEditOnKeyDown(VK_F3, true));
  const std::string saved = Dev("BlockerLayout05.qbd");
  // The file must hold the serialised grid and nothing else, so the expected bytes are made by the
  // grid's own writer and compared whole.
  std::vector<uint8_t> expected(ship->m_BlockerLayout.m_Cells.SerialisedSize());
  ship->m_BlockerLayout.m_Cells.Write(expected.data(), expected.data() + expected.size());
  EXPECT_EQ(ReadAll(saved), std::string(expected.begin(), expected.end()));
  // State 15 starts the sign, and the user value carries the number 5 that it will show.
  EXPECT_EQ(sign->m_pLogic->m_nState, 15);
  EXPECT_EQ(sign->m_pLogic->m_nUser, 5u);
  ASSERT_EQ(ship->GetShip()->m_BlockerLayouts.size(), 6u) << "the type held 5";
  EXPECT_EQ(ship->m_BlockerLayout.m_nNumber, 5);
  EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{"GAME_EDIT_MODEON", "GAME_EDIT_BLOCKERSCLEAR",
                                                      "GAME_EDIT_BLOCKERSSAVED"}));

  // The layout now bears number 5, which the type already has, so a second save is refused with
  // its own cue and no file 06 appears.
  m_Cues.Clear();
  ASSERT_TRUE(ShipEditOnKeyDown(VK_F3, true));
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_EDIT_BLOCKERSEXIST"});
  EXPECT_FALSE(fs::exists(Dev("BlockerLayout06.qbd")));

  // The first F4 generated, so this one fills: all 24 cells become 1 and the live hold has no
  // empty cell left.
  ASSERT_TRUE(ShipEditOnKeyDown(VK_F4, true));
  EXPECT_EQ(CellsOf(ship->m_BlockerLayout.m_Cells), std::vector<int32_t>(24, 1));
  EXPECT_EQ(ship->m_LiveHold.CountCells(kCargoEmpty), 0);
}

TEST_F(ShipEditTest, ASaveTheTypeDoesNotReachStaysOutOfIt) {
  // The type holds layouts 0 to 3 while the folder is taken up to 04. The file gets number 5, but
  // the type's next index is 4, so adding it would leave a gap; the save still succeeds.
  CShipInst* ship = Dock(4);
  MakeDeveloperFolder();
  ZanSeedRand(5);
  ASSERT_TRUE(ship->EditClearBlockers());
  ASSERT_TRUE(ship->EditSaveBlockerLayout());
  EXPECT_TRUE(fs::exists(Dev("BlockerLayout05.qbd")));
  EXPECT_EQ(ship->GetShip()->m_BlockerLayouts.size(), 4u);
  EXPECT_TRUE(m_Cues.Names().empty()) << "no saved sign, no sound";
}

TEST_F(ShipEditTest, SavesFailWithoutAWritableFolder) {
  CShipInst* ship = Dock(2);
  ZanSeedRand(5);
  ASSERT_TRUE(ship->EditClearBlockers());
  EXPECT_FALSE(ship->EditSaveBlockerLayout()) << "no developer folder outside developer mode";
  // The developer path is now valid, but the folder for the ship type below it was not made, and
  // the save must not create it.
  g_sDevDataPath = m_Dev.Path();
  EXPECT_FALSE(ship->EditSaveBlockerLayout()) << "the type's folder is missing";
  EXPECT_FALSE(fs::exists(m_Dev.Path() + "/win"));
  // A ship built directly, without the manager docking it, has to refuse all four operations.
  CShipInst idle;
  EXPECT_FALSE(idle.EditClearBlockers());
  EXPECT_FALSE(idle.EditFillBlockers());
  EXPECT_FALSE(idle.ApplyBlockerFixup());
  EXPECT_FALSE(idle.EditSaveBlockerLayout());
}

// The state before a key press and what must follow: whether the handler takes the key, whether
// edit mode is on afterwards and which cues were played.
struct KeyCase {
  const char* name;
  bool bDevMode;
  bool bEditMode;
  bool bFillNext;
  int32_t nKey;
  bool bTaken;
  bool bEditAfter;
  std::vector<std::string> cues;
};

class ShipEditKeys : public ShipEditTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ShipEditKeys, TakeOnlyTheirKeysInDeveloperMode) {
  const KeyCase& c = GetParam();
  // With two layouts in the type, the docked ship's own layout already has a number there, which
  // gives the F3 case its refusal.
  Dock(2);
  g_bShipEditMode = c.bEditMode ? 1 : 0;
  g_bShipEditFillNext = c.bFillNext;
  EXPECT_EQ(ShipEditOnKeyDown(c.nKey, c.bDevMode), c.bTaken);
  EXPECT_EQ(g_bShipEditMode != 0, c.bEditAfter);
  EXPECT_EQ(m_Cues.Names(), c.cues);
}

// Taking a key is not the same as succeeding: F3 on an existing layout is taken and plays the
// refusal cue. Outside developer mode no key is taken, even with edit mode on, and the mode stays
// as it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShipEditKeys,
    testing::Values(
        KeyCase{"F2 on", true, false, true, VK_F2, true, true, {"GAME_EDIT_MODEON"}},
        KeyCase{"F2 off", true, true, false, VK_F2, true, false, {"GAME_EDIT_MODEOFF"}},
        KeyCase{"F2 outside developer mode", false, false, false, VK_F2, false, false, {}},
        KeyCase{"F3 outside edit mode", true, false, false, VK_F3, false, false, {}},
        KeyCase{"F4 outside edit mode", true, false, false, VK_F4, false, false, {}},
        KeyCase{"F4 generates", true, true, false, VK_F4, true, true, {"GAME_EDIT_BLOCKERSCLEAR"}},
        KeyCase{"F4 fills", true, true, true, VK_F4, true, true, {"GAME_EDIT_BLOCKERSFILL"}},
        KeyCase{"F4 edit mode without developer mode", false, true, false, VK_F4, false, true, {}},
        KeyCase{"F3 of a layout the type has", true, true, false, VK_F3, true, true,
                {"GAME_EDIT_BLOCKERSEXIST"}},
        KeyCase{"F5 in edit mode", true, true, false, VK_F5, false, true, {}}),
    ZanNameFromLabel());

TEST_F(ShipEditTest, SwitchingOnStartsWithGenerating) {
  Dock(2);
  // Set on purpose, so that the test shows F2 clearing a flag left from earlier; the F4 after it
  // generates and sets the flag again.
  g_bShipEditFillNext = true;
  ShipEditOnKeyDown(VK_F2, true);
  EXPECT_FALSE(g_bShipEditFillNext);
  ShipEditOnKeyDown(VK_F4, true);
  EXPECT_TRUE(g_bShipEditFillNext);
}

// The signs on the fake clock with the tween double. The saved sign's frames are 200 x 40; the
// white digits are 10 + d pixels wide, each filled with its own colour.
class ShipEditSignTest : public ShipEditTest {
protected:
  void SetUp() override {
    ShipEditTest::SetUp();
    g_ZanKel.m_pLogicMgr->Register(&ShipEditModeOnOff, kShipEditModeOnOffLogic, 0);
    CImageMgr* images = g_ZanKel.m_pImageMgr;
    for (int32_t frame = 0; frame < 2; ++frame) {
      images->AddEmptyImage(200, 40, "GAME_EDIT_SIGNS_MODE", frame, 255);
      CImage* sign = images->AddEmptyImage(200, 40, "GAME_EDIT_SIGNS_SAVED", frame, 255);
      // Frame 0 is black and frame 1 white, so a black pixel found in frame 1 later shows that
      // frame 0 was copied over it.
      sign->m_pTex->FillRegion(frame == 0 ? 0xff000000 : 0xffffffff, 0xffffffff, nullptr);
    }
    for (int32_t digit = 0; digit < 10; ++digit) {
      CImage* image = images->AddEmptyImage(10 + digit, 8, "GAME_EDIT_NUMBERS_WHITE", digit, 255);
      // With the hot spot at the top left corner, the position a digit is drawn at is also its
      // first pixel.
      image->m_nHotSpotX = 0;
      image->m_nHotSpotY = 0;
      // The colour is the digit plus one, so that even digit 0 differs from the black background.
      image->m_pTex->FillRegion(0xff000000 | static_cast<uint32_t>(digit + 1), 0xffffffff, nullptr);
    }
  }

  // Both the time and the frame length are set before the update, so the logics see the new
  // frame's clock.
  void Frame() {
    g_dwGameTime += 16;
    g_dwFrameTime = 16;
    g_ZanKel.m_pDynamicMgr->Update(false);
  }

  // The clock moves in steps of 16, so it may pass the given time by up to 15 ms. Callers
  // therefore allow a margin, such as 120 ms for a tween of 100.
  void FramesUntil(uint32_t time) {
    while (g_dwGameTime < time) {
      Frame();
    }
  }
};

TEST_F(ShipEditSignTest, TheModeSignFadesInAndOutWithTheMode) {
  CSprite* sign =
      g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(kShipEditModeOnOffLogic, 8202, 0, 0, 10);
  Frame();
  EXPECT_EQ(sign->m_pLogic->m_nState, 0) << "idle without a docked ship";
  Dock(2);
  Frame();
  EXPECT_EQ(sign->m_pLogic->m_nState, 90002);
  EXPECT_TRUE(sign->IsHidden());
  // Only the global changes here; the sign notices it in its next update and starts the fade in.
  g_bShipEditMode = 1;
  Frame();
  ASSERT_EQ(m_Links.tweens.size(), 1u);
  EXPECT_EQ(m_Links.tweens[0].nState, 29701);
  EXPECT_EQ(m_Links.tweens[0].nDuration, 100u);
  EXPECT_EQ(sign->m_nFrame, 1);
  FramesUntil(g_dwGameTime + 120);
  EXPECT_EQ(sign->m_pLogic->m_nState, 15);
  EXPECT_FALSE(sign->IsHidden());
  g_bShipEditMode = 0;
  Frame();
  ASSERT_EQ(m_Links.tweens.size(), 2u);
  EXPECT_EQ(m_Links.tweens[1].nState, 29702);
  EXPECT_EQ(m_Links.tweens[1].nDuration, 300u);
  EXPECT_EQ(m_Links.tweens[1].nStart, g_dwGameTime + 500);
  EXPECT_EQ(sign->m_nFrame, 0);
  // The fade out begins after 500 ms and lasts 300, so it is over at 800, inside the 820 waited
  // for.
  FramesUntil(g_dwGameTime + 820);
  EXPECT_EQ(sign->m_pLogic->m_nState, 90002);
}

// A number to show and the x at which each of its digits must begin.
struct DigitCase {
  const char* name;
  int32_t nNumber;
  std::vector<int32_t> starts;
};

class SavedSignDigits : public ShipEditSignTest, public testing::WithParamInterface<DigitCase> {};

TEST_P(SavedSignDigits, StampTheNumberFromX85ByEachDigitsWidth) {
  const DigitCase& c = GetParam();
  Dock(2);
  CSprite* sign =
      g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(kShipEditSavedLogic, 8203, 0, 0, 10);
  Frame();
  EXPECT_TRUE(sign->IsHidden());
  // The state and number are written directly, as a save would leave them, so that no file or type
  // is involved.
  sign->m_pLogic->m_nState = 15;
  sign->m_pLogic->m_nUser = static_cast<uint32_t>(c.nNumber);
  Frame();
  EXPECT_EQ(sign->m_nFrame, 1);
  CZanTex* shown = g_ZanKel.m_pImageMgr->GetImage("GAME_EDIT_SIGNS_SAVED", 1)->m_pTex;
  const std::string text = std::to_string(c.nNumber);
  ASSERT_EQ(c.starts.size(), text.size());
  // This pixel lies one column left of the first digit, where only the copied background can show.
  EXPECT_EQ(shown->GetPixel(84, 17) & 0xffffff, 0u) << "frame 0 copied under the digits";
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t colour = static_cast<uint32_t>(text[i] - '0' + 1);
    // Each start is the previous one plus that digit's width: for 100 the 1 is 11 wide and the 0
    // is 10, giving 85, 96 and 106. Row 17 is the digits' top row and row 16 is still background.
    EXPECT_EQ(shown->GetPixel(c.starts[i], 17) & 0xffffff, colour) << i;
    EXPECT_EQ(shown->GetPixel(c.starts[i], 16) & 0xffffff, 0u) << i;
  }
  ASSERT_EQ(m_Links.tweens.size(), 1u);
  EXPECT_EQ(m_Links.tweens[0].nDuration, 100u);
  // Frames run for as long as the fade in state lasts, so the check below sees the state directly
  // after it.
  while (sign->m_pLogic->m_nState == 29701) {
    Frame();
  }
  EXPECT_EQ(sign->m_pLogic->m_nState, 11);
  Frame();
  ASSERT_EQ(m_Links.tweens.size(), 2u);
  EXPECT_EQ(m_Links.tweens[1].nDuration, 500u);
  EXPECT_EQ(m_Links.tweens[1].nStart, g_dwGameTime + 2000);
  // The sign stays for 2000 ms and fades for 500, so it is hidden again by 2500, within the 2520
  // allowed.
  FramesUntil(g_dwGameTime + 2520);
  EXPECT_EQ(sign->m_pLogic->m_nState, 90002);
  EXPECT_TRUE(sign->IsHidden());
}

INSTANTIATE_TEST_SUITE_P(Numbers, SavedSignDigits,
                         testing::Values(DigitCase{"five", 5, {85}},
                                         DigitCase{"seventeen", 17, {85, 96}},
                                         DigitCase{"one hundred", 100, {85, 96, 106}}),
                         ZanNameFromLabel());

}  // namespace
