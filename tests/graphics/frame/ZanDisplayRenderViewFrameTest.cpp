/*
 * Exercises the frame view on the recording null backend: Init lays out the view, cuts the border
 * strips and makes the work and snapshot surfaces, and each BeginDrawing and EndDrawing pair
 * paints the work surface and puts it scaled on the device. The tests look at the strips, the
 * surface and texture counts, the log and the recorded device calls. Many clear the records just
 * before the step they examine, so that setting up does not count. Other tests cover refused or
 * failed calls, drawing outside a frame, and release through Term or the display manager.
 */
#include "graphics/frame/ZanDisplayRenderViewFrame.h"

#include <optional>
#include <string>
#include <vector>

#include "foundation/string/ZanString.h"
#include "graphics/frame/FrameTestFixture.h"
#include "platform/gfx/GfxFaults.h"

namespace {

// A strip as it should come out: the back-frame rectangle it was cut from (none: no texture) and
// where it is drawn, and the fill (none: no fill).
struct StripExpect {
  // In back-frame coordinates, whereas the position and the fill below are counted from the view's
  // corner.
  std::optional<RECT> source;
  float x = 0, y = 0;
  std::optional<RECT> fill;
};

// One layout with its four strips in the order left, right, top, bottom. The flag wide selects the
// set-up with a back frame and its two rectangles; tolX matters only there.
struct StripCase {
  const char* name;
  int outW, outH;
  bool wide;
  float tolX;
  StripExpect strips[4];
};

void PrintTo(const StripCase& c, std::ostream* out) { *out << c.name; }

// A strip's position is its source corner less the view's corner: at 1920 by 1080 the view starts
// at column 1, so the right strip cut at 1224 is drawn at 1223. Without a back frame all four
// fills are expected even when empty, and an empty one ends one before it starts, like rows 0 to
// -1 at 1280 by 720. In the square case the view starts at row -112, which puts the top strip at
// 112 below a fill of rows 0..111.
const StripCase kStripCases[] = {
    {"Plain1280x720", 1280, 720, false, 0,
     {{std::nullopt, 0, 0, RECT{0, 0, 169, 767}},
      {std::nullopt, 0, 0, RECT{1194, 0, 1364, 767}},
      {std::nullopt, 0, 0, RECT{170, 0, 1193, -1}},
      {std::nullopt, 0, 0, RECT{170, 768, 1193, 767}}}},
    {"Plain1280x1024", 1280, 1024, false, 0,
     {{std::nullopt, 0, 0, RECT{0, 0, -1, 818}},
      {std::nullopt, 0, 0, RECT{1024, 0, 1023, 818}},
      {std::nullopt, 0, 0, RECT{0, 0, 1023, 24}},
      {std::nullopt, 0, 0, RECT{0, 793, 1023, 818}}}},
    {"Wide1920x1080", 1920, 1080, true, 0,
     {{RECT{1, 0, 199, 799}, 0, 0, std::nullopt},
      {RECT{1224, 0, 1422, 799}, 1223, 0, std::nullopt},
      {RECT{200, 0, 1223, 11}, 199, 0, std::nullopt},
      {RECT{200, 780, 1223, 799}, 199, 780, std::nullopt}}},
    {"Wide1280x720", 1280, 720, true, 0,
     {{RECT{30, 12, 199, 779}, 0, 0, std::nullopt},
      {RECT{1224, 12, 1394, 779}, 1194, 0, std::nullopt},
      {std::nullopt, 0, 0, std::nullopt},
      {std::nullopt, 0, 0, std::nullopt}}},
    {"WideStretched2560x1080", 2560, 1080, true, 0.25f,
     {{RECT{0, 0, 199, 799}, 0, 0, std::nullopt},
      {RECT{1224, 0, 1423, 799}, 1224, 0, std::nullopt},
      {RECT{200, 0, 1223, 11}, 200, 0, std::nullopt},
      {RECT{200, 780, 1223, 799}, 200, 780, std::nullopt}}},
    // Taller than the back frame: fills above and below, strips across the whole visible width.
    {"WideSquare1024x1024", 1024, 1024, true, 0,
     {{std::nullopt, 0, 0, std::nullopt},
      {std::nullopt, 0, 0, std::nullopt},
      {RECT{200, 0, 1223, 11}, 0, 112, RECT{0, 0, 1023, 111}},
      {RECT{200, 780, 1223, 799}, 0, 892, RECT{0, 912, 1023, 1023}}}},
};

void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

// Joins the frame fixture with a parameter; WithParamInterface is needed because FrameTest already
// derives from the plain test class.
class FrameStripTest : public FrameTest, public testing::WithParamInterface<StripCase> {};

TEST_P(FrameStripTest, StripsAreCutAndFilled) {
  const StripCase& c = GetParam();
  CZanTex* back = c.wide ? BandedBackFrame(1424, 800) : nullptr;
  ASSERT_TRUE(c.wide ? InitWide(c.outW, c.outH, back, c.tolX) : InitPlain(c.outW, c.outH));
  for (int i = 0; i < CZanDisplayRenderViewFrame::kStripCount; ++i) {
    SCOPED_TRACE(testing::Message() << "strip " << i);
    const auto& strip = Frame()->GetBorderStrip(i);
    const StripExpect& e = c.strips[i];
    // A strip counts as valid even where there is nothing to draw, as above and below the work
    // area in Wide1280x720.
    EXPECT_TRUE(strip.m_bValid);
    ASSERT_EQ(strip.m_pTex != nullptr, e.source.has_value());
    if (e.source.has_value()) {
      const RECT& s = *e.source;
      EXPECT_EQ(strip.m_pTex->GetXSizeInt(), s.right - s.left + 1);
      EXPECT_EQ(strip.m_pTex->GetYSizeInt(), s.bottom - s.top + 1);
      // The banded picture encodes column and row in each pixel, so the two opposite corners
      // together with the size prove which rectangle was cut.
      EXPECT_EQ(strip.m_pTex->GetPixel(0, 0), Band(s.left, s.top));
      EXPECT_EQ(strip.m_pTex->GetPixel(s.right - s.left, s.bottom - s.top),
                Band(s.right, s.bottom));
      EXPECT_EQ(strip.m_fX, e.x);
      EXPECT_EQ(strip.m_fY, e.y);
    }
    ASSERT_EQ(strip.m_bFill, e.fill.has_value());
    if (e.fill.has_value()) {
      ExpectRect(strip.m_rcFill, *e.fill);
      EXPECT_EQ(strip.m_nFillColor, 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FrameStripTest, testing::ValuesIn(kStripCases),
                         [](const testing::TestParamInfo<StripCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FrameTest, StripsOfAWorkAreaOffTheViewAreCutToWhatIsVisible) {
  // A wide keep area with the work area at its far right end: the view, centred on the keep
  // area, is (-1988, -16, 3011, 783) and the work area lies right of it.
  const RECT keep{0, 0, 4999, 799};
  // The work area starts at column 3976, but the view ends at 3011, so the left strip must stop at
  // the view's edge and not run on to the work area.
  const RECT work{3976, 12, 4999, 779};
  ASSERT_TRUE(Frame()->Init(m_Mgr.get(), 1024, 768, 1280, 720, BandedBackFrame(5000, 800),
                            nullptr, &work, 0, &keep, 0, 0));
  const auto& left = Frame()->GetBorderStrip(0);
  ASSERT_NE(left.m_pTex, nullptr);
  // Visible are columns 0..3011 and rows 0..783 of the back frame. Its corner is drawn at (1988,
  // 16), the distance from the view's corner at (-1988, -16).
  EXPECT_EQ(left.m_pTex->GetXSizeInt(), 3012);
  EXPECT_EQ(left.m_pTex->GetYSizeInt(), 784);
  EXPECT_EQ(left.m_pTex->GetPixel(3011, 783), Band(3011, 783));
  EXPECT_EQ(left.m_fX, 1988.0f);
  EXPECT_EQ(left.m_fY, 16.0f);
}

// View and work area coincide, so unlike the other layouts without a back frame this one sets no
// fills, not even empty ones.
TEST_F(FrameTest, SameSizeHasNoStrips) {
  ASSERT_TRUE(InitPlain(1024, 768));
  for (int i = 0; i < CZanDisplayRenderViewFrame::kStripCount; ++i) {
    EXPECT_EQ(Frame()->GetBorderStrip(i).m_pTex, nullptr);
    EXPECT_FALSE(Frame()->GetBorderStrip(i).m_bFill);
  }
  EXPECT_EQ(Frame()->GetWorkOriginX(), 0);
  EXPECT_FLOAT_EQ(Frame()->GetScaleX(), 1.0f);
}

TEST_F(FrameTest, NamesAndSizesOfTheWideSetUp) {
  char buf[64];
  EXPECT_STREQ(Frame()->GetClassName()->GetUtf8(buf, sizeof(buf)), "CZanDisplayRenderViewFrame");
  CZanDisplayRenderViewFrameInit init;
  EXPECT_STREQ(init.GetClassName()->GetUtf8(buf, sizeof(buf)), "CZanDisplayRenderViewFrameInit");
  ASSERT_TRUE(InitWide(1280, 720, BandedBackFrame(1424, 800)));
  EXPECT_EQ(Frame()->GetOutputWidth(), 1280);
  EXPECT_EQ(Frame()->GetWorkHeight(), 768);
  // The view is 30..1394 by 12..779, which lies wholly inside the back frame; the visible part
  // below therefore has the same 1365 by 768.
  EXPECT_EQ(Frame()->GetViewWidth(), 1365);
  EXPECT_EQ(Frame()->GetHeight(), 768);
  EXPECT_EQ(Frame()->GetBackFrameWidth(), 1424);
  EXPECT_EQ(Frame()->GetBackFrameVisibleWidth(), 1365);
  EXPECT_EQ(Frame()->GetBackFrameVisibleHeight(), 768);
  EXPECT_EQ(Frame()->GetKeepAreaWidth(), 1024);
  EXPECT_EQ(Frame()->GetKeepAreaHeight(), 768);
  EXPECT_EQ(Frame()->GetReservedWidth(), 0);
  EXPECT_FALSE(Frame()->IsFullScreen());
  EXPECT_FALSE(Frame()->SaveDeviceState());
  ASSERT_TRUE(InitPlain(1280, 720));
  // Without a back frame the work width is reported in its place.
  EXPECT_EQ(Frame()->GetBackFrameWidth(), 1024);
}

// Init keeps a record of its arguments. A record built afresh with the same values must equal it,
// and a change to a single field must make the two differ.
TEST_F(FrameTest, InitRecordsCompareByContent) {
  CZanTex* back = BandedBackFrame(16, 16);
  ASSERT_TRUE(InitWide(1280, 720, nullptr));
  ASSERT_NE(Frame()->m_pInit, nullptr);
  const CZanDisplayRenderViewFrameInit& kept = *Frame()->m_pInit;
  // Flags, tolerances and back frame stay at their defaults, which match what InitWide passed with
  // a null picture.
  const auto same = [&] {
    CZanDisplayRenderViewFrameInit r;
    r.m_pDisplayMgr = m_Mgr.get();
    r.m_nWorkSizeX = 1024;
    r.m_nWorkSizeY = 768;
    r.m_nOutputSizeX = 1280;
    r.m_nOutputSizeY = 720;
    r.SetRects(&kFrameRect, &kWorkRect, nullptr);
    return r;
  };
  EXPECT_TRUE(same().IsEqual(kept));
  using Change = void (*)(CZanDisplayRenderViewFrameInit&, CZanTex*);
  // The lambdas capture nothing and so convert to plain function pointers. For the optional
  // rectangles the rows cover one that appears, one that vanishes and one whose content changes.
  const std::pair<const char*, Change> changes[] = {
      {"manager", [](auto& r, CZanTex*) { r.m_pDisplayMgr = nullptr; }},
      {"work width", [](auto& r, CZanTex*) { r.m_nWorkSizeX = 1023; }},
      {"output height", [](auto& r, CZanTex*) { r.m_nOutputSizeY = 721; }},
      {"back frame", [](auto& r, CZanTex* t) { r.m_pBackFrame = t; }},
      {"flags", [](auto& r, CZanTex*) { r.m_nInitFlags = 2; }},
      {"tolerance", [](auto& r, CZanTex*) { r.m_fToleranceY = 0.1f; }},
      {"keep area present", [](auto& r, CZanTex*) { r.m_KeepArea = kFrameRect; }},
      {"max area absent", [](auto& r, CZanTex*) { r.m_MaxArea.reset(); }},
      {"placement content", [](auto& r, CZanTex*) { r.m_WorkPlacement->bottom = 778; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    CZanDisplayRenderViewFrameInit r = same();
    change(r, back);
    EXPECT_FALSE(r.IsEqual(kept));
    // Asked the other way round as well, since a comparison that looks only at the rectangles its
    // own side has could miss one.
    EXPECT_FALSE(kept.IsEqual(r));
  }
}

// A refused picture must leave the strips cut from the old one in place, both the texture object
// and its pixels.
TEST_F(FrameTest, SetBackFrameOfAnotherSizeKeepsTheStrips) {
  CZanTex* back = BandedBackFrame(1424, 800);
  ASSERT_TRUE(InitWide(1920, 1080, back));
  CZanTex* left = Frame()->GetBorderStrip(0).m_pTex;
  EXPECT_FALSE(Frame()->SetBackFrame(BandedBackFrame(1400, 800)));
  EXPECT_FALSE(Frame()->SetBackFrame(nullptr));
  EXPECT_EQ(Frame()->GetBorderStrip(0).m_pTex, left);
  // The view starts at back-frame column 1, so that column is the strip's first.
  EXPECT_EQ(left->GetPixel(0, 0), Band(1, 0));
  // The same size is cut again from the new picture.
  ASSERT_TRUE(Frame()->SetBackFrame(BandedBackFrame(1424, 800, 0x00ffffff)));
  // The XOR flips the colour bits and leaves alpha alone, so a strip still cut from the old
  // picture would show.
  EXPECT_EQ(Frame()->GetBorderStrip(0).m_pTex->GetPixel(0, 0), Band(1, 0) ^ 0x00ffffff);
  // Without a back frame only null is accepted.
  ASSERT_TRUE(InitPlain(1280, 720));
  EXPECT_TRUE(Frame()->SetBackFrame(nullptr));
  EXPECT_FALSE(Frame()->SetBackFrame(back));
}

// Init may fail at any surface it makes. Whichever step fails, the surfaces and textures made
// before it must be released and the frame must count as uninitialised.
TEST_F(FrameTest, FailedInitLeavesNothingBehind) {
  struct Case {
    const char* name;
    const char* call;
    int skip;
    bool wide;
  };
  // Surface creation asks for a texture and, to draw its first fill, a render-to-surface object;
  // the strips' textures are device textures too, so those rows go without a back frame.
  const Case cases[] = {{"WorkSurfaceTexture", "CreateTexture", 0, false},
                        {"SnapshotTexture", "CreateTexture", 1, false},
                        {"WorkSurfaceBegin", "D3DXCreateRenderToSurface", 0, true},
                        {"SnapshotBegin", "D3DXCreateRenderToSurface", 1, true}};
  CZanTex* back = BandedBackFrame(1424, 800);
  // Counted after the back frame is made, so the test's own texture belongs to the baseline.
  const int textures = TexMgr()->m_Textures.GetCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GfxInjectFault(c.call, E_OUTOFMEMORY, 1, c.skip);
    EXPECT_FALSE(c.wide ? InitWide(1280, 720, back) : InitPlain(1280, 720));
    // Removes a fault that was not used up, so that it cannot strike in the next case.
    GfxClearFaults();
    EXPECT_FALSE(Frame()->IsInit());
    EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 0);
    EXPECT_EQ(TexMgr()->m_Textures.GetCount(), textures);
    EXPECT_EQ(Frame()->GetBorderStrip(0).m_pTex, nullptr);
    EXPECT_FALSE(Frame()->BeginDrawing(false));
  }
  // The same frame object must be usable after the failures, with its work and snapshot surfaces.
  ASSERT_TRUE(InitWide(1280, 720, back));
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 2);
}

// Drawing without a work surface needs an output of the work size, so 1280 by 720 is refused. The
// argument line is written before the layout is tried, and the failure adds no line of its own.
TEST_F(FrameTest, LayoutFailureWritesOnlyTheInitLine) {
  ClearLog();
  EXPECT_FALSE(InitPlain(1280, 720, kZanFrameNoWorkSurface));
  EXPECT_EQ(LogText(),
            "CZanDisplayRenderViewFrame::Init nWorkSizeX=1024 nWorkSizeY=768 nOutputSizeX=1280 "
            "nOutputSizeY=720 nBackFrameSizeX=0 nBackFrameSizeY=0 nInitFlags=1\n");
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 0);
}

// The three set-ups follow one another on the same frame, so the surface counts also show that
// each Init releases what the one before had made.
TEST_F(FrameTest, InitFlagsChooseTheSurfaces) {
  ASSERT_TRUE(InitPlain(1024, 768, kZanFrameNoWorkSurface));
  EXPECT_EQ(Frame()->GetWorkSurface(), nullptr);
  EXPECT_EQ(Frame()->GetSnapshotSurface(), nullptr);
  EXPECT_FALSE(Frame()->SnapshotScreen());
  ASSERT_TRUE(InitPlain(1280, 720, kZanFrameNoSnapshot));
  EXPECT_NE(Frame()->GetWorkSurface(), nullptr);
  EXPECT_EQ(Frame()->GetSnapshotSurface(), nullptr);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 1);
  ASSERT_TRUE(InitPlain(1280, 720));
  // The surfaces have the size of the view, 1365 by 768, and not that of the work area or the
  // output.
  EXPECT_EQ(Frame()->GetWorkSurface()->GetWidth(), 1365);
  EXPECT_EQ(Frame()->GetSnapshotSurface()->GetHeight(), 768);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 2);
}

// Draw records of the null backend from index `from` on.
std::vector<ZanGfxRecord> RecordsOf(EGfxRecord kind, size_t from = 0) {
  // The records are copied in order, so a result stays usable after the log is cleared.
  std::vector<ZanGfxRecord> out;
  const auto& records = GfxNullRecords();
  for (size_t i = from; i < records.size(); ++i) {
    if (records[i].kind == kind) {
      out.push_back(records[i]);
    }
  }
  return out;
}

// Follows one frame from the border fills through two draws in work coordinates to the scaled
// surface and the present.
TEST_F(FrameTest, OneFrameDrawsStripsWorkAndTheScaledSurface) {
  ASSERT_TRUE(InitPlain(1280, 720));
  CZanTex* tex = TexMgr()->CreateSolidTex(10, 10, 0xffff0000, 1, 0);
  GfxNullRecords().clear();
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  // The fills, exclusive on the device, left, right, top, bottom.
  const std::vector<ZanGfxRecord> fills = RecordsOf(EGfxRecord::Fill);
  // The top and bottom fills are empty here but are recorded all the same. The inclusive 0..169 by
  // 0..767 becomes 0, 0, 170, 768 on the device.
  ASSERT_EQ(fills.size(), 4u);
  ExpectRect(fills[0].rect, {0, 0, 170, 768});
  ExpectRect(fills[1].rect, {1194, 0, 1365, 768});
  EXPECT_EQ(fills[0].argb, 0u);
  // The default clip is the work area.
  ExpectRect(Frame()->GetClip(), {0, 0, 1023, 767});
  Frame()->DrawTex(tex, 10, 20, nullptr, 0xffffffff, nullptr);
  Frame()->FillRect(0, 0, 1, 1, 0xff00ff00);
  // Marks where the frame's own drawing ends, so that the draw made by EndDrawing can be looked at
  // alone.
  const size_t beforeEnd = GfxNullRecords().size();
  Frame()->EndDrawing();
  const std::vector<ZanGfxRecord> draws = RecordsOf(EGfxRecord::Draw);
  ASSERT_EQ(draws.size(), 2u);
  // Work coordinates gain the work origin (170, 0).
  EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 180.0f);
  EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 20.0f);
  // The inclusive square 0..1 moves by 170 to columns 170..171 and ends at 172 when exclusive.
  ExpectRect(RecordsOf(EGfxRecord::Fill).back().rect, {170, 0, 172, 2});
  // The 1365 by 768 surface about its centre (682, 384) on the output centre (640, 360).
  const std::vector<ZanGfxRecord> final = RecordsOf(EGfxRecord::Draw, beforeEnd);
  ASSERT_EQ(final.size(), 1u);
  // The scale uses the output size plus one, which makes the picture slightly larger than the
  // output: 682 * 1281 / 1365 is about 640.03, so the left edge falls just outside column 0 and no
  // gap remains.
  const float sx = 1281.0f / 1365.0f;
  const float sy = 721.0f / 768.0f;
  const ZanGfxVertex& topLeft = final[0].vertices[0];
  const ZanGfxVertex& bottomRight = final[0].vertices[2];
  EXPECT_NEAR(topLeft.x, 640 - 682 * sx, 1e-3);
  EXPECT_NEAR(topLeft.y, 360 - 384 * sy, 1e-3);
  // The centre is the whole number 1365 / 2 = 682, which leaves 683 columns on its right.
  EXPECT_NEAR(bottomRight.x, 640 + 683 * sx, 1e-3);
  EXPECT_NEAR(bottomRight.y, 360 + 384 * sy, 1e-3);
  EXPECT_EQ(final[0].vertices[0].a, 0xff);
  EXPECT_EQ(GfxNullRecords().back().kind, EGfxRecord::Present);
}

