/*
 * Drives button, radio and slider controls, whose pictures are sprites of a display root, and
 * checks what they show, post and play. Tests script mouse input, call Pump to deliver it and
 * collect the posted commands, then call Frame with a number of milliseconds; changes of flags or
 * mouse state reach the sprite with that frame, not before. The fixtures' helpers give
 * heap-allocated controls to the GUI manager, which deletes them on removal while they carry the
 * owned flag. Other tests keep a control on the stack and never add it. A few free the root first,
 * to see that controls cope once their sprites are gone.
 */
#include <string>
#include <vector>

#include "app/gui/GuiKelFixture.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/gui/ZanGuiKelRadioCtrl.h"
#include "app/gui/ZanGuiKelSliderCtrl.h"
#include "support/TestNames.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "platform/win32/WinCursor.h"

namespace {

constexpr int32_t kCommand = 40100;
constexpr int32_t kLayer = 2011;

// Blinking as the game starts it: 3 s in phases of 333 ms.
void StartBlinking(CZanGuiCtrl* ctrl) {
  // The phase flag is left alone, so a fresh control starts in the off phase and first shows frame
  // 4 when these 333 ms have run out.
  ctrl->m_nBlinkTimeLeft = 3000;
  ctrl->m_nBlinkPeriod = 333;
  ctrl->m_nBlinkPhaseLeft = 333;
}

// The tests expect these frames of the button's set: 1 at rest, 2 pressed, 3 disabled, 4 hovered
// or in the on phase of a blink.
class KelButtonTest : public GuiKelTest {
protected:
  // A button on (20, 20): its rectangle runs from (16, 17) to (23, 22).
  CZanGuiKelButtonCtrl* AddButton(uint32_t flags = 0, const char* set = "GAME_BTN") {
    // GoogleTest's ASSERT macros need a function returning void, so EXPECT is used and a test runs
    // on after a failed create, with a button that has no sprite. Once added, the button belongs
    // to the manager; a test may delete it itself only after the owned flag has been cleared.
    auto* button = new CZanGuiKelButtonCtrl;
    EXPECT_TRUE(button->CreateFromImageSetName(5, 20, 20, kLayer, kCommand, m_pKel.get(), set,
                                               flags));
    EXPECT_TRUE(m_Gui.AddCtrl(button));
    return button;
  }
  // A missing sprite gives -1, which matches no expected frame, so the check fails without
  // dereferencing null.
  int32_t ShownFrame(CZanGuiKelButtonCtrl* button) {
    CSprite* sprite = button->GetSprite();
    return sprite != nullptr ? sprite->m_nFrame : -1;
  }
};

// The sprite sits on the midpoint of the rectangle cut down to whole pixels, not on the point
// passed to create: (16 + 23) / 2 = 19, one left of 20.
TEST_F(KelButtonTest, CreatesItsSpriteOnTheCentreShowingTheFirstFrame) {
  CZanGuiKelButtonCtrl* button = AddButton(CZanGuiCtrl::kClipToBackFrame);
  EXPECT_EQ(button->m_rc.left, 16);
  EXPECT_EQ(button->m_rc.top, 17);
  EXPECT_EQ(button->m_rc.right, 23);
  EXPECT_EQ(button->m_rc.bottom, 22);
  CSprite* sprite = button->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->m_nLayer, kLayer);
  EXPECT_EQ(sprite->m_nFrame, 1);
  EXPECT_EQ(sprite->m_pLogic->m_pUser, button);
  EXPECT_NE(sprite->m_dwVisualFlags & CVisual::kClipToBackFrame, 0u);
  EXPECT_FALSE(sprite->IsHidden());
  EXPECT_EQ(button->m_nFadeDelay, 100u);
  EXPECT_EQ(button->m_nFadeDuration, 350u);
  Frame(16);
  // The marker reads 0 for a drawn sprite; the fade test below finds -1 on one that was skipped.
  EXPECT_EQ(sprite->m_Drawn.marker, 0) << "drawn";
  EXPECT_EQ(sprite->m_nX, 19);
}

// A finished click drops the hover although the cursor is still on the button, and the next move
// inside brings it back. The release at (21, 20) is a pixel away from the press and still counts,
// because it lies inside the rectangle.
TEST_F(KelButtonTest, TheScriptedMouseClicksThroughTheManager) {
  CZanGuiKelButtonCtrl* button = AddButton(CZanGuiCtrl::kHoverCapable);
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 1);
  ScriptMouseMove(20, 20);
  EXPECT_TRUE(Pump().empty());
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 4) << "hovered";
  ScriptMouseButton(EMouseButton::Left, true, 20, 20);
  EXPECT_TRUE(Pump().empty());
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 2) << "pressed";
  ScriptMouseButton(EMouseButton::Left, false, 21, 20);
  EXPECT_EQ(Pump(), (std::vector<int32_t>{kCommand}));
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 1) << "the click ended the hover";
  ScriptMouseMove(22, 21);
  Pump();
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 4);
  ScriptMouseMove(50, 40);
  Pump();
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 1);
}

