/*
 * Checks how the display manager looks after its render surfaces, its view and its error log while
 * the device is lost, reset, released or failing. The fixture supplies an initialised manager with
 * a live view and device, and the tests drive it by simulating device loss or by injecting a
 * result into a named graphics call for a set number of calls. Surfaces stay in the manager's list
 * until they are released, and the loss and reset notices reach them through that list. Results
 * are read back from the textures, the list count, the out-of-memory counters and the log text.
 */
#include "graphics/display/ZanDisplayMgrD3DWin.h"

#include "graphics/GfxTestFixture.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "platform/gfx/GfxFaults.h"
#include "support/ScopedGlobal.h"

namespace {

using DisplayMgrTest = GfxTest;

TEST_F(DisplayMgrTest, InitTwiceFailsAndSurfacesNeedASize) {
  EXPECT_FALSE(m_Mgr->Init(m_hWnd));
  EXPECT_EQ(m_Mgr->CreateRenderSurface(0, 10, 1), nullptr);
  // The third argument selects the pixel format: 2 yields a texture with alpha, 7 one without.
  CZanDisplayRenderSurfD3DWin* alpha = m_Mgr->CreateRenderSurface(8, 8, 2);
  CZanDisplayRenderSurfD3DWin* plain = m_Mgr->CreateRenderSurface(8, 8, 7);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(alpha->GetD3DTexture()->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  ASSERT_EQ(plain->GetD3DTexture()->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  EXPECT_FALSE(plain->IsFullScreen());
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 2);
  m_Mgr->ReleaseRenderSurface(alpha);
  m_Mgr->ReleaseRenderSurface(plain);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 0);
}

TEST_F(DisplayMgrTest, SurfaceReleasedDuringLossIsNotRevived) {
  CZanDisplayRenderSurfD3DWin* kept = m_Mgr->CreateRenderSurface(8, 8, 1);
  CZanDisplayRenderSurfD3DWin* dropped = m_Mgr->CreateRenderSurface(4, 4, 1);
  // The loss is seen by the one BeginDrawing that follows; the later call finds the device ready
  // to be reset.
  Device()->SimulateDeviceLoss(1);
  EXPECT_FALSE(View()->BeginDrawing(true));
  EXPECT_NE(LogText().find("TestCooperativeLevel returned D3DERR_DEVICELOST.\n"),
            std::string::npos);
  m_Mgr->OnLostDevice();
  EXPECT_EQ(kept->GetD3DTexture(), nullptr);
  // Released between the loss and the reset, the surface has to leave the list at once, or the
  // reset notice would recreate a texture for an object its owner has given up.
  m_Mgr->ReleaseRenderSurface(dropped);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 1);
  m_Mgr->OnResetDevice();
  // The view's next frame finds the device waiting for a reset and resets it.
  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->EndDrawing();
  EXPECT_NE(LogText().find("D3DERR_DEVICENOTRESET received resetting device.\n"),
            std::string::npos);
  ASSERT_NE(kept->GetD3DTexture(), nullptr);
  EXPECT_EQ(kept->GetWidth(), 8);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 1);
}

