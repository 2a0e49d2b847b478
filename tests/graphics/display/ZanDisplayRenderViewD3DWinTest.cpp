/*
 * Exercises the render view from device creation through frames, clipping, sprites and resets to
 * the final pixels. The RenderViewTest cases mostly inspect status codes, log lines and the list
 * of recorded backend operations, which shows when queued sprites are flushed and in what order.
 * The cases built on SdlViewTest draw with SDL's software renderer and compare pixels read back
 * after EndDrawing. Drawing has to happen between BeginDrawing and EndDrawing, and passing true to
 * BeginDrawing gives a black background, which the pixel checks rely on.
 */
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/GfxTestFixture.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexD3DWin.h"
#include "graphics/tex/ZanTexLock.h"
#include "platform/gfx/GfxFaults.h"

namespace {

using RenderViewTest = GfxTest;

// Each setup step has its own status, so making a single call fail reveals which number belongs to
// it. The case without a fault must stay last: it leaves a device behind, and the next
// CreateDevice needs that device to be refused with status 2.
TEST_F(RenderViewTest, CreateDeviceStatusByFault) {
  struct Case {
    const char* call;
    int status;
  };
  const Case cases[] = {{"CheckDeviceType", 9}, {"GetDeviceCaps", 8}, {"CreateDevice", 7},
                        {"D3DXCreateSprite", 6}, {nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call != nullptr ? c.call : "none");
    // CreateDevice refuses a view that already has a device, so each case has to begin without
    // one.
    View()->ReleaseDevice();
    if (c.call != nullptr) {
      GfxInjectFault(c.call, D3DERR_NOTAVAILABLE, 1);
    }
    int status = 0;
    EXPECT_EQ(View()->CreateDevice(false, 64, 48, 0, &status), c.status == 1);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(View()->m_pD3DDevice != nullptr, c.status == 1);
  }
  int status = 0;
  EXPECT_FALSE(View()->CreateDevice(false, 64, 48, 0, &status));
  EXPECT_EQ(status, 2);
  CZanDisplayRenderViewD3DWin orphan(nullptr);
  EXPECT_FALSE(orphan.CreateDevice(false, 64, 48, 0, &status));
  EXPECT_EQ(status, 3);
  CZanDisplayMgrD3DWin idle;
  CZanDisplayRenderViewD3DWin early(&idle);
  EXPECT_FALSE(early.CreateDevice(false, 64, 48, 0, &status));
  EXPECT_EQ(status, 4);
  // Forcing the flag gets past the check behind status 4 although Init never ran, so creation
  // stops at the next check, status 5.
  idle.m_bInit = true;
  EXPECT_FALSE(early.CreateDevice(false, 64, 48, 0, &status));
  EXPECT_EQ(status, 5);
  // The flag is put back so that the destructors see the manager as it was constructed, with
  // nothing to shut down.
  idle.m_bInit = false;
}

TEST_F(RenderViewTest, WindowedSizeZeroTakesTheClientSize) {
  View()->ReleaseDevice();
  int status = 0;
  ASSERT_TRUE(View()->CreateDevice(false, 0, 0, 0, &status));
  EXPECT_EQ(View()->GetWidth(), 64);
  EXPECT_EQ(View()->GetHeight(), 48);
  // The clip rectangle includes its right and bottom edges, so a width of 64 gives 63.
  EXPECT_EQ(View()->GetClip().right, 63);
}

TEST_F(RenderViewTest, BeginTwiceFailsAndKeepsTheFrameOpen) {
  ASSERT_TRUE(View()->BeginDrawing(false));
  EXPECT_FALSE(View()->BeginDrawing(false));
  EXPECT_NE(LogText().find("CZanDisplayRenderViewD3DWin::BeginDrawing Failed! m_bDrawing == "
                           "false.\n"),
            std::string::npos);
  // The refused second call must leave the first frame open. The first EndDrawing then closes it,
  // and the second one has nothing to close and only logs.
  EXPECT_TRUE(View()->IsDrawing());
  View()->EndDrawing();
  View()->EndDrawing();
  EXPECT_NE(LogText().find("CZanDisplayRenderViewD3DWin::EndDrawing Failed! m_bDrawing == "
                           "false.\n"),
            std::string::npos);
}

// Sprites are queued, so a clip change has to flush them first or they would be cut by a rectangle
// set after they were drawn.
TEST_F(RenderViewTest, ClipBecomesScissorAndSameClipDoesNotFlush) {
  CZanTex* tex = TexMgr()->CreateSolidTex(4, 4, 0xffffffff, 1, 0);
  ASSERT_TRUE(View()->BeginDrawing(false));
  auto& records = GfxNullRecords();
  records.clear();
  View()->DrawTex(tex, 1, 1, nullptr, 0xffffffff, nullptr);
  const RECT clip{2, 3, 20, 30};
  ASSERT_TRUE(View()->SetClip(&clip));
  // The sprite drawn under the old clip went out first, then the scissor.
  ASSERT_GE(records.size(), 4u);
  // Entries are counted back from the end of the list: upload, draw, one entry that is not
  // checked, then the clip. The size check above keeps these subtractions from wrapping.
  EXPECT_EQ(records[records.size() - 4].kind, EGfxRecord::Upload);
  EXPECT_EQ(records[records.size() - 3].kind, EGfxRecord::Draw);
  const ZanGfxRecord& scissor = records.back();
  EXPECT_EQ(scissor.kind, EGfxRecord::Clip);
  ASSERT_TRUE(scissor.hasRect);
  // The view's clip includes its edges while the scissor's right and bottom are exclusive, so 20
  // becomes 21 and 30 becomes 31.
  EXPECT_EQ(scissor.rect.right, 21);
  EXPECT_EQ(scissor.rect.bottom, 31);
  View()->DrawTex(tex, 1, 1, nullptr, 0xffffffff, nullptr);
  // A sprite is waiting in the queue here. Setting an equal clip must add no record, which shows
  // that the sprite was not flushed needlessly.
  const size_t before = records.size();
  EXPECT_TRUE(View()->SetClip(&clip));
  EXPECT_EQ(records.size(), before);
  View()->EndDrawing();
  // A render-target switch drops SDL's clip, so the device applies it again.
  CZanDisplayRenderSurfD3DWin* surf = m_Mgr->CreateRenderSurface(16, 16, 2);
  records.clear();
  ASSERT_TRUE(surf->BeginDrawing(true));
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0].kind, EGfxRecord::SetTarget);
  EXPECT_EQ(records[1].kind, EGfxRecord::Clip);
  surf->EndDrawing();
  m_Mgr->ReleaseRenderSurface(surf);
}