// The command hangs on where the button is released, not on the press. The return to frame 1 shows
// that the release reached the button even though (50, 40) is outside its rectangle.
TEST_F(KelButtonTest, ReleasedElsewhereNothingIsPostedAndTheButtonRests) {
  CZanGuiKelButtonCtrl* button = AddButton();
  ScriptMouseButton(EMouseButton::Left, true, 20, 20);
  Pump();
  Frame(16);
  ASSERT_EQ(ShownFrame(button), 2);
  ScriptMouseMove(50, 40);
  ScriptMouseButton(EMouseButton::Left, false, 50, 40);
  EXPECT_TRUE(Pump().empty());
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 1);
}

// The disabled state outranks both hover and press when the frame is chosen.
TEST_F(KelButtonTest, DisabledShowsFrameThreeWhatever) {
  CZanGuiKelButtonCtrl* button = AddButton(CZanGuiCtrl::kDisabled | CZanGuiCtrl::kHoverCapable);
  ScriptMouseMove(20, 20);
  ScriptClick(EMouseButton::Left, 20, 20);
  EXPECT_TRUE(Pump().empty());
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 3);
}

// The frame that finds a fade flag merely starts the clock, hence the short Frame(10) before each
// fade. Fading in has no delay: 175 of 350 ms gives 128, about half of 255. Had the first 10 ms
// counted, the value would be near 135.
TEST_F(KelButtonTest, FadesInFromNothingAndOutToItsRemoval) {
  CZanGuiKelButtonCtrl* button = AddButton(CZanGuiCtrl::kFadeIn);
  CSprite* sprite = button->GetSprite();
  const uint32_t serial = button->m_nSpriteSerial;
  Frame(10);
  EXPECT_TRUE(sprite->IsHidden()) << "invisible on its first frame";
  EXPECT_EQ(sprite->m_Drawn.marker, -1) << "and not drawn";
  EXPECT_FALSE(button->Has(CZanGuiCtrl::kFadeIn));
  Frame(175);
  EXPECT_FALSE(sprite->IsHidden());
  EXPECT_NE(sprite->m_dwVisualFlags & CVisual::kTransparent, 0u);
  EXPECT_EQ(sprite->m_nTransparency, 128);
  Frame(175);
  EXPECT_EQ(sprite->m_dwVisualFlags & (CVisual::kHidden | CVisual::kTransparent), 0u)
      << "fully opaque after 350 ms";
  button->m_dwFlags |= CZanGuiCtrl::kFadeOut;
  // Fading out waits for the delay first. Counted from the starting frame, 90 + 175 + 185 = 450
  // ms, exactly the 100 ms delay plus the 350 ms duration, so the fade ends on the last of these
  // frames.
  Frame(10);
  Frame(90);
  EXPECT_EQ(sprite->m_dwVisualFlags & CVisual::kTransparent, 0u) << "opaque through the delay";
  Frame(175);
  EXPECT_NE(sprite->m_dwVisualFlags & CVisual::kTransparent, 0u);
  // By now 265 ms have passed, 165 of them after the delay. That is 47 per cent of the fade, so
  // the value is checked against a band around the middle.
  EXPECT_GT(sprite->m_nTransparency, 100);
  EXPECT_LT(sprite->m_nTransparency, 160);
  Frame(185);
  EXPECT_TRUE(button->Has(CZanGuiCtrl::kRemove));
  EXPECT_TRUE(sprite->IsHidden());
  EXPECT_EQ(m_Gui.GetCount(), 1) << "still held until the next update";
  // This update deletes the button, so neither it nor its sprite may be read afterwards; the
  // serial saved at the start is what the sprite is looked up by.
  Frame(16);
  EXPECT_EQ(m_Gui.GetCount(), 0);
  EXPECT_EQ(Dynamics()->FindSpriteByBrand(serial), nullptr) << "its sprite went with it";
}

TEST_F(KelButtonTest, TheHiddenFlagHidesAndShowsTheSprite) {
  CZanGuiKelButtonCtrl* button = AddButton();
  Frame(16);
  CSprite* sprite = button->GetSprite();
  button->m_dwFlags |= CZanGuiCtrl::kHidden;
  EXPECT_FALSE(sprite->IsHidden()) << "applied at the sprite's next logic run";
  Frame(16);
  EXPECT_TRUE(sprite->IsHidden());
  button->m_dwFlags &= ~CZanGuiCtrl::kHidden;
  Frame(16);
  EXPECT_FALSE(sprite->IsHidden());
}

struct PixelCase {
  const char* name;
  uint32_t flags;
  int32_t x;
  bool posts;
};

// The last two cases click the same column, so the flag alone decides between a miss and a
// command.
const PixelCase kPixelCases[] = {
    {"opaque half under the pixel test", CZanGuiCtrl::kPixelHitTest, 22, true},
    {"clear half under the pixel test", CZanGuiCtrl::kPixelHitTest, 17, false},
    {"clear half by the rectangle", 0, 17, true},
};

// WithParamInterface is mixed in because TestWithParam would bring a second testing::Test base
// beside the one inherited through KelButtonTest.
class KelButtonPixelTest : public KelButtonTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(KelButtonPixelTest, ClicksOnClearPixelsMissUnderThePixelTest) {
  const PixelCase& c = GetParam();
  AddButton(c.flags, "GAME_HOLE");
  Frame(16);
  ScriptClick(EMouseButton::Left, c.x, 20);
  EXPECT_EQ(Pump(), c.posts ? std::vector<int32_t>{kCommand} : std::vector<int32_t>{});
}

// GoogleTest requires the generated case names to be unique within one suite, so labels in a table
// must not repeat.
INSTANTIATE_TEST_SUITE_P(Cases, KelButtonPixelTest, ::testing::ValuesIn(kPixelCases),
                         ZanNameFromLabel{});

TEST_F(KelButtonTest, APicturePaintedBySoftwareWithoutAlphaIsHitEverywhere) {
  CImage* image = Images()->AddEmptyImage(8, 6, "GAME_PAINTED", 1, 0);
  ASSERT_NE(image, nullptr);
  // The fill colour has 0 in its top byte, so a pixel test that took this byte for alpha would
  // miss everywhere.
  ASSERT_TRUE(image->m_pTex->FillRegion(0x00336699, 0xffffffff, nullptr));
  CZanGuiKelButtonCtrl* button = AddButton(CZanGuiCtrl::kPixelHitTest, "GAME_PAINTED");
  Frame(16);
  // The sprite sits on the truncated centre (19, 19), its hot spot at (4, 3).
  ASSERT_EQ(button->GetSprite()->m_nX, 19);
  // The 8 by 6 picture starts at 19 - 4 = 15 and 19 - 3 = 16, and so covers x 15 to 22 and y 16 to
  // 21. The pixel test follows the sprite's place and not the control's rectangle, which lies one
  // pixel further right and down.
  EXPECT_TRUE(button->HitTest(15, 16));
  EXPECT_TRUE(button->HitTest(22, 21));
  EXPECT_FALSE(button->HitTest(23, 21));
  EXPECT_FALSE(button->HitTest(22, 22));
}

TEST_F(KelButtonTest, BlinkingAlternatesFramesUntilAPressEndsIt) {
  CZanGuiKelButtonCtrl* button = AddButton();
  Frame(16);
  StartBlinking(button);
  std::vector<int32_t> shown;
  // Nine frames of 37 ms make one phase of 333 ms.
  for (int phase = 0; phase < 5; ++phase) {
    for (int i = 0; i < 9; ++i) {
      Frame(37);
    }
    shown.push_back(ShownFrame(button));
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{4, 1, 4, 1, 4}));
  // Five phases have used 1665 of the 3000 ms, so 1335 ms of blinking are still due and the zero
  // checked below is the work of the press.
  ScriptMouseButton(EMouseButton::Left, true, 20, 20);
  Pump();
  Frame(16);
  EXPECT_EQ(ShownFrame(button), 2);
  EXPECT_EQ(button->m_nBlinkTimeLeft, 0u);
  EXPECT_FALSE(button->Has(CZanGuiCtrl::kBlinkPhaseOn));
}

TEST_F(KelButtonTest, BlinkingEndsAfterItsTime) {
  CZanGuiKelButtonCtrl* button = AddButton();
  StartBlinking(button);
  // The frames add up to 3200 ms. After 37 of them 40 ms are left and the next one takes 80, so
  // the unsigned counter has to stop at 0 instead of wrapping.
  for (int i = 0; i < 40; ++i) {
    Frame(80);
  }
  EXPECT_EQ(button->m_nBlinkTimeLeft, 0u);
  EXPECT_EQ(ShownFrame(button), 1);
}