// With presentation held, EndDrawing completes the work surface but neither draws it on the device
// nor presents.
TEST_F(FrameTest, HoldFinishesTheWorkSurfaceOnly) {
  ASSERT_TRUE(InitPlain(1280, 720));
  Frame()->m_bHoldPresentation = true;
  GfxNullRecords().clear();
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->EndDrawing();
  EXPECT_TRUE(RecordsOf(EGfxRecord::Present).empty());
  EXPECT_TRUE(RecordsOf(EGfxRecord::Draw).empty());
  // The work surface was finished: it can begin again.
  ASSERT_TRUE(Frame()->GetWorkSurface()->BeginDrawing(false));
  Frame()->GetWorkSurface()->EndDrawing();
  EXPECT_EQ(Frame()->GetPresentCount(), 0u);
}

// In this mode a frame shows the existing work surface again: beginning it paints no strips, draw
// calls are dropped, and only the end of the frame reaches the device.
TEST_F(FrameTest, PresentOnlyIgnoresDrawsAndStrips) {
  ASSERT_TRUE(InitPlain(1280, 720));
  CZanTex* tex = TexMgr()->CreateSolidTex(10, 10, 0xffff0000, 1, 0);
  Frame()->SetPresentOnly(true);
  GfxNullRecords().clear();
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  EXPECT_TRUE(RecordsOf(EGfxRecord::Fill).empty());
  Frame()->DrawTex(tex, 10, 20, nullptr, 0xffffffff, nullptr);
  Frame()->DrawTexEx(tex, 10, 20, 1, 1, 0, nullptr, 0xffffffff, nullptr);
  Frame()->EndDrawing();
  // Only the work surface onto the device.
  EXPECT_EQ(RecordsOf(EGfxRecord::Draw).size(), 1u);
  EXPECT_EQ(RecordsOf(EGfxRecord::Present).size(), 1u);
}