TEST_F(RenderViewTest, SurfaceDrawsTexturesWhileTheViewIsIdle) {
  CZanTex* tex = TexMgr()->CreateSolidTex(4, 4, 0xffffffff, 1, 0);
  CZanTex* unmade = TexMgr()->CreateEmptyTex(4, 4, 1, 0);
  // Unload leaves a texture object with nothing behind it to draw, which the surface must skip
  // just as it skips a null pointer.
  static_cast<CZanTexD3DWin*>(unmade)->Unload();
  CZanDisplayRenderSurfD3DWin* surf = m_Mgr->CreateRenderSurface(16, 16, 2);
  ASSERT_TRUE(surf->BeginDrawing(true));
  ASSERT_FALSE(View()->IsDrawing());
  auto& records = GfxNullRecords();
  records.clear();
  surf->DrawTex(tex, 1, 1, nullptr, 0xffffffff, nullptr);
  surf->DrawTexEx(tex, 8, 8, 2, 2, 0, nullptr, 0xffffffff, nullptr);
  surf->DrawTex(unmade, 1, 1, nullptr, 0xffffffff, nullptr);
  surf->DrawTex(nullptr, 1, 1, nullptr, 0xffffffff, nullptr);
  surf->EndDrawing();
  const auto draw = std::ranges::find(records, EGfxRecord::Draw, &ZanGfxRecord::kind);
  ASSERT_NE(draw, records.end());
  // Two sprites of six vertices each share one texture, so they come out as a single draw of 12
  // vertices. The unloaded and null textures add none.
  EXPECT_EQ(draw->vertices.size(), 12u);
  EXPECT_EQ(std::ranges::count(records, EGfxRecord::Draw, &ZanGfxRecord::kind), 1);
  m_Mgr->ReleaseRenderSurface(surf);
}

