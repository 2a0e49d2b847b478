/*
 * Runs a small scene through the frame loop and checks it by reading pixels back and by looking at
 * the list of dynamics. The logic functions at the top change a dynamic according to its call
 * counter, so a frame number tells which picture to expect. The fixture opens the window, the root
 * and the images, does one update and then builds the scene, so the counters start at zero with
 * frame 1. The tests move on with RunTo and only then compare colours with EXPECT_PIXEL.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "app/kel/FixedMgr.h"
#include "app/kel/KelImageFixture.h"
#include "app/kel/MultiSprite.h"
#include "app/kel/PageMgr.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "support/KelFrame.h"

namespace {

constexpr uint32_t kGrey = 0x404040;
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kGreen = 0x00ff00;
constexpr uint32_t kBlue = 0x0000ff;
constexpr uint32_t kYellow = 0xffff00;

// Each logic counts its calls in m_nUser1.
int Mover(CDynamic* d) {
  ++d->m_nUser1;
  d->m_nX += 1;
  return 0;
}
int Blinker(CDynamic* d) {
  // The post-increment lets the setup run on the first call alone. A period of 48 ms is three
  // frames of 16 ms, so the sprite shows for three frames and is gone for three.
  if (d->m_nUser1++ == 0) {
    d->m_dwVisualFlags |= CVisual::kBlinking;
    d->m_nBlinkPeriod = 48;
  }
  return 0;
}
int Hider(CDynamic* d) {
  if (++d->m_nUser1 == 20) {
    d->m_dwVisualFlags |= CVisual::kHidden;
  }
  return 0;
}
int Fader(CDynamic* d) {
  ++d->m_nUser1;
  d->m_dwVisualFlags |= CVisual::kTransparent;
  // Four steps a call: 120 at call 30, 240 at call 60. From call 64 on the product passes 255, and
  // without the limit the cast would wrap 256 to 0, making the sprite opaque again.
  d->m_nTransparency = static_cast<uint8_t>(std::min(255, 4 * d->m_nUser1));
  return 0;
}
int Switcher(CDynamic* d) {
  ++d->m_nUser1;
  // The cast is unchecked, so this logic may be registered for sprites only.
  static_cast<CSprite*>(d)->NextFrame();
  return 0;
}
int Climber(CDynamic* d) {
  // Testing for equality asks for the new layer once, not again on later calls.
  if (++d->m_nUser1 == 30) {
    d->SetLayer(3);
  }
  return 0;
}
int Dier(CDynamic* d) {
  if (++d->m_nUser1 == 20) {
    d->m_dwKelFlags |= CDynamic::kDeleteMe;
  }
  return 0;
}
int Still(CDynamic* d) {
  ++d->m_nUser1;
  return 0;
}
int Parent(CDynamic* d) {
  ++d->m_nUser1;
  // The children have no entry of their own in the manager's list, so their logics are run from
  // here. The result is kept for the test, which expects 3 for the three children.
  d->m_nUser2 = static_cast<CMultiSprite*>(d)->RunChildLogics();
  return 0;
}
int Painter(CDynamic* d) {
  auto* sprite = static_cast<CRenderSprite*>(d);
  // The order of the conditions matters: the surface must exist before its pointer is used, and
  // EndDrawing is reached only after BeginDrawing has succeeded. In other logic states the
  // function does nothing.
  if (d->m_pLogic->m_nState == CLogic::kStateRenderNormal && sprite->CreateSurface(8, 8) &&
      sprite->m_pSurface->BeginDrawing(true)) {
    sprite->m_pSurface->FillRect(0, 0, 7, 7, 0xff000000 | kYellow);
    sprite->m_pSurface->EndDrawing();
    sprite->m_bRendered = true;
  }
  return 0;
}

}  // namespace

// A 128 by 96 screen on SDL's software renderer: a background of tiles, twenty sprites on three
// layers, a multi-sprite and a render sprite, run for 60 frames of 16 ms.
class KelSceneTest : public KelImageTest {
protected:
  void SetUp() override {
    // Takes the place of the base SetUp, which would bring up the null backend at 64 by 48; the
    // pixel reads need real draws.
    OpenWindow(EWinBackend::Sdl, 128, 96);
    StartRoot(kFlags, 128, 96);
    Open({{"SCENE/BACK/B1.PNG", SolidPng(128, 96, 0xff000000 | kGrey)},
          {"SCENE/DOTS/D1.PNG", SolidPng(4, 4, 0xff000000 | kRed)},
          {"SCENE/DOTS/D2.PNG", SolidPng(4, 4, 0xff000000 | kGreen)},
          {"SCENE/DOTS/D3.PNG", SolidPng(4, 4, 0xff000000 | kBlue)}});
    // The expected 2 counts image sets, one for each folder (BACK and DOTS), not the four
    // pictures.
    ASSERT_EQ(Images()->LoadFromRezDir(Dir("SCENE"), "SCENE", "_"), 2);
    ASSERT_TRUE(m_pKel->SetRenderPassCount(1));
    m_pKel->GetRenderPass(0)->m_bEnabled = true;
    // One quiet update first, so that the first frame's delta is a frame's, not the uptime.
    Dynamics()->Update(true);
    Build();
  }

  CSprite* Add(int32_t id, int32_t x, int32_t y, int32_t layer, KelLogicFn fn, int32_t frame) {
    // The id makes the name unique, so sprites that share a function such as Still still get
    // separate registrations.
    const std::string name = "Logic" + std::to_string(id);
    CSprite* sprite = Dynamics()->CreateSprite(id, x, y, layer, Register(fn, name.c_str()));
    EXPECT_NE(sprite, nullptr);
    sprite->SetImageSetByName("SCENE_DOTS", frame);
    return sprite;
  }

  void Build() {
    // The picture is as large as the screen and sits centred on (64, 48), so one tile covers
    // everything.
    ASSERT_NE(m_pKel->m_pFixedMgr->AddTileByName(64, 48, "SCENE_BACK", 1, 0), nullptr);
    Add(1, 10, 10, 1, &Mover, 1);
    Add(2, 30, 30, 1, &Blinker, 1);
    Add(3, 50, 30, 2, &Hider, 1);
    Add(4, 70, 30, 2, &Fader, 1);
    Add(5, 90, 30, 2, &Switcher, 1);
    // Shares its place with sprite 7 on purpose: blue on layer 2 hides this red one until it
    // climbs from layer 1 to layer 3.
    Add(6, 10, 60, 1, &Climber, 1);
    Add(7, 10, 60, 2, &Still, 3);
    Add(8, 30, 60, 3, &Dier, 2);
    for (int32_t i = 0; i < 12; ++i) {
      // Ids 9 to 20 at x 6, 14, ... 94; the pictures are 4 wide, so they do not touch.
      Add(9 + i, 6 + 8 * i, 84, 3, &Still, 2);
    }
    auto* multi = m_pMulti = new CMultiSprite(m_pKel.get(), 30);
    ASSERT_TRUE(multi->Init(0, 0, 3, Register(&Parent, "Parent")));
    Dynamics()->InsertDynamic(multi, true);
    for (int32_t i = 1; i <= 3; ++i) {
      // The children stand at x 60, 66 and 72 and show frames 1, 2 and 3: red, green and blue.
      CSprite* child = multi->AddChild(54 + 6 * i, 60, 0, Register(&Still, "Child"));
      ASSERT_NE(child, nullptr);
      child->SetImageSetByName("SCENE_DOTS", i);
    }
    m_pPainter = Dynamics()->CreateRenderSprite(Register(&Painter, "Painter"));
    ASSERT_NE(m_pPainter, nullptr);
    m_pPainter->m_nX = 110;
    m_pPainter->m_nY = 60;
    m_pPainter->SetLayer(3);
  }

  void RunTo(int frame) {
    // The target is an absolute frame number: RunTo(10) after RunTo(2) runs eight more frames, and
    // a number already reached runs none.
    while (m_nFrames < frame) {
      m_Clock.Advance(16);
      KelRunFrame(*m_pKel);
      ++m_nFrames;
    }
  }

  uint32_t Pixel(int x, int y) {
    uint32_t value = 0;
    // The right and bottom edges are exclusive, so this is a single pixel, and 4 is the pitch of
    // one 32-bit value. Alpha is masked off below, since the expected colours carry none.
    const RECT one{x, y, x + 1, y + 1};
    EXPECT_EQ(m_pKel->m_pDisplayMgr->GetRenderView()->m_pD3DDevice->ReadPixels(nullptr, one,
                                                                               &value, 4),
              D3D_OK);
    return value & 0xffffff;
  }

  static bool Near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((actual >> shift) & 0xff);
      const int e = static_cast<int>((expected >> shift) & 0xff);
      // Each channel may be off by 3, which leaves room for rounding when the renderer blends.
      if (std::abs(a - e) > 3) {
        return false;
      }
    }
    return true;
  }

  CRenderSprite* m_pPainter = nullptr;
  CMultiSprite* m_pMulti = nullptr;
  int m_nFrames = 0;
};

#define EXPECT_PIXEL(x, y, colour)                                                      \
  EXPECT_PRED2(KelSceneTest::Near, Pixel(x, y), static_cast<uint32_t>(colour)) << "at " \
                                                                                 << x << "," << y

TEST_F(KelSceneTest, SixtyFramesShowWhatTheLogicsDid) {
  CZanTex* background = m_pKel->m_pPageMgr->m_pPage2->GetTex();
  EXPECT_EQ(background->GetPixel(120, 2) & 0xffffff, 0u);
  RunTo(1);
  // The first frame painted the tile into the background page after it had drawn the page.
  EXPECT_EQ(background->GetPixel(120, 2) & 0xffffff, kGrey);
  EXPECT_EQ(m_pKel->m_pFixedMgr->GetCount(), 0);
  // The mover's picture, hot spot in the middle, covers x 9..12 after one step.
  EXPECT_PIXEL(9, 10, kRed);
  RunTo(2);
  EXPECT_PIXEL(120, 2, kGrey);
  EXPECT_PIXEL(10, 10, kRed);
  // After two steps x is 12 and the picture covers 10..13, so column 9 must show the background
  // again.
  EXPECT_PIXEL(9, 10, kGrey);

  RunTo(10);
  EXPECT_PIXEL(50, 30, kRed);
  EXPECT_PIXEL(10, 60, kBlue);
  EXPECT_PIXEL(30, 60, kGreen);
  // The switcher went on by one frame in each of ten updates of its three-frame set.
  EXPECT_PIXEL(90, 30, kGreen);
  EXPECT_PIXEL(60, 60, kRed);
  EXPECT_PIXEL(66, 60, kGreen);
  EXPECT_PIXEL(72, 60, kBlue);
  EXPECT_PIXEL(110, 60, kYellow);
  EXPECT_PIXEL(6 + 8 * 11, 84, kGreen);

  RunTo(30);
  // The hider set its flag on call 20, and the dier marked itself for deletion on the same frame.
  EXPECT_PIXEL(50, 30, kGrey);
  EXPECT_EQ(Dynamics()->FindSpriteById(8), nullptr);
  EXPECT_PIXEL(30, 60, kGrey);
  // The fader's transparency is 120: red at alpha 135 over grey.
  const uint32_t faded = ((0xff * 135 + 0x40 * 120) / 255) << 16 | ((0x40 * 120) / 255) << 8 |
                         ((0x40 * 120) / 255);
  // The sum gives 0xa51e1e: red is (34425 + 7680) / 255 = 165, green and blue are 7680 / 255 = 30.
  EXPECT_PIXEL(70, 30, faded);
  // The climber asked for layer 3 in this frame's update and is drawn over the blue one now.
  EXPECT_PIXEL(10, 60, kRed);

  RunTo(60);
  EXPECT_PIXEL(70, 10, kRed);
  EXPECT_PIXEL(68, 10, kRed);
  // The mover is at x 70 and covers 68..71, so 67 is the first column it has left.
  EXPECT_PIXEL(67, 10, kGrey);
  // Sixty steps are twenty full rounds of three frames, which ends on the first one.
  EXPECT_PIXEL(90, 30, kRed);
  // Twenty sprites less the one that died, the multi-sprite and the render sprite.
  std::vector<int32_t> order = Order();
  ASSERT_EQ(order.size(), 21u);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[1], 2);
  EXPECT_EQ(order[2], 3);
  // The climber was created before the others on layer 3, yet it is last: a change of layer puts
  // it after those already there.
  EXPECT_EQ(order.back(), 6);
  EXPECT_EQ(Dynamics()->FindSpriteById(7)->m_nUser1, 60);
  EXPECT_EQ(Dynamics()->FindByBrand(m_pMulti->GetSerial()), m_pMulti);
  EXPECT_EQ(m_pMulti->m_nUser1, 60);
  EXPECT_EQ(m_pMulti->m_nUser2, 3);
}

TEST_F(KelSceneTest, TheBlinkerIsOnForThreeFramesAndOffForThree) {
  std::string pattern;
  for (int frame = 1; frame <= 12; ++frame) {
    RunTo(frame);
    pattern += Near(Pixel(30, 30), kRed) ? 'x' : '.';
  }
  EXPECT_EQ(pattern, "xxx...xxx...");
}