TEST_F(FrameTest, DrawsOutsideAFrameDoNothing) {
  ASSERT_TRUE(InitPlain(1280, 720));
  CZanTex* tex = TexMgr()->CreateSolidTex(10, 10, 0xffff0000, 1, 0);
  // Cleared after the texture is made, so that whatever follows must leave the log empty.
  GfxNullRecords().clear();
  Frame()->DrawTex(tex, 10, 20, nullptr, 0xffffffff, nullptr);
  Frame()->DrawSurf(Frame()->GetWorkSurface(), 0, 0, nullptr, 0xffffffff, nullptr);
  Frame()->FillRect(0, 0, 5, 5, 0xffffffff);
  Frame()->DrawLine(0, 0, 5, 5, 0xffffffff);
  Frame()->EndDrawing();
  EXPECT_TRUE(GfxNullRecords().empty());
  EXPECT_FALSE(Frame()->DrawSnapshot());
  // After a frame the target is forgotten too.
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->EndDrawing();
  GfxNullRecords().clear();
  Frame()->FillRect(0, 0, 5, 5, 0xffffffff);
  // Clip calls succeed without a target, since the frame just keeps the clip; nothing reaches the
  // device.
  EXPECT_TRUE(Frame()->SetClipToWork());
  EXPECT_TRUE(GfxNullRecords().empty());
}