TEST_F(DisplayMgrTest, SurfacesAreToldOldestFirstAndTheViewLast) {
  CZanDisplayRenderSurfD3DWin* older = m_Mgr->CreateRenderSurface(8, 8, 1);
  CZanDisplayRenderSurfD3DWin* newer = m_Mgr->CreateRenderSurface(4, 4, 1);
  m_Mgr->OnLostDevice();
  EXPECT_EQ(older->GetD3DTexture(), nullptr);
  EXPECT_EQ(newer->GetD3DTexture(), nullptr);
  // One re-creation fails and one projection fails: the oldest surface, then the view.
  GfxInjectFault("CreateTexture", E_OUTOFMEMORY, 1);
  // Each fault is spent on the first matching call. If the older surface is recreated first, it
  // takes the CreateTexture failure and the newer one succeeds; the order of the two log lines
  // then places the view after the surfaces.
  GfxInjectFault("SetTransform", E_FAIL, 1);
  ClearLog();
  m_Mgr->OnResetDevice();
  EXPECT_EQ(older->GetD3DTexture(), nullptr);
  EXPECT_NE(newer->GetD3DTexture(), nullptr);
  EXPECT_EQ(m_Mgr->m_nSurfOutOfMemory, 1);
  const std::string log = LogText();
  const size_t surface = log.find("call to CZanDisplayRenderSurfD3DWin::OnResetDevice");
  const size_t view = log.find("call to SetTransform");
  ASSERT_NE(surface, std::string::npos);
  ASSERT_NE(view, std::string::npos);
  EXPECT_LT(surface, view);
  m_Mgr->ReleaseRenderSurface(older);
  m_Mgr->ReleaseRenderSurface(newer);
}

TEST_F(DisplayMgrTest, FailedResetIsLoggedAndRetried) {
  Device()->SimulateDeviceLoss(0);
  // The injected result is used up by the first reset, so the second BeginDrawing goes through and
  // shows that a failed reset leaves the view able to try again.
  GfxInjectFault("Reset", D3DERR_DEVICELOST, 1);
  EXPECT_FALSE(View()->BeginDrawing(false));
  const std::string log = LogText();
  EXPECT_NE(log.find("CZanDisplayRenderViewD3DWin::BeginDrawing Device reset failed our device is "
                     "not valid!!!\n"),
            std::string::npos);
  EXPECT_NE(log.find("CZanDisplayMgrD3DWin DXERROR : call to Reset file="), std::string::npos);
  EXPECT_NE(log.find(" message=The device has been lost but cannot be reset at this time.\n"),
            std::string::npos);
  EXPECT_TRUE(View()->BeginDrawing(false));
  View()->EndDrawing();
}

TEST_F(DisplayMgrTest, OutOfMemoryResultsAreCounted) {
  // A count of 2 covers one surface and one texture, which go to separate counters.
  GfxInjectFault("CreateTexture", E_OUTOFMEMORY, 2);
  EXPECT_EQ(m_Mgr->CreateRenderSurface(8, 8, 1), nullptr);
  EXPECT_EQ(TexMgr()->CreateEmptyTex(8, 8, 1, 0), nullptr);
  GfxInjectFault("BeginScene", D3DERR_OUTOFVIDEOMEMORY, 1);
  EXPECT_FALSE(View()->BeginDrawing(false));
  // An invalid call also fails the creation but is not a memory shortage, so the surface counter
  // stays at 1.
  GfxInjectFault("CreateTexture", D3DERR_INVALIDCALL, 1);
  EXPECT_EQ(m_Mgr->CreateRenderSurface(8, 8, 1), nullptr);
  EXPECT_EQ(m_Mgr->m_nSurfOutOfMemory, 1);
  EXPECT_EQ(m_Mgr->m_nTexOutOfMemory, 1);
  EXPECT_EQ(m_Mgr->m_nDrawOutOfMemory, 1);
}

TEST_F(DisplayMgrTest, LogDxErrorLines) {
  ClearLog();
  // A result code with no known text still gets a full line, ending in "message is unknown".
  CZanDisplayMgrD3DWin::LogDxError(m_Mgr.get(), ZanHr(0x80001234), "call to Thing", "f.cpp", 7);
  EXPECT_EQ(LogText(), "CZanDisplayMgrD3DWin DXERROR : call to Thing file=f.cpp line=7 message "
                       "is unknown\n");
  m_Mgr->m_bLogDxErrors = false;
  CZanDisplayMgrD3DWin::LogDxError(m_Mgr.get(), E_FAIL, "call to Other", "f.cpp", 8);
  // A null manager is accepted and writes nothing, just like a manager with logging switched off.
  CZanDisplayMgrD3DWin::LogDxError(nullptr, E_FAIL, "call to Other", "f.cpp", 8);
  EXPECT_EQ(LogText().find("Other"), std::string::npos);
}

