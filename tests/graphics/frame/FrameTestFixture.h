#pragma once

#include "graphics/GfxTestFixture.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayTransitions.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLock.h"
#include "platform/win32/FakeClock.h"

// The wide set-up of the game: a 1424 by 800 back frame, the 1024 by 800 area of it that must
// stay visible, and the work area inside that.
inline constexpr RECT kFrameRect{200, 0, 1223, 799};
inline constexpr RECT kWorkRect{200, 12, 1223, 779};

// A display manager and a device of the output size, on the null backend, with a fake clock.
class FrameTest : public GfxTest {
protected:
  void SetUp() override {
    SetActiveClock(&m_Clock);
    Start(EWinBackend::Null, 1280, 720);
  }

  void TearDown() override {
    ZanDisplayResetTransitionsForTests();
    GfxTest::TearDown();
    ResetClockForTests();
  }

  CZanDisplayRenderViewFrame* Frame() { return m_Mgr->GetRenderViewFrame(); }

  // Every pixel tells where it came from: column in bits 10 and up, row below.
  static uint32_t Band(int x, int y) {
    return 0xff000000u | static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y);
  }

  CZanTex* BandedBackFrame(int width, int height, uint32_t extra = 0) {
    CZanTex* tex = TexMgr()->CreateSolidTex(width, height, 0, 1, 0);
    CZanTexLock lock;
    EXPECT_TRUE(tex->LockRect(&lock, CZanTexLock::kModeReadWrite, nullptr));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        lock.Row(y)[x] = Band(x, y) ^ extra;
      }
    }
    EXPECT_TRUE(tex->UnlockRect(&lock));
    return tex;
  }

  bool InitPlain(int outW, int outH, uint32_t flags = 0) {
    return Frame()->Init(m_Mgr.get(), 1024, 768, outW, outH, nullptr, nullptr, nullptr, flags,
                         nullptr, 0, 0);
  }

  bool InitWide(int outW, int outH, CZanTex* back, float tolX = 0) {
    return Frame()->Init(m_Mgr.get(), 1024, 768, outW, outH, back, &kFrameRect, &kWorkRect, 0,
                         nullptr, tolX, 0);
  }

  CFakeClock m_Clock;
};