TEST_F(RenderViewTest, TexturesReleasedMidFrameAreNotDrawnAfterwards) {
  CZanTex* kept = TexMgr()->CreateSolidTex(4, 4, 0xffffffff, 1, 0);
  CZanTex* dropped = TexMgr()->CreateSolidTex(4, 4, 0xffffffff, 1, 0);
  CZanDisplayRenderSurfD3DWin* surf = m_Mgr->CreateRenderSurface(8, 8, 1);
  ASSERT_TRUE(View()->BeginDrawing(false));
  auto& records = GfxNullRecords();
  records.clear();
  View()->DrawTex(kept, 0, 0, nullptr, 0xffffffff, nullptr);
  View()->DrawTex(dropped, 0, 0, nullptr, 0xffffffff, nullptr);
  // The sprite using this texture is still queued. Releasing the texture has to take that sprite
  // out as well, or the flush in EndDrawing would use freed memory. The surface released below
  // follows the same rule, which leaves one draw, for the kept texture.
  TexMgr()->ReleaseTex(dropped);
  View()->DrawSurf(surf, 0, 0, nullptr, 0xffffffff, nullptr);
  m_Mgr->ReleaseRenderSurface(surf);
  View()->EndDrawing();
  EXPECT_EQ(std::ranges::count(records, EGfxRecord::Draw, &ZanGfxRecord::kind), 1);
}

TEST_F(RenderViewTest, FillRectFillsItsInclusiveRectangle) {
  ASSERT_TRUE(View()->BeginDrawing(true));
  // The right edge 11.7 is cut to 11 and then included, so columns 2 to 11 and rows 3 to 12 are
  // filled.
  View()->FillRect(2, 3, 11.7f, 12, 0xff102030);
  View()->EndDrawing();
  EXPECT_EQ(Pixel(2, 3), 0xff102030u);
  EXPECT_EQ(Pixel(11, 12), 0xff102030u);
  EXPECT_EQ(Pixel(12, 12), 0xff000000u);
  EXPECT_EQ(Pixel(11, 13), 0xff000000u);
  EXPECT_EQ(Pixel(1, 3), 0xff000000u);
  // Far-off and undefined corners are held to the target, never cast out of range.
  ASSERT_TRUE(View()->BeginDrawing(true));
  // 3e9 is larger than a 32-bit int can hold, and converting it or a NaN directly would be
  // undefined behaviour. The NaN top edge ends up at row 0, so the whole target is filled.
  View()->FillRect(-1e20f, std::nanf(""), 3e9f, 1e20f, 0xff405060);
  View()->EndDrawing();
  EXPECT_EQ(Pixel(0, 0), 0xff405060u);
  EXPECT_EQ(Pixel(63, 47), 0xff405060u);
}

TEST_F(RenderViewTest, ChangeKeepsSizesOfZero) {
  GfxNullRecords().clear();
  // Zero means "keep the current size". Neither this call nor the one that repeats the current
  // size may touch the device, hence the empty record list.
  EXPECT_TRUE(View()->Change(false, 0, 0));
  EXPECT_TRUE(View()->Change(false, 64, 48));
  EXPECT_TRUE(GfxNullRecords().empty());
  ClearLog();
  ASSERT_TRUE(View()->Change(false, 32, 0));
  EXPECT_EQ(View()->GetWidth(), 32);
  EXPECT_EQ(View()->GetHeight(), 48);
  EXPECT_EQ(View()->GetClip().right, 31);
  // The log shows the height as requested, 0, and not the 48 that is actually kept.
  EXPECT_EQ(LogText(), "CZanDisplayRenderViewD3DWin::Change Resetting D3D Device nWidth=32 "
                       "nHeight=0 nOldWidth=64 nOldHeight=48 bWasFullScreen= false "
                       "bFullScreen= false\n");
  ASSERT_TRUE(View()->Change(true, 0, 0));
  EXPECT_TRUE(View()->IsFullScreen());
  EXPECT_EQ(View()->GetWidth(), 32);
  GfxInjectFault("Reset", D3DERR_INVALIDCALL, 1);
  EXPECT_FALSE(View()->Change(false, 40, 40));
}