TEST_F(FrameTest, DeviceLostDrawsAndPresentsNothing) {
  ASSERT_TRUE(InitPlain(1280, 720));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  // The device is lost between begin and end, so EndDrawing has to cope with it; the next
  // BeginDrawing is then refused, logs a line and leaves the frame not drawing.
  Device()->SimulateDeviceLoss(5);
  GfxNullRecords().clear();
  Frame()->EndDrawing();
  EXPECT_TRUE(RecordsOf(EGfxRecord::Present).empty());
  EXPECT_FALSE(Frame()->BeginDrawing(false));
  EXPECT_NE(LogText().find("CZanDisplayRenderViewFrame::BeginDrawing Failed! (valid work "
                           "screen)\n"),
            std::string::npos);
  EXPECT_FALSE(Frame()->IsDrawing());
}

// With no work surface the frame begins and ends the device view itself, so that view's drawing
// state follows the frame's.
TEST_F(FrameTest, DirectFrameDrawsIntoTheDeviceView) {
  ASSERT_TRUE(InitPlain(1024, 768, kZanFrameNoWorkSurface));
  GfxNullRecords().clear();
  ASSERT_TRUE(Frame()->BeginDrawing(true));
  EXPECT_TRUE(View()->IsDrawing());
  Frame()->EndDrawing();
  EXPECT_FALSE(View()->IsDrawing());
  EXPECT_EQ(RecordsOf(EGfxRecord::Present).size(), 1u);
}