TEST_F(DisplayMgrTest, CurrentDisplayMode) {
  int bits = -1, refresh = -1, width = -1, height = -1;
  ASSERT_TRUE(CZanDisplayMgrD3DWin::GetCurDisplayModeInfo(&bits, &refresh, &width, &height));
  EXPECT_EQ(bits, 32);
  EXPECT_EQ(refresh, 60);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  // A 16-bit format still counts as success, but the depth is reported as 0, so callers can't take
  // a true result to mean that the bit count is usable.
  GfxSetNullDisplayMode(D3DDISPLAYMODE{800, 600, 75, D3DFMT_R5G6B5});
  ASSERT_TRUE(CZanDisplayMgrD3DWin::GetCurDisplayModeInfo(&bits, &refresh, &width, &height));
  EXPECT_EQ(bits, 0);
  const ScopedGlobal<CZanDisplayMgrD3DWin*> displayMgr(g_pZanDisplayMgr, nullptr);
  EXPECT_FALSE(CZanDisplayMgrD3DWin::GetCurDisplayModeInfo(&bits, &refresh, &width, &height));
  // A manager that was never initialised is refused in the same way as a null one.
  CZanDisplayMgrD3DWin empty;
  g_pZanDisplayMgr = &empty;
  EXPECT_FALSE(CZanDisplayMgrD3DWin::GetCurDisplayModeInfo(&bits, &refresh, &width, &height));
}

// A surface the owner kept past the device's end never reaches the freed device.
TEST_F(DisplayMgrTest, SurfacesKeptPastTheDeviceAreDead) {
  CZanDisplayRenderSurfD3DWin* surface = m_Mgr->CreateRenderSurface(8, 8, 1);
  ASSERT_NE(surface, nullptr);
  // One complete frame proves the surface worked on its first device, so the refusals below come
  // from losing that device and not from a bad surface.
  ASSERT_TRUE(surface->BeginDrawing(true));
  surface->EndDrawing();

  View()->ReleaseDevice();
  int status = 0;
  ASSERT_TRUE(View()->CreateDevice(false, 64, 48, 0, &status));
  // A new device exists by now, yet the surface belonged to the old one and must not attach itself
  // to the replacement.
  EXPECT_FALSE(surface->BeginDrawing(true));
  EXPECT_EQ(surface->GetD3DTexture(), nullptr);

  m_Mgr->Term();
  ASSERT_TRUE(m_Mgr->Init(m_hWnd));
  ASSERT_TRUE(View()->CreateDevice(false, 64, 48, 0, &status));
  EXPECT_FALSE(surface->BeginDrawing(true));
  // Releasing must still work after Term and a second Init, because the owner's pointer outlives
  // both.
  m_Mgr->ReleaseRenderSurface(surface);
  EXPECT_EQ(m_Mgr->GetRenderSurfaces().GetCount(), 0);
}

TEST_F(DisplayMgrTest, TermReleasesEverythingAndTexturesGoDead) {
  CZanTex* tex = TexMgr()->CreateEmptyTex(4, 4, 1, 0);
  ASSERT_NE(tex, nullptr);
  // The extra reference keeps the texture object alive when Term lets go of the manager's
  // textures.
  tex->AddRef();
  m_Mgr->Term();
  EXPECT_EQ(m_Mgr->GetRenderView(), nullptr);
  // The texture outlived the device: its calls fail, none reaches a freed renderer.
  EXPECT_TRUE(tex->Exists());
  EXPECT_EQ(tex->GetPixel(0, 0), 0u);
  tex->SetHeapOwned(true);
  tex->Release();
  // Init is refused on a live manager but has to succeed again once Term has run.
  EXPECT_TRUE(m_Mgr->Init(m_hWnd));
}

}  // namespace