// Direct3D 9 refuses Reset while a resource in the default pool is alive, so owners have to free
// their render targets first.
TEST_F(RenderViewTest, ResetIsRefusedWhileARenderTargetIsHeld) {
  std::unique_ptr<IDirect3DTexture9> target;
  ASSERT_EQ(Device()->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &target),
            D3D_OK);
  // Reset takes a writable pointer, so a copy keeps the view's own parameters unchanged.
  D3DPRESENT_PARAMETERS params = View()->m_D3DPP;
  EXPECT_EQ(Device()->Reset(&params), D3DERR_INVALIDCALL);
  target.reset();
  EXPECT_EQ(Device()->Reset(&params), D3D_OK);
}

TEST_F(RenderViewTest, DeviceStateSaveAndRestore) {
  ASSERT_EQ(Device()->SetRenderState(D3DRS_CULLMODE, 3), D3D_OK);
  ASSERT_TRUE(View()->SaveDeviceState());
  Device()->SetRenderState(D3DRS_CULLMODE, 2);
  ASSERT_TRUE(View()->RestoreDeviceState());
  DWORD value = 0;
  Device()->GetRenderState(D3DRS_CULLMODE, &value);
  EXPECT_EQ(value, 3u);
  // The single fault hits the first state that is read, which the log names as D3DRS_ZENABLE. A
  // restore after this failed save still reports success.
  GfxInjectFault("GetRenderState", E_FAIL, 1);
  EXPECT_FALSE(View()->SaveDeviceState());
  EXPECT_NE(LogText().find("call to GetRenderState D3DRS_ZENABLE"), std::string::npos);
  EXPECT_TRUE(View()->RestoreDeviceState());
}

// Pixel tests with SDL's software renderer under the dummy video driver.
class SdlViewTest : public GfxTest {
protected:
  // Replaces the fixture's default start with the SDL backend on a 64x48 target.
  void SetUp() override { Start(EWinBackend::Sdl, 64, 48); }

  // Compares blue, green and red separately, with a tolerance of 3 for rounding, and ignores
  // alpha. The channels are converted to int because an unsigned difference would wrap below zero.
  static void ExpectNear(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((actual >> shift) & 0xff);
      const int e = static_cast<int>((expected >> shift) & 0xff);
      EXPECT_LE(std::abs(a - e), 3) << std::hex << actual << " vs " << expected;
    }
  }
};

TEST_F(SdlViewTest, FillRectFillsExactlyItsRectangle) {
  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->FillRect(0, 0, 9, 9, 0xff20c040);
  View()->EndDrawing();
  ExpectNear(Pixel(0, 0), 0x20c040);
  ExpectNear(Pixel(9, 9), 0x20c040);
  ExpectNear(Pixel(10, 9), 0);
  ExpectNear(Pixel(9, 10), 0);
}

// A red-then-blue 2x1 texture, centre (1, 0.5) on (20, 20): scaled by 2 the picture is 4 by 2,
// and a quarter turn makes it cover columns 19..20 and rows 18..21, one texel on rows 18..19 and
// the other on rows 20..21.
struct TurnCase {
  const char* name;
  // A negative value mirrors the picture about its centre before the turn.
  float scaleX;
  float rotation;
  // Tells which texel is expected on rows 18 and 19; the other one fills rows 20 and 21.
  bool redOnTop;
};

// Makes GoogleTest show the case name in place of the raw bytes of the struct.
void PrintTo(const TurnCase& turn, std::ostream* out) { *out << turn.name; }

class SdlTurnTest : public SdlViewTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(SdlTurnTest, RotatedScaledTextureLandsOnExpectedPixels) {
  const TurnCase& turn = GetParam();
  CZanTex* tex = TexMgr()->CreateSolidTex(2, 1, 0xffff0000, 1, 0);
  ASSERT_NE(tex, nullptr);
  ASSERT_TRUE(tex->SetPixel(1, 0, 0xff0000ff, 0xffffffff));
  ASSERT_TRUE(View()->BeginDrawing(true));
  // The centre is given in unscaled texels, so (1, 0.5) is the middle of the 2x1 texture at any
  // scale.
  const ZanRenderPoint centre{1.0f, 0.5f};
  View()->DrawTexEx(tex, 20, 20, turn.scaleX, 2, turn.rotation, &centre, 0xffffffff, nullptr);
  View()->EndDrawing();
  const uint32_t top = turn.redOnTop ? 0xff0000 : 0x0000ff;
  const uint32_t bottom = turn.redOnTop ? 0x0000ff : 0xff0000;
  // The scanned block is 8 by 8, larger than the 2 by 4 sprite, so stray pixels around it are
  // caught too.
  for (int y = 16; y < 24; ++y) {
    for (int x = 16; x < 24; ++x) {
      const bool inside = x >= 19 && x <= 20 && y >= 18 && y <= 21;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      ExpectNear(Pixel(x, y), !inside ? 0 : y <= 19 ? top : bottom);
    }
  }
}