TEST_F(KelButtonTest, DrawToStampsTheCurrentPicture) {
  CZanGuiKelButtonCtrl* button = AddButton();
  CImage* canvas = Images()->AddEmptyImage(32, 32, "GAME_CANVAS", 1, 1);
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(canvas->m_pTex->FillRegion(0xff000000, 0xffffffff, nullptr));
  // No frame runs between setting this flag and drawing, so DrawTo must choose the picture from
  // the flags as they stand. Frame numbers start at 1 and the colour table at 0, which makes index
  // 2 the disabled frame.
  button->m_dwFlags |= CZanGuiCtrl::kDisabled;
  EXPECT_TRUE(button->DrawTo(canvas, 10, 10));
  EXPECT_EQ(canvas->m_pTex->GetPixel(10, 10) & 0xFFFFFF, kFrameColours[2] & 0xFFFFFF);
  // With the hot spot (4, 3) on (10, 10) the picture's top left corner falls on (6, 7), and (5, 7)
  // beside it keeps the black of the canvas. The masks leave the alpha byte out of the comparison.
  EXPECT_EQ(canvas->m_pTex->GetPixel(6, 7) & 0xFFFFFF, kFrameColours[2] & 0xFFFFFF)
      << "the hot spot lands on the point";
  EXPECT_EQ(canvas->m_pTex->GetPixel(5, 7) & 0xFFFFFF, 0u);
  EXPECT_FALSE(button->DrawTo(nullptr, 0, 0));
}

TEST_F(KelButtonTest, DeletingTheButtonLetsGoOfItsSpriteEvenWhileTheRootIsInactive) {
  CZanGuiKelButtonCtrl* button = AddButton();
  CSprite* sprite = button->GetSprite();
  const uint32_t serial = button->m_nSpriteSerial;
  m_pKel->m_bActive = false;
  // Removal deletes the button, while its sprite lives on until the root runs another frame. The
  // sprite's pointer back to the button must therefore be cleared at once, or its logic would
  // follow a dead pointer. Because the sprite is just marked for deletion, it can still be read in
  // the next two checks.
  m_Gui.RemoveCtrl(button);
  EXPECT_EQ(sprite->m_pLogic->m_pUser, nullptr);
  EXPECT_NE(sprite->m_dwKelFlags & CDynamic::kDeleteMe, 0u);
  m_pKel->m_bActive = true;
  Frame(16);
  EXPECT_EQ(Dynamics()->FindSpriteByBrand(serial), nullptr);
}

TEST_F(KelButtonTest, ResetLetsGoOfTheSpriteToo) {
  CZanGuiKelButtonCtrl* button = AddButton();
  CSprite* sprite = button->GetSprite();
  button->Reset();
  EXPECT_EQ(sprite->m_pLogic->m_pUser, nullptr);
  EXPECT_EQ(button->GetSprite(), nullptr);
  EXPECT_EQ(button->m_nId, -1);
  EXPECT_FALSE(button->Has(CZanGuiCtrl::kOwned)) << "every flag goes, ownership too";
  // Without the owned flag RemoveCtrl takes the button off the list but does not delete it, which
  // leaves the delete below to the test.
  EXPECT_TRUE(m_Gui.RemoveCtrl(button));
  delete button;
}

struct RefusalCase {
  const char* name;
  bool root;
  const char* set;
  const char* logic;
};

// A null logic name selects the create call that uses the engine's own logic; the last case goes
// through CreateWithLogic.
const RefusalCase kRefusalCases[] = {
    {"no root", false, "GAME_BTN", nullptr},
    {"unknown set", true, "GAME_NONE", nullptr},
    {"no set name", true, nullptr, nullptr},
    {"set without pictures", true, "GAME_EMPTY", nullptr},
    {"unknown logic", true, "GAME_BTN", "NoSuchLogic"},
};

class KelButtonRefusalTest : public KelButtonTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(KelButtonRefusalTest, CreateFailsAndLeavesNoSprite) {
  const RefusalCase& c = GetParam();
  // The set has to be known by name yet hold nothing, so adding an image creates it and deleting
  // its images empties it.
  Images()->AddEmptyImage(4, 4, "GAME_EMPTY", 1, 0);
  Images()->FindImageSet("GAME_EMPTY")->DeleteAllImages();
  const int32_t before = Dynamics()->GetCount();
  CZanGuiKelButtonCtrl button;
  CZanKel* kel = c.root ? m_pKel.get() : nullptr;
  const bool made =
      c.logic != nullptr
          ? button.CreateWithLogic(5, 20, 20, kLayer, kCommand, kel, c.set, c.logic, 0)
          : button.CreateFromImageSetName(5, 20, 20, kLayer, kCommand, kel, c.set, 0);
  EXPECT_FALSE(made);
  EXPECT_EQ(Dynamics()->GetCount(), before);
  EXPECT_EQ(button.GetSprite(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, KelButtonRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         ZanNameFromLabel{});

// A logic function is registered as a plain function pointer, so its count lives in a global that
// a test must zero before use.
int g_nOwnLogicRuns = 0;
int OwnLogic(CDynamic* dynamic) {
  // Runs count while the sprite carries a user pointer, so the tests also learn that the control
  // was attached before the logic ran.
  if (dynamic->m_pLogic->m_pUser != nullptr) {
    ++g_nOwnLogicRuns;
  }
  return 1;
}

TEST_F(KelButtonTest, TheCallersLogicGetsTheButton) {
  m_pKel->m_pLogicMgr->Register(&OwnLogic, "MenuButtonLogic", 0);
  g_nOwnLogicRuns = 0;
  // This button never joins the manager. It is destroyed at the end of the test body, while the
  // fixture's root still exists.
  CZanGuiKelButtonCtrl button;
  ASSERT_TRUE(button.CreateWithLogic(5, 20, 20, kLayer, kCommand, m_pKel.get(), "GAME_BTN",
                                     "MenuButtonLogic", CZanGuiCtrl::kFadeIn));
  EXPECT_EQ(button.GetSprite()->m_pLogic->m_pUser, &button);
  EXPECT_FALSE(button.GetSprite()->IsHidden()) << "the fade belongs to the engine's logic";
  Frame(16);
  EXPECT_EQ(g_nOwnLogicRuns, 1);
  // Creating with a caller's logic does not register the engine's logic as a side effect.
  EXPECT_EQ(m_pKel->m_pLogicMgr->Find(CZanGuiKelButtonCtrl::kLogicName), nullptr);
}

TEST_F(KelButtonTest, ARootFreedAndStartedAgainStillMakesButtons) {
  AddButton();
  m_Gui.Clear();
  m_pKel->Free();
  // The managers start afresh here. LoadSets brings the picture sets back, but the button's logic
  // has to be registered again by the create call, so remembering an earlier registration across
  // roots would fail this test.
  ASSERT_TRUE(m_pKel->Init(m_hWnd, 64, 48, 32, kFlags, nullptr, nullptr));
  LoadSets();
  ASSERT_TRUE(m_Gui.Init());
  CZanGuiKelButtonCtrl* button = AddButton();
  EXPECT_NE(button->GetSprite(), nullptr);
  EXPECT_NE(m_pKel->m_pLogicMgr->Find(CZanGuiKelButtonCtrl::kLogicName), nullptr);
}

TEST_F(KelButtonTest, ControlsOutliveTheirRootsManagers) {
  CZanGuiKelButtonCtrl* button = AddButton(CZanGuiCtrl::kPixelHitTest);
  // The button still refers to its root after this, but finds no sprite there. Click feedback goes
  // on answering true, unlike that of a button never given a root. The Clear at the end then
  // deletes a control whose sprite has already gone.
  m_pKel->Free();
  EXPECT_EQ(button->GetSprite(), nullptr);
  EXPECT_FALSE(button->HitTest(20, 20));
  EXPECT_TRUE(button->Update());
  EXPECT_TRUE(button->Feedback(CZanGuiCtrl::kFeedbackClick));
  EXPECT_FALSE(button->DrawTo(nullptr, 0, 0));
  m_Gui.Clear();
}

using Sounds = std::vector<std::string>;

struct SoundCase {
  const char* name;
  uint32_t flags;
  Sounds sounds;
};

const SoundCase kSoundCases[] = {
    {"hover without the highlight is silent", CZanGuiCtrl::kHoverCapable,
     {"GAME_BUTTONCLICK"}},
    {"hover with the highlight grows", CZanGuiCtrl::kHoverCapable | CZanGuiCtrl::kHoverHighlight,
     {"GAME_BUTTONGROW", "GAME_BUTTONCLICK"}},
    {"no hover without the capability", CZanGuiCtrl::kHoverHighlight, {"GAME_BUTTONCLICK"}},
};

class KelButtonSoundTest : public KelButtonTest,
                           public ::testing::WithParamInterface<SoundCase> {};

// The second move stays inside the button, so a sound tied to moving instead of entering would be
// heard twice. The grow sound needs both the hover capability and the highlight flag.
TEST_P(KelButtonSoundTest, HoverAndClickSoundsPlayOnce) {
  AddButton(GetParam().flags);
  ScriptMouseMove(20, 20);
  ScriptMouseMove(21, 20);
  ScriptClick(EMouseButton::Left, 21, 20);
  Pump();
  EXPECT_EQ(PlayedSounds(), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, KelButtonSoundTest, ::testing::ValuesIn(kSoundCases),
                         ZanNameFromLabel{});

TEST_F(KelButtonTest, FeedbackWithoutARootIsRefusedAndSilent) {
  CZanGuiKelButtonCtrl loose;
  EXPECT_FALSE(loose.Feedback(CZanGuiCtrl::kFeedbackHover));
  EXPECT_FALSE(loose.Feedback(CZanGuiCtrl::kFeedbackClick));
  CZanGuiKelRadioCtrl radio;
  EXPECT_FALSE(radio.Feedback(CZanGuiCtrl::kFeedbackClick));
  // A radio control has no hover sound, so this feedback has nothing to fail on, while a click
  // needs the root to play its sound.
  EXPECT_TRUE(radio.Feedback(CZanGuiCtrl::kFeedbackHover));
  EXPECT_TRUE(PlayedSounds().empty());
}

class KelRadioTest : public GuiKelTest {};

TEST_F(KelRadioTest, ShowsItsStateAndSwitchesOnClicks) {
  auto* radio = new CZanGuiKelRadioCtrl;
  // The command for switching off, 601, comes before the one for switching on, 602. The control
  // starts off, so the first click posts 602.
  ASSERT_TRUE(radio->CreateFromImageSetName(6, 30, 20, kLayer, 601, 602, m_pKel.get(), "GAME_BTN",
                                            CZanGuiCtrl::kHoverCapable));
  ASSERT_TRUE(m_Gui.AddCtrl(radio));
  Frame(16);
  CSprite* sprite = radio->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->m_nFrame, 1);
  EXPECT_EQ(sprite->m_nX, 29) << "on the truncated centre of its rectangle";
  ScriptMouseMove(30, 20);
  Pump();
  Frame(16);
  EXPECT_EQ(sprite->m_nFrame, 4) << "off and hovered";
  ScriptClick(EMouseButton::Left, 30, 20);
  EXPECT_EQ(Pump(), (std::vector<int32_t>{602}));
  Frame(16);
  EXPECT_EQ(sprite->m_nFrame, 2) << "on";
  ScriptClick(EMouseButton::Left, 30, 20);
  EXPECT_EQ(Pump(), (std::vector<int32_t>{601}));
  EXPECT_EQ(PlayedSounds(), (Sounds{"GAME_BUTTONCLICK", "GAME_BUTTONCLICK"}));
  radio->m_dwFlags |= CZanGuiCtrl::kHidden;
  Frame(16);
  EXPECT_TRUE(sprite->IsHidden());
  EXPECT_TRUE(radio->Feedback(CZanGuiCtrl::kFeedbackHover));
}

TEST_F(KelRadioTest, TheCallersLogicGetsTheControlAndABadNameMakesNothing) {
  m_pKel->m_pLogicMgr->Register(&OwnLogic, "MenuCheckLogic", 0);
  g_nOwnLogicRuns = 0;
  CZanGuiKelRadioCtrl radio;
  const int32_t before = Dynamics()->GetCount();
  EXPECT_FALSE(radio.CreateWithLogic(6, 30, 20, kLayer, 601, 602, m_pKel.get(), "GAME_BTN",
                                     "NoSuchLogic", 0));
  // A null logic name is refused too and not replaced by the engine's logic. The refused calls
  // leave the object fit for the successful one below.
  EXPECT_FALSE(radio.CreateWithLogic(6, 30, 20, kLayer, 601, 602, m_pKel.get(), "GAME_BTN",
                                     nullptr, 0));
  EXPECT_EQ(Dynamics()->GetCount(), before);
  ASSERT_TRUE(radio.CreateWithLogic(6, 30, 20, kLayer, 601, 602, m_pKel.get(), "GAME_BTN",
                                    "MenuCheckLogic", 0));
  EXPECT_EQ(radio.GetSprite()->m_pLogic->m_pUser, &radio);
  Frame(16);
  EXPECT_EQ(g_nOwnLogicRuns, 1);
}

class KelSliderTest : public GuiKelTest {
protected:
  CZanGuiKelSliderCtrl* AddSlider(HWND clip = nullptr) {
    auto* slider = new CZanGuiKelSliderCtrl;
    // Commands 71, 72 and 73 are posted on press, drag and release. The track covers 40 pixels for
    // the values 0 to 40, so a knob 30 pixels along means 30. Half of the 6 pixel knob is added at
    // both ends, which makes the rectangle run from 7 to 53.
    EXPECT_TRUE(slider->CreateFromImageSetName(7, 71, 72, 73, m_pKel.get(), "GAME_KNOB", 10, 30,
                                               50, 30, 0, 40, 0, kLayer, clip, 0,
                                               CZanGuiCtrl::kHoverCapable));
    EXPECT_TRUE(m_Gui.AddCtrl(slider));
    return slider;
  }
};

TEST_F(KelSliderTest, TheFirstUpdateMakesTheKnobAndItFollowsTheDrag) {
  CZanGuiKelSliderCtrl* slider = AddSlider();
  EXPECT_EQ(slider->m_rc.left, 7);
  EXPECT_EQ(slider->m_rc.right, 53);
  EXPECT_EQ(slider->m_nKnobWidth, 6);
  EXPECT_EQ(slider->GetSprite(), nullptr) << "no knob before the first update";
  Frame(16);
  CSprite* knob = slider->GetSprite();
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->m_nId, 0);
  EXPECT_EQ(knob->m_nX, 10);
  EXPECT_EQ(knob->m_nFrame, 1);
  // The knob is centred on x = 10 and 6 pixels wide, so this press misses it and brings it to the
  // cursor.
  ScriptMouseButton(EMouseButton::Left, true, 30, 30);
  EXPECT_EQ(Pump(), (std::vector<int32_t>{71}));
  Frame(16);
  EXPECT_EQ(knob->m_nFrame, 4) << "dragging";
  EXPECT_EQ(knob->m_nX, 30);
  ScriptMouseMove(40, 30);
  EXPECT_EQ(Pump(), (std::vector<int32_t>{72}));
  ScriptMouseButton(EMouseButton::Left, false, 40, 30);
  EXPECT_EQ(Pump(), (std::vector<int32_t>{73}));
  Frame(16);
  EXPECT_EQ(knob->m_nX, 40);
  EXPECT_EQ(knob->m_nFrame, 1);
  EXPECT_EQ(slider->m_nValue, 30);
  const uint32_t serial = slider->m_nKnobSerial;
  m_Gui.RemoveCtrl(slider);
  Frame(16);
  EXPECT_EQ(Dynamics()->FindSpriteByBrand(serial), nullptr);
}

TEST_F(KelSliderTest, TheHiddenFlagHidesTheKnob) {
  CZanGuiKelSliderCtrl* slider = AddSlider();
  Frame(16);
  slider->m_dwFlags |= CZanGuiCtrl::kHidden;
  Frame(16);
  EXPECT_TRUE(slider->GetSprite()->IsHidden());
  slider->m_dwFlags &= ~CZanGuiCtrl::kHidden;
  Frame(16);
  EXPECT_FALSE(slider->GetSprite()->IsHidden());
}

TEST_F(KelSliderTest, AHoveredKnobShowsItsRestingFrameThroughTheBlinkOnPhase) {
  CZanGuiKelSliderCtrl* slider = AddSlider();
  Frame(16);
  StartBlinking(slider);
  // The phase is set by hand, and the two frames of 16 ms below stay well within its 333 ms, so
  // the blink clock does not flip it in between.
  slider->m_dwFlags |= CZanGuiCtrl::kBlinkPhaseOn;
  ScriptMouseMove(12, 30);
  EXPECT_TRUE(Pump().empty());
  ASSERT_TRUE(slider->Has(CZanGuiCtrl::kHovered));
  Frame(16);
  EXPECT_EQ(slider->GetSprite()->m_nFrame, 1) << "hovered, in the on phase";
  slider->m_dwFlags &= ~CZanGuiCtrl::kHovered;
  Frame(16);
  EXPECT_EQ(slider->GetSprite()->m_nFrame, 4) << "the on phase once the hover is gone";
}

TEST_F(KelSliderTest, CreateRefusesAMissingKnobSetOrADegenerateTrack) {
  CZanGuiKelSliderCtrl slider;
  EXPECT_FALSE(slider.CreateFromImageSetName(7, 71, 72, 73, m_pKel.get(), "GAME_NONE", 10, 30, 50,
                                             30, 0, 40, 0, kLayer, nullptr, 0, 0));
  // Both ends of this track are (10, 30), which leaves no length to divide by.
  EXPECT_FALSE(slider.CreateFromImageSetName(7, 71, 72, 73, m_pKel.get(), "GAME_KNOB", 10, 30, 10,
                                             30, 0, 40, 0, kLayer, nullptr, 0, 0));
  EXPECT_FALSE(slider.CreateFromImageSetName(7, 71, 72, 73, nullptr, "GAME_KNOB", 10, 30, 50, 30,
                                             0, 40, 0, kLayer, nullptr, 0, 0));
  EXPECT_FALSE(slider.Update()) << "nothing to draw with";
}

TEST_F(KelSliderTest, AValueSetShowsTheValuesFrameOnTheCentre) {
  CZanGuiKelSliderCtrl* slider = AddSlider();
  EXPECT_EQ(slider->GetValueFrame(), 0);
  slider->SetValueImageSetByName("GAME_NONE");
  EXPECT_FALSE(slider->HasValueImageSet());
  slider->SetValueImageSetByName("GAME_LEVEL");
  ASSERT_TRUE(slider->HasValueImageSet());
  // The frame is the value's share of the range times 10, cut down: 3 gives 30 / 40 = 0, 4 gives
  // 1, and 39 gives 390 / 40 = 9. Only the maximum reaches frame 10.
  const std::vector<std::pair<int32_t, int32_t>> valueToFrame = {
      {0, 0}, {3, 0}, {4, 1}, {20, 5}, {39, 9}, {40, 10}};
  for (const auto& [value, frame] : valueToFrame) {
    slider->SetValue(value);
    EXPECT_EQ(slider->GetValueFrame(), frame) << value;
  }
  slider->SetValue(20);
  Frame(16);
  Frame(16);
  CSprite* knob = slider->GetSprite();
  // With a value set the sprite stays on the control's centre and tells the value by its picture
  // instead of by its place on the track.
  EXPECT_EQ(knob->m_pImageSet, slider->GetValueImageSet());
  EXPECT_EQ(knob->m_nFrame, 5);
  EXPECT_EQ(knob->m_nX, slider->m_nCentreX);
}

// The frame scaled into a wide output: 128 by 72 shows a view of 85 by 48 whose work area
// starts 10 pixels in.
class KelSliderWideTest : public KelSliderTest {
protected:
  void SetUp() override {
    // The base class builds the root whose frame is set up anew here, so it has to run first.
    // Going from 48 to 72 rows is a factor of 1.5; 128 / 1.5 cuts down to 85 columns, and centring
    // 64 of them leaves (85 - 64) / 2 = 10 on the left.
    KelSliderTest::SetUp();
    auto* display = static_cast<CZanDisplayMgrD3DWin*>(m_pKel->m_pDisplayMgr);
    CZanDisplayRenderViewFrame* frame = display->GetRenderViewFrame();
    frame->Term();
    ASSERT_TRUE(frame->Init(display, 64, 48, 128, 72, nullptr, nullptr, nullptr, 0, nullptr, 0, 0));
    ASSERT_EQ(frame->GetViewWidth(), 85);
    ASSERT_EQ(frame->GetWorkOriginX(), 10);
  }
};

TEST_F(KelSliderWideTest, ClientAndGameCoordinatesGoThroughTheFrame) {
  CZanGuiKelSliderCtrl* slider = AddSlider();
  int32_t x = 32;
  int32_t y = 24;
  // The origin is added before scaling: (32 + 10) * 128 / 85 = 63. On the way back 63 * 85 / 128 =
  // 41, less 10 gives 31, so a round trip can lose a pixel.
  slider->GameToClient(&x, &y);
  EXPECT_EQ(x, 63);
  EXPECT_EQ(y, 36);
  slider->ClientToGame(&x, &y);
  EXPECT_EQ(x, 31) << "each way truncates";
  EXPECT_EQ(y, 24);
  x = 0;
  slider->ClientToGame(&x, &y);
  EXPECT_EQ(x, -10);
}

TEST_F(KelSliderWideTest, TheCursorClipIsInScreenPixels) {
  AddSlider(m_hWnd);
  ScriptMouseButton(EMouseButton::Left, true, 30, 30);
  Pump();
  // The clip takes the slider's rectangle along the track and one pixel either side of the press
  // across it. In client pixels, cut down, (7 + 10) * 128 / 85 = 25 and (53 + 10) * 128 / 85 = 94;
  // rows 29 and 31 times 1.5 give 43 and 46.
  POINT topLeft{25, 43};
  POINT bottomRight{94, 46};
  ClientToScreen(m_hWnd, &topLeft);
  ClientToScreen(m_hWnd, &bottomRight);
  RECT clip{};
  GetClipCursor(&clip);
  EXPECT_EQ(clip.left, topLeft.x);
  EXPECT_EQ(clip.top, topLeft.y);
  EXPECT_EQ(clip.right, bottomRight.x);
  EXPECT_EQ(clip.bottom, bottomRight.y);
  m_Gui.Clear();
  GetClipCursor(&clip);
  EXPECT_EQ(clip.left, 0) << "deleted mid-drag, the slider let the cursor go";
}

TEST_F(KelSliderTest, WithoutAValidRootCoordinatesStay) {
  CZanGuiKelSliderCtrl* slider = AddSlider();
  m_pKel->Free();
  int32_t x = 5;
  int32_t y = 6;
  slider->GameToClient(&x, &y);
  slider->ClientToGame(&x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  m_Gui.Clear();
}

}  // namespace
