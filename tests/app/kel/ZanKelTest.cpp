/*
 * Takes a CZanKel root through start, window mode changes, a child root, render passes and
 * teardown, and makes chosen steps fail on the way. KelWindowTest cases start their own root on
 * m_hWnd, often a CTestKel whose New hooks can hand out managers that refuse, while KelTest cases
 * use the running root in m_pKel. Graphics and sound failures have to be armed before the call
 * they should break. Results are read from the root's fields and from the window itself.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/kel/FixedMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelClock.h"
#include "app/kel/KelTestFixture.h"
#include "app/kel/PageMgr.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"
#include "platform/gfx/GfxFaults.h"
#include "support/TestNames.h"

namespace {

int Noop(CDynamic*) { return 0; }

// The inherited constructors build it just like its base, so the root gets a complete manager and
// learns of the failure only from Init. The fixed, image and logic versions work the same way.
class CRefusingDynamicMgr : public CDynamicMgr {
public:
  using CDynamicMgr::CDynamicMgr;
  bool Init() override { return false; }
};
class CRefusingFixedMgr : public CFixedMgr {
public:
  using CFixedMgr::CFixedMgr;
  bool Init() override { return false; }
};
class CRefusingImageMgr : public CImageMgr {
public:
  using CImageMgr::CImageMgr;
  bool Init() override { return false; }
};
class CRefusingLogicMgr : public CLogicMgr {
public:
  using CLogicMgr::CLogicMgr;
  bool Init() override { return false; }
};
// A page manager that fails, recording its own code first when it has one.
class CRefusingPageMgr : public CPageMgr {
public:
  CRefusingPageMgr(CZanKel* kel, uint32_t code) : CPageMgr(kel), m_nCode(code) {}
  bool Init(int32_t, int32_t, int32_t, uint32_t) override {
    // Zero leaves it to the root to record 1008. With 2002 the manager's code is in place first,
    // and the root's later one must not replace it.
    if (m_nCode != 0) {
      m_pKel->RecordError(m_nCode);
    }
    return false;
  }
  uint32_t m_nCode;
};

// The parts of a root that refuse to start, chosen per test; what the window looked like when
// the first manager was made.
struct Refusals {
  bool dynamic = false;
  bool fixed = false;
  bool image = false;
  bool logic = false;
  bool page = false;
  uint32_t pageCode = 0;
};

// Each hook that has a refusal flag returns the refusing manager when the flag is set and
// otherwise falls back on CZanKel. The display hook only counts its calls.
class CTestKel : public CZanKel {
public:
  explicit CTestKel(Refusals refusals = {}) : m_Refusals(refusals) {}

  LONG m_nStyleAtFirstManager = 0;
  LONG m_nExStyleAtFirstManager = 0;
  bool m_bMenuAtFirstManager = false;
  int m_nDisplayMgrsMade = 0;

protected:
  // Samples the window in the middle of the start, because a look after Init could not tell
  // whether style and menu changed before the managers were made or after.
  CPageMgr* NewPageMgr() override {
    m_nStyleAtFirstManager = GetWindowLongA(m_hWnd, GWL_STYLE);
    m_nExStyleAtFirstManager = GetWindowLongA(m_hWnd, GWL_EXSTYLE);
    m_bMenuAtFirstManager = GetMenu(m_hWnd) != nullptr;
    if (m_Refusals.page) {
      return new CRefusingPageMgr(this, m_Refusals.pageCode);
    }
    return CZanKel::NewPageMgr();
  }
  CDynamicMgr* NewDynamicMgr() override {
    return m_Refusals.dynamic ? new CRefusingDynamicMgr(this) : CZanKel::NewDynamicMgr();
  }
  CFixedMgr* NewFixedMgr() override {
    return m_Refusals.fixed ? new CRefusingFixedMgr(this) : CZanKel::NewFixedMgr();
  }
  CImageMgr* NewImageMgr() override {
    return m_Refusals.image ? new CRefusingImageMgr(this) : CZanKel::NewImageMgr();
  }
  CLogicMgr* NewLogicMgr() override {
    return m_Refusals.logic ? new CRefusingLogicMgr(this) : CZanKel::NewLogicMgr();
  }
  CZanDisplayMgrBase* NewDisplayMgr() override {
    ++m_nDisplayMgrsMade;
    return CZanKel::NewDisplayMgr();
  }

private:
  Refusals m_Refusals;
};

HMENU FakeMenu() { return reinterpret_cast<HMENU>(0x1234); }

}  // namespace

struct InitErrorCase {
  const char* name;
  Refusals refusals;
  const char* fault;
  uint32_t flags;
  bool noSound;
  uint32_t error;
};

class ZanKelInitErrorTest : public KelWindowTest,
                            public ::testing::WithParamInterface<InitErrorCase> {};

// A failed start leaves m_bBusy set and m_bActive clear, unlike a null window, which is turned
// away with m_bBusy still clear.
TEST_P(ZanKelInitErrorTest, TheFirstErrorIsKept) {
  const InitErrorCase& c = GetParam();
  if (c.fault != nullptr) {
    GfxInjectFault(c.fault, E_FAIL, 1);
  }
  if (c.noSound) {
    ZanDsSetFailHook([](ZanDsCall call) {
      return call == ZanDsCall::DirectSoundCreate ? DSERR_NODRIVER : DS_OK;
    });
  }
  CTestKel kel(c.refusals);
  EXPECT_FALSE(kel.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed | c.flags, nullptr, nullptr));
  EXPECT_EQ(kel.m_nError, c.error);
  EXPECT_FALSE(kel.m_bActive);
  EXPECT_TRUE(kel.m_bBusy);
}

// The combined cases pin down the order of the start. With dynamic and fixed both refusing, 1001
// wins over 1002, so the dynamic manager is tried first. With Direct3DCreate9 failing and dynamic
// refusing, the answer is 1011, so the display comes up before the dynamic manager.
INSTANTIATE_TEST_SUITE_P(
    Errors, ZanKelInitErrorTest,
    ::testing::Values(
        InitErrorCase{"Dynamic", {.dynamic = true}, nullptr, 0, false, 1001},
        InitErrorCase{"Fixed", {.fixed = true}, nullptr, 0, false, 1002},
        InitErrorCase{"Image", {.image = true}, nullptr, 0, false, 1003},
        InitErrorCase{"Logic", {.logic = true}, nullptr, 0, false, 1004},
        InitErrorCase{"Page", {.page = true}, nullptr, 0, false, 1008},
        InitErrorCase{"PageRecordedItsOwn", {.page = true, .pageCode = 2002}, nullptr, 0, false,
                      2002},
        InitErrorCase{"DynamicBeforeFixed", {.dynamic = true, .fixed = true}, nullptr, 0, false,
                      1001},
        InitErrorCase{"Device", {}, "CreateDevice", 0, false, 1011},
        InitErrorCase{"DisplayBeforeManagers", {.dynamic = true}, "Direct3DCreate9", 0, false,
                      1011},
        InitErrorCase{"SoundRequired", {}, nullptr, CZanKel::kFlagSoundRequired, true, 1009}),
    ZanNameFromLabel());

TEST_F(KelWindowTest, ABadFrameRecordFailsWith1012) {
  CZanKel kel;
  CZanDisplayRenderViewFrameInit record;
  EXPECT_FALSE(kel.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed, &record, nullptr));
  EXPECT_EQ(kel.m_nError, CZanKel::kErrorFrame);
}

// The caller gets false but no code here, so a zero m_nError does not prove that Init succeeded.
TEST_F(KelWindowTest, ANullWindowFailsWithoutACode) {
  CZanKel kel;
  EXPECT_FALSE(kel.Init(nullptr, 64, 48, 32, 0, nullptr, nullptr));
  EXPECT_EQ(kel.m_nError, 0u);
  EXPECT_FALSE(kel.m_bBusy);
}

// Flags of 0 lack kFlagWindowed, which asks for full screen. The expected 0x10080000 is WS_VISIBLE
// (0x10000000) plus WS_SYSMENU (0x00080000), so WS_POPUP is gone. The earlier style and menu must
// be kept in m_WindowMode for the way back.
TEST_F(KelWindowTest, FullScreenStylesComeBeforeAnyManager) {
  SetMenu(m_hWnd, FakeMenu());
  CTestKel kel;
  ASSERT_TRUE(kel.Init(m_hWnd, 64, 48, 32, 0, nullptr, nullptr));
  EXPECT_EQ(static_cast<uint32_t>(kel.m_nStyleAtFirstManager), 0x10080000u);
  EXPECT_EQ(kel.m_nExStyleAtFirstManager, WS_EX_TOPMOST);
  EXPECT_FALSE(kel.m_bMenuAtFirstManager);
  EXPECT_EQ(kel.m_WindowMode.m_hMenu, FakeMenu());
  EXPECT_EQ(kel.m_WindowMode.m_dwStyle, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(kel.m_pPageMgr->m_pViewPage->m_nDepth, 32);
}

TEST_F(KelWindowTest, AWindowedRootLeavesTheWindowAlone) {
  SetMenu(m_hWnd, FakeMenu());
  CTestKel kel;
  ASSERT_TRUE(kel.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetMenu(m_hWnd), FakeMenu());
  EXPECT_EQ(kel.m_pPageMgr->m_pViewPage->m_nDepth, 0);
  EXPECT_EQ(kel.m_nFrameState, CZanKel::kFrameIdle);
  EXPECT_TRUE(kel.IsValid());
}

// The test does not delete display, since the root takes it over with the record. NewDisplayMgr
// must not be asked for a second one.
TEST_F(KelWindowTest, ADisplayManagerFromTheFrameRecordIsUsedAndFreed) {
  auto* display = new CZanDisplayMgrD3DWin();
  CZanDisplayRenderViewFrameInit record;
  record.m_pDisplayMgr = display;
  record.m_nWorkSizeX = record.m_nOutputSizeX = 64;
  record.m_nWorkSizeY = record.m_nOutputSizeY = 48;
  record.m_nInitFlags = 1;
  CTestKel kel;
  ASSERT_TRUE(kel.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed, &record, nullptr));
  EXPECT_EQ(kel.m_pDisplayMgr, display);
  EXPECT_EQ(kel.m_nDisplayMgrsMade, 0);
  kel.Free();
  EXPECT_EQ(kel.m_pDisplayMgr, nullptr);
}

// A missing sound device is no error by itself: the start succeeds with a null m_pDirectSoundMgr,
// just as with kFlagNoSound. Only kFlagSoundRequired turns the same failure into 1009.
TEST_F(KelWindowTest, SoundStartsOrStaysAwayAsTheFlagsSay) {
  CZanKel withSound;
  ASSERT_TRUE(withSound.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed, nullptr, nullptr));
  EXPECT_NE(withSound.m_pDirectSoundMgr, nullptr);
  withSound.Free();
  CZanKel switchedOff;
  ASSERT_TRUE(switchedOff.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed | CZanKel::kFlagNoSound,
                               nullptr, nullptr));
  EXPECT_EQ(switchedOff.m_pDirectSoundMgr, nullptr);
  switchedOff.Free();
  ZanDsSetFailHook([](ZanDsCall call) {
    return call == ZanDsCall::DirectSoundCreate ? DSERR_NODRIVER : DS_OK;
  });
  CZanKel noDevice;
  EXPECT_TRUE(noDevice.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed, nullptr, nullptr));
  EXPECT_EQ(noDevice.m_pDirectSoundMgr, nullptr);
}

TEST_F(KelTest, SwitchingToTheModeAlreadySetChangesNothing) {
  EXPECT_TRUE(m_pKel->SetWindowed(nullptr));
  EXPECT_NE(m_pKel->m_dwFlags & CZanKel::kFlagWindowed, 0u);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
}

// The menu is attached before StartRoot, so that the root finds it on the window. Coming back from
// full screen must return the very same handle along with the old style.
TEST_F(KelTest, FullScreenAndBackPutStylesMenuAndRectangleBack) {
  SetMenu(m_hWnd, FakeMenu());
  StartRoot(kFlags);
  RECT before{};
  GetWindowRect(m_hWnd, &before);
  ASSERT_TRUE(m_pKel->SetFullScreen(nullptr));
  EXPECT_EQ(m_pKel->m_dwFlags & CZanKel::kFlagWindowed, 0u);
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongA(m_hWnd, GWL_STYLE)), 0x10080000u);
  EXPECT_EQ(GetMenu(m_hWnd), nullptr);
  EXPECT_TRUE(m_pKel->m_WindowMode.m_bFullScreenStyles);
  EXPECT_TRUE(m_pKel->m_pDisplayMgr->GetRenderView()->IsFullScreen());
  ASSERT_TRUE(m_pKel->SetWindowed(nullptr));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetMenu(m_hWnd), FakeMenu());
  RECT after{};
  GetWindowRect(m_hWnd, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  EXPECT_FALSE(m_pKel->m_bBusy);
}

// In each direction the flag and the style must end as they were before the failed call. The
// faults are cleared in between because the second half needs a working full screen change.
TEST_F(KelTest, AFailedChangePutsTheModeBack) {
  GfxInjectFault("Reset", E_FAIL, 10);
  EXPECT_FALSE(m_pKel->SetFullScreen(nullptr));
  EXPECT_NE(m_pKel->m_dwFlags & CZanKel::kFlagWindowed, 0u);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
  EXPECT_FALSE(m_pKel->m_WindowMode.m_bFullScreenStyles);
  GfxClearFaults();
  ASSERT_TRUE(m_pKel->SetFullScreen(nullptr));
  GfxInjectFault("Reset", E_FAIL, 10);
  EXPECT_FALSE(m_pKel->SetWindowed(nullptr));
  EXPECT_EQ(m_pKel->m_dwFlags & CZanKel::kFlagWindowed, 0u);
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongA(m_hWnd, GWL_STYLE)), 0x10080000u);
  EXPECT_FALSE(m_pKel->ResizeWindow(80, 60, 80, 60));
}

// A false answer does not mean that nothing happened to the window: m_rcWindow must still agree
// with the rectangle it really has.
TEST_F(KelTest, ResizeWindowAnswersWhatTheFrameDid) {
  EXPECT_TRUE(m_pKel->ResizeWindow(80, 60, 80, 60));
  EXPECT_EQ(m_pKel->m_pDisplayMgr->GetRenderView()->GetWidth(), 80);
  GfxInjectFault("Reset", E_FAIL, 10);
  EXPECT_FALSE(m_pKel->ResizeWindow(90, 70, 90, 70));
  RECT rect{};
  GetWindowRect(m_hWnd, &rect);
  EXPECT_EQ(m_pKel->m_WindowMode.m_rcWindow.right, rect.right);
}

// The clock moves on first so that g_KelTime holds a running time, which constructing a second
// root must not reset. A null parent is refused without spoiling the object, as the next InitChild
// on it succeeds. A child may not change the window's mode or size.
TEST_F(KelTest, AChildRootSharesAllButItsDynamicAndFixedManagers) {
  m_Clock.Advance(500);
  Dynamics()->Update(true);
  const uint32_t time = g_KelTime;
  CZanKel child;
  EXPECT_EQ(g_KelTime, time);
  EXPECT_FALSE(child.InitChild(nullptr));
  ASSERT_TRUE(child.InitChild(m_pKel.get()));
  EXPECT_TRUE(child.IsChild());
  EXPECT_EQ(child.m_pImageMgr, m_pKel->m_pImageMgr);
  EXPECT_EQ(child.m_pPageMgr, m_pKel->m_pPageMgr);
  EXPECT_NE(child.m_pDynamicMgr, m_pKel->m_pDynamicMgr);
  EXPECT_NE(child.m_pFixedMgr, m_pKel->m_pFixedMgr);
  EXPECT_FALSE(child.SetFullScreen(nullptr));
  EXPECT_FALSE(child.ResizeWindow(10, 10, 10, 10));
  CLogic* logic = Register(&Noop, "Noop");
  EXPECT_NE(child.m_pDynamicMgr->CreateSprite(1, 0, 0, 0, logic), nullptr);
  // Free only drops the borrowed pointers; adding an image through the parent afterwards shows
  // that the shared manager is still alive.
  child.Free();
  EXPECT_EQ(child.m_pImageMgr, nullptr);
  EXPECT_EQ(child.m_dwFlags, 0u);
  EXPECT_TRUE(m_pKel->IsValid());
  EXPECT_NE(m_pKel->m_pImageMgr->AddEmptyImage(2, 2, "STILL", 1, 0), nullptr);
}

// The failed child still points at the parent's image manager. Free must treat that pointer as
// borrowed even though InitChild returned false, or the parent would be left with deleted
// managers.
TEST_F(KelTest, AChildWhoseManagersFailNeverFreesTheParentsManagers) {
  CTestKel child({.fixed = true});
  EXPECT_FALSE(child.InitChild(m_pKel.get()));
  EXPECT_EQ(child.m_nError, CZanKel::kErrorFixedMgr);
  EXPECT_EQ(child.m_pImageMgr, m_pKel->m_pImageMgr);
  child.Free();
  EXPECT_TRUE(m_pKel->IsValid());
}

// File times count units of 100 nanoseconds, 10000 to a millisecond: 126227808000000000 / 10000 is
// 12622780800000, and the added part comes out as 12345. Setting the same level a second later
// must leave the stored time alone.
TEST_F(KelTest, TheDetailLevelKeepsItsChangeTime) {
  m_Clock.SetUtcFileTime(126227808000000000 + 12345 * 10000ull);
  m_pKel->SetDetailLevel(0);
  EXPECT_EQ(m_pKel->m_nDetailLevel, 0);
  EXPECT_EQ(m_pKel->m_qwDetailChangeTime, 12622780800000ull + 12345);
  m_Clock.Advance(1000);
  m_pKel->SetDetailLevel(0);
  EXPECT_EQ(m_pKel->m_qwDetailChangeTime, 12622780800000ull + 12345);
}

struct PassCountCase {
  const char* name;
  int32_t first;
  int32_t second;
  int32_t keptEnabled;
};

class ZanKelPassCountTest : public KelTest, public ::testing::WithParamInterface<PassCountCase> {};

TEST_P(ZanKelPassCountTest, ResizingTheTableKeepsTheRecordsBoth) {
  const PassCountCase& c = GetParam();
  ASSERT_TRUE(m_pKel->SetRenderPassCount(c.first));
  for (int32_t i = 0; i < c.first; ++i) {
    // Marks each record so that a kept one can be told from a fresh one. In TwoToFour, records 0
    // and 1 must still show 7, while 2 and 3 must show 0.
    m_pKel->GetRenderPass(i)->m_bEnabled = true;
    m_pKel->GetRenderPass(i)->m_nSpriteCount = 7;
  }
  ASSERT_TRUE(m_pKel->SetRenderPassCount(c.second));
  EXPECT_EQ(m_pKel->m_nRenderPassCount, c.second);
  int32_t enabled = 0;
  for (int32_t i = 0; i < c.second; ++i) {
    enabled += m_pKel->GetRenderPass(i)->m_bEnabled ? 1 : 0;
    EXPECT_EQ(m_pKel->GetRenderPass(i)->m_nSpriteCount, i < c.keptEnabled ? 7 : 0);
  }
  EXPECT_EQ(enabled, c.keptEnabled);
  // The first index past the end gives null; after TwoToNone that is index 0.
  EXPECT_EQ(m_pKel->GetRenderPass(c.second), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ZanKelPassCountTest,
    ::testing::Values(PassCountCase{"OneToOne", 1, 1, 1}, PassCountCase{"NoneToOne", 0, 1, 0},
                      PassCountCase{"ThreeToTwo", 3, 2, 2}, PassCountCase{"TwoToFour", 2, 4, 2},
                      PassCountCase{"TwoToNone", 2, 0, 0}),
    ZanNameFromLabel());

namespace {

// A logic is called for more than drawing, so m_nState is checked first. m_nUser1 counts the
// render calls and m_nUser2 keeps the state of the last one.
int CountRenders(CDynamic* d) {
  const int32_t state = d->m_pLogic->m_nState;
  if (state == CLogic::kStateRenderNormal || state == CLogic::kStateRenderSaved) {
    d->m_nUser1 += 1;
    d->m_nUser2 = state;
  }
  return 0;
}

}  // namespace

struct PassCase {
  const char* name;
  bool enabled;
  bool saveState;
  bool disableOnFailure;
  const char* fault;
  int32_t renders;
  int32_t state;
  bool stillEnabled;
};

class ZanKelPassTest : public KelTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ZanKelPassTest, PassesRunWhileEnabledAndPeopled) {
  const PassCase& c = GetParam();
  ASSERT_TRUE(m_pKel->SetRenderPassCount(1));
  KelRenderPass* pass = m_pKel->GetRenderPass(0);
  pass->m_bEnabled = c.enabled;
  pass->m_bSaveDeviceState = c.saveState;
  pass->m_bDisableOnFailure = c.disableOnFailure;
  CRenderSprite* sprite = Dynamics()->CreateRenderSprite(Register(&CountRenders, "Count"));
  if (c.fault != nullptr) {
    GfxInjectFault(c.fault, E_FAIL, 1);
  }
  m_pKel->DrawRenderPasses();
  // With the fault gone, the second draw shows whether the pass survived the first.
  // FailedSaveRetries loses one draw and counts 1; in FailedSaveDisables the pass has switched
  // itself off and the count stays 0.
  GfxClearFaults();
  m_pKel->DrawRenderPasses();
  EXPECT_EQ(sprite->m_nUser1, c.renders);
  EXPECT_EQ(sprite->m_nUser2, c.state);
  EXPECT_EQ(m_pKel->GetRenderPass(0)->m_bEnabled, c.stillEnabled);
  EXPECT_EQ(m_pKel->m_nFrameState, CZanKel::kFrameIdle);
  EXPECT_EQ(m_pKel->m_nCurRenderPass, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ZanKelPassTest,
    ::testing::Values(
        PassCase{"Plain", true, false, false, nullptr, 2, CLogic::kStateRenderNormal, true},
        PassCase{"Saved", true, true, false, nullptr, 2, CLogic::kStateRenderSaved, true},
        PassCase{"Disabled", false, false, false, nullptr, 0, 0, false},
        PassCase{"FailedSaveDisables", true, true, true, "GetRenderState", 0, 0, false},
        PassCase{"FailedSaveRetries", true, true, false, "GetRenderState", 1,
                 CLogic::kStateRenderSaved, true}),
    ZanNameFromLabel());

TEST_F(KelTest, APassWithoutSpritesIsSkipped) {
  ASSERT_TRUE(m_pKel->SetRenderPassCount(1));
  m_pKel->GetRenderPass(0)->m_bEnabled = true;
  EXPECT_FALSE(m_pKel->BeginRenderPass(1));
  m_pKel->DrawRenderPasses();
  EXPECT_EQ(m_pKel->m_nFrameState, CZanKel::kFrameIdle);
}

namespace {

// Looks for pages from its state-29 call, which comes while the root frees its managers.
bool g_bSawPages = true;
int LooksForPages(CDynamic* d) {
  if (d->m_pLogic->m_nState == CLogic::kStateDeleting) {
    g_bSawPages = d->m_pKel->m_pPageMgr != nullptr;
  }
  return 0;
}

}  // namespace

// kCallOnDelete gets the logic called while its sprite is deleted. By then m_pPageMgr must be
// null: the page manager goes before the sprites do, and its pointer is cleared, not left
// dangling.
TEST_F(KelTest, FreeClearsEachManagerBeforeTheNextGoes) {
  CSprite* sprite = Dynamics()->CreateSprite(1, 0, 0, 0, Register(&LooksForPages, "Looks"));
  sprite->m_dwKelFlags |= CDynamic::kCallOnDelete;
  // Starts as true so that a logic that is not called fails the test.
  g_bSawPages = true;
  m_pKel->Free();
  EXPECT_FALSE(g_bSawPages);
  EXPECT_FALSE(m_pKel->m_bActive);
  EXPECT_EQ(m_pKel->m_nFrameState, CZanKel::kFrameNotStarted);
  EXPECT_FALSE(m_pKel->m_WindowMode.m_bValid);
}