// With y pointing down, a positive angle turns clockwise and carries the left, red texel to the
// top. Mirroring first moves red to the right, so the same turn carries it to the bottom.
INSTANTIATE_TEST_SUITE_P(
    Turns, SdlTurnTest,
    testing::Values(TurnCase{"QuarterClockwise", 2, std::numbers::pi_v<float> / 2, true},
                    TurnCase{"QuarterAnticlockwise", 2, -std::numbers::pi_v<float> / 2, false},
                    TurnCase{"MirroredThenTurned", -2, std::numbers::pi_v<float> / 2, false}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(SdlViewTest, QuarterTurnPutsTheLeftHalfOnTop) {
  CZanTex* tex = TexMgr()->CreateSolidTex(16, 8, 0xffff0000, 1, 0);
  const RECT right{8, 0, 15, 7};
  ASSERT_TRUE(tex->FillRegion(0xff0000ff, 0xffffffff, &right));
  ASSERT_TRUE(View()->BeginDrawing(true));
  const ZanRenderPoint centre{8.0f, 4.0f};
  // Scaling follows the texture's own axes before the turn: its 8 rows are doubled to 16 and then
  // become 16 columns on the screen.
  View()->DrawTexEx(tex, 30, 24, 1, 2, std::numbers::pi_v<float> / 2, &centre, 0xffffffff, nullptr);
  View()->EndDrawing();
  // 16 by 16 after scaling, turned: columns 22..37, rows 16..31; left (red) half above.
  ExpectNear(Pixel(30, 19), 0xff0000);
  ExpectNear(Pixel(30, 28), 0x0000ff);
  ExpectNear(Pixel(30, 14), 0);
}

TEST_F(SdlViewTest, ColourModulatesAndAlphaBlends) {
  CZanTex* tex = TexMgr()->CreateSolidTex(4, 4, 0xffffffff, 1, 0);
  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->FillRect(0, 0, 63, 47, 0xff0000ff);
  View()->DrawTex(tex, 0, 0, nullptr, 0xff808040, nullptr);
  // Alpha 0x80 keeps 128/255 of the red and leaves 127/255 of the blue below it, which gives
  // 0x80007f. The opaque sprite before it just takes on the draw colour, as white times a colour
  // is that colour.
  View()->DrawTex(tex, 8, 0, nullptr, 0x80ff0000, nullptr);
  View()->EndDrawing();
  ExpectNear(Pixel(1, 1), 0x808040);
  ExpectNear(Pixel(9, 1), 0x80007f);
}

TEST_F(SdlViewTest, LockedChangesShowAfterUnlock) {
  CZanTex* tex = TexMgr()->CreateSolidTex(4, 4, 0xff00ff00, 1, 0);
  ASSERT_TRUE(View()->BeginDrawing(true));
  // Drawing once first means the renderer has already used the green texels, so the change made
  // below has to be passed on to it at unlock.
  View()->DrawTex(tex, 0, 0, nullptr, 0xffffffff, nullptr);
  View()->EndDrawing();
  ExpectNear(Pixel(2, 2), 0x00ff00);
  CZanTexLock lock;
  // Both corners are included, so this locks exactly one texel. Row(0) is the first locked row and
  // starts at the locked left column, which makes it texel (2, 2).
  const RECT one{2, 2, 2, 2};
  ASSERT_TRUE(tex->LockRect(&lock, CZanTexLock::kModeReadWrite, &one));
  *lock.Row(0) = 0xffff00ff;
  ASSERT_TRUE(tex->UnlockRect(&lock));
  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->DrawTex(tex, 0, 0, nullptr, 0xffffffff, nullptr);
  View()->EndDrawing();
  ExpectNear(Pixel(2, 2), 0xff00ff);
  ExpectNear(Pixel(1, 2), 0x00ff00);
}

TEST_F(SdlViewTest, SurfaceDrawnIntoAndThenOntoTheView) {
  CZanDisplayRenderSurfD3DWin* surf = m_Mgr->CreateRenderSurface(8, 8, 1);
  ASSERT_TRUE(surf->BeginDrawing(true));
  // Columns 0 to 3 turn yellow. Placed at x = 10 they cover 10 to 13, so pixel 12 is yellow and
  // pixel 15 shows the cleared part.
  surf->FillRect(0, 0, 3, 7, 0xffffff00);
  surf->EndDrawing();
  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->DrawSurf(surf, 10, 10, nullptr, 0xffffffff, nullptr);
  View()->EndDrawing();
  ExpectNear(Pixel(12, 12), 0xffff00);
  ExpectNear(Pixel(15, 12), 0);
  m_Mgr->ReleaseRenderSurface(surf);
}

// A texture partly locked and written, drawn or not before a device reset, and read back
// through the back buffer after it: the CPU copy is what the renderer shows, before and after.
struct ResetCase {
  const char* name;
  // Adds a checked draw between the write and the reset.
  bool drawnBeforeReset;
  // Draws the plain green texture before the lock, so the write has to replace texels that the
  // renderer has already used.
  bool lockedAfterFirstDraw;
};

void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

class SdlTextureResetTest : public SdlViewTest, public testing::WithParamInterface<ResetCase> {
protected:
  // Draws the texture at (10, 10) and checks each of its 64 texels. The locked bounds here must
  // match the rectangle that lockAndWrite fills. A failed ASSERT leaves only this helper, not the
  // test that called it.
  void DrawAndCheck(CZanTex* tex) {
    ASSERT_TRUE(View()->BeginDrawing(true));
    View()->DrawTex(tex, 10, 10, nullptr, 0xffffffff, nullptr);
    View()->EndDrawing();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool locked = x >= 2 && x <= 5 && y >= 3 && y <= 4;
        SCOPED_TRACE(testing::Message() << x << "," << y);
        ExpectNear(Pixel(10 + x, 10 + y), locked ? 0xff00ff : 0x00ff00);
      }
    }
    ExpectNear(Pixel(9, 9), 0);
  }
};