// The caller sets clips in work coordinates; the target receives them shifted by the work origin,
// 170 columns here.
TEST_F(FrameTest, ClipsAreWorkCoordinatesOnTheTarget) {
  ASSERT_TRUE(InitPlain(1280, 720));
  const RECT clip{10, 20, 30, 40};
  // Without a target the clip is only kept.
  EXPECT_TRUE(Frame()->SetClip(&clip));
  ExpectRect(Frame()->GetClip(), clip);
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  EXPECT_TRUE(Frame()->SetClip(&clip));
  ExpectRect(Frame()->GetWorkSurface()->GetClip(), {180, 20, 200, 40});
  EXPECT_TRUE(Frame()->SetClipToView());
  // The view in work coordinates reaches 170 columns to the left of the work area, hence the
  // negative edge.
  ExpectRect(Frame()->GetClip(), {-170, 0, 1194, 767});
  EXPECT_TRUE(Frame()->SetClipToBackFrame());
  // No back frame was given, so the work area stands in for it: 0..1023 becomes 170..1193 on the
  // surface.
  ExpectRect(Frame()->GetWorkSurface()->GetClip(), {170, 0, 1193, 767});
  EXPECT_TRUE(Frame()->SetDefaultClip(&clip));
  // ResetClip brings the default clip into force; after ResetDefaultClip that default is the work
  // area again.
  Frame()->ResetClip();
  ExpectRect(Frame()->GetWorkSurface()->GetClip(), {180, 20, 200, 40});
  Frame()->ResetDefaultClip();
  Frame()->ResetClip();
  ExpectRect(Frame()->GetClip(), {0, 0, 1023, 767});
  Frame()->EndDrawing();
}

TEST_F(FrameTest, DrawSnapshotPaintsIntoTheWorkSurface) {
  ASSERT_TRUE(InitPlain(1280, 720));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  GfxNullRecords().clear();
  ASSERT_TRUE(Frame()->DrawSnapshot());
  Frame()->EndDrawing();
  // The snapshot landed on the work surface, at the view's corner, before the final draw.
  const std::vector<ZanGfxRecord> draws = RecordsOf(EGfxRecord::Draw);
  ASSERT_EQ(draws.size(), 2u);
  // The snapshot covers the whole view, so it starts at 0 on the surface and not at the work
  // origin 170.
  EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 0.0f);
  EXPECT_FLOAT_EQ(draws[0].vertices[2].x, 1365.0f);
  // Refused once for want of an open frame, and below, inside a frame, for want of a snapshot
  // surface.
  EXPECT_FALSE(Frame()->DrawSnapshot());
  ASSERT_TRUE(InitPlain(1280, 720, kZanFrameNoSnapshot));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  EXPECT_FALSE(Frame()->DrawSnapshot());
  Frame()->EndDrawing();
}

TEST_F(FrameTest, SnapshotCopiesTheWorkSurface) {
  ASSERT_TRUE(InitPlain(1280, 720));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  // The work surface is still being drawn, so it cannot be copied yet.
  EXPECT_FALSE(Frame()->SnapshotScreen());
  Frame()->EndDrawing();
  GfxNullRecords().clear();
  ASSERT_TRUE(Frame()->SnapshotScreen());
  // The copy is a single draw of the work surface.
  EXPECT_EQ(RecordsOf(EGfxRecord::Draw).size(), 1u);
}

// The record passed in is the one the frame itself owns, so Init must not read it after replacing
// it.
TEST_F(FrameTest, ReInitWithTheKeptRecord) {
  ASSERT_TRUE(InitWide(1280, 720, BandedBackFrame(1424, 800)));
  // The kept record goes in Init; the fields are copied before that.
  ASSERT_TRUE(Frame()->ReInit(Frame()->m_pInit.get()));
  // The placement's left edge 200 less the view's left edge 30 gives 170, so the rectangles
  // survived along with the sizes.
  EXPECT_EQ(Frame()->GetWorkOriginX(), 170);
  EXPECT_EQ(Frame()->m_pInit->m_WorkPlacement->top, 12);
  EXPECT_FALSE(Frame()->ReInit(nullptr));
}

// Covers both ways of being uninitialised, before the first Init and after Term. Drawing calls are
// then ignored, and Term has given the surfaces back.
TEST_F(FrameTest, UninitialisedFrameRefusesToDraw) {
  EXPECT_FALSE(Frame()->BeginDrawing(false));
  Frame()->DrawLine(0, 0, 1, 1, 0);
  ASSERT_TRUE(InitPlain(1280, 720));
  Frame()->Term();
  EXPECT_FALSE(Frame()->BeginDrawing(false));
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 0);
}

// Term in the middle of a frame destroys the surface being drawn on, so the frame must drop its
// pointer to it or the calls below would use freed memory.
TEST_F(FrameTest, TermWhileDrawingForgetsTheTarget) {
  ASSERT_TRUE(InitPlain(1280, 720));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->Term();
  // The work surface is gone; these reach no target.
  Frame()->FillRect(0, 0, 5, 5, 0xffffffff);
  Frame()->DrawPoint(1, 1, 0xffffffff);
  EXPECT_TRUE(Frame()->SetClip(nullptr));
  EXPECT_FALSE(Frame()->IsDrawing());
}

TEST_F(FrameTest, DisplayManagerTermReleasesTheFrame) {
  ASSERT_TRUE(InitWide(1920, 1080, BandedBackFrame(1424, 800)));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->EndDrawing();
  // The manager's own Term takes the frame with it; Frame() yields null from here on.
  m_Mgr->Term();
  EXPECT_EQ(m_Mgr->GetRenderViewFrame(), nullptr);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 0);
}

TEST_F(FrameTest, StandAloneFrameOutlivesItsTextures) {
  // A frame not owned by the manager, kept past the manager's Term: its strips hold their own
  // references and go cleanly.
  auto frame = std::make_unique<CZanDisplayRenderViewFrame>(m_Mgr.get());
  ASSERT_TRUE(frame->Init(m_Mgr.get(), 1024, 768, 1920, 1080, BandedBackFrame(1424, 800),
                          &kFrameRect, &kWorkRect, 0, nullptr, 0, 0));
  TexMgr()->FreeAll();
  // FreeAll cuts the texture's link to its manager, but the strip's reference keeps the object
  // alive, so Term has to release it without a manager.
  EXPECT_EQ(frame->GetBorderStrip(0).m_pTex->m_pMgr, nullptr);
  frame->Term();
  EXPECT_EQ(frame->GetBorderStrip(0).m_pTex, nullptr);
}

// The frame belongs to one manager and is initialised with another; its surfaces must be
// registered with, and returned to, the one passed to Init.
TEST_F(FrameTest, SurfacesGoBackToTheManagerThatMadeThem) {
  CZanDisplayMgrD3DWin other;
  ASSERT_TRUE(other.Init(m_hWnd));
  int status = 0;
  // The second manager needs a device of its own before it can make surfaces.
  ASSERT_TRUE(other.GetRenderView()->CreateDevice(false, 1280, 720, 0, &status));
  ASSERT_TRUE(Frame()->Init(&other, 1024, 768, 1280, 720, nullptr, nullptr, nullptr, 0, nullptr,
                            0, 0));
  EXPECT_EQ(other.GetRenderSurfaces().GetCount(), 2);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 0);
  // Term has to come before the end of the test: other is a local and is destroyed here, while the
  // frame lives on in m_Mgr.
  Frame()->Term();
  EXPECT_EQ(other.GetRenderSurfaces().GetCount(), 0);
}

}  // namespace