TEST_P(SdlTextureResetTest, ShowsItsPixelsBeforeAndAfterAReset) {
  const ResetCase& c = GetParam();
  CZanTex* tex = TexMgr()->CreateSolidTex(8, 8, 0xff00ff00, 1, 0);
  ASSERT_NE(tex, nullptr);
  const auto lockAndWrite = [tex] {
    CZanTexLock lock;
    // Edges are included, so this is 4 texels wide and 2 high, which sets the fill length and the
    // row count below.
    const RECT part{2, 3, 5, 4};
    ASSERT_TRUE(tex->LockRect(&lock, CZanTexLock::kModeReadWrite, &part));
    for (int row = 0; row < 2; ++row) {
      std::fill(lock.Row(row), lock.Row(row) + 4, 0xffff00ffu);
    }
    ASSERT_TRUE(tex->UnlockRect(&lock));
  };
  if (c.lockedAfterFirstDraw) {
    ASSERT_TRUE(View()->BeginDrawing(true));
    View()->DrawTex(tex, 10, 10, nullptr, 0xffffffff, nullptr);
    View()->EndDrawing();
  }
  lockAndWrite();
  if (c.drawnBeforeReset) {
    DrawAndCheck(tex);
  }
  D3DPRESENT_PARAMETERS params = View()->m_D3DPP;
  ASSERT_EQ(Device()->Reset(&params), D3D_OK);
  // Nothing is written after the reset, so correct pixels here show that the texels survived it
  // without help from the caller.
  DrawAndCheck(tex);
}

// The four cases are the full set of combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(
    Resets, SdlTextureResetTest,
    testing::Values(ResetCase{"DrawnBeforeReset", true, false},
                    ResetCase{"FirstDrawnAfterReset", false, false},
                    ResetCase{"LockedBetweenDraws", true, true},
                    ResetCase{"LockedAfterADrawThenReset", false, true}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace
