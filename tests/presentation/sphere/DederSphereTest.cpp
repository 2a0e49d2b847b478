/*
 * Checks a turning planet from its text record through mesh and surface to the picture in its
 * sprite, and how it copes when the device refuses something. A test loads a record into
 * g_DederMgr, then runs frames or calls the render method directly. Device limits set for a test
 * act while the sphere is being created, and injected faults act on single calls of a frame.
 * IsReady tells whether the sphere is on, and the captured log tells why it is not. A sphere that
 * went off after a failure tries again once the detail change time differs from the one it last
 * saw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/kel/RenderSprite.h"
#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "platform/gfx/Direct3D9.h"
#include "platform/gfx/GfxFaults.h"
#include "presentation/deder/DederTestWorld.h"
#include "presentation/sphere/DederSphere.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

// The content's planet: a small sphere the camera sees whole, a halo under it.
constexpr const char* kPlanet =
    "[Sphere]\nx=200\ny=150\nz=4\nImageSet=GAME_DEDER_PLANETS\nImage=1\nImageSizeX=64\n"
    "ImageSizeY=48\nSphereRadius=2.5\nSphereSlices=24\nSphereStacks=16\n"
    "RotationSpeed=0.001\nPreDraw=GAME_DEDER_HALO 5 -5 1.5 90 40\n";

// Works on the global display, log and planet managers. The limits and faults that tests set are
// global too, so TearDown removes them before the base class takes the world down.
class DederSphereTest : public DederTestWorld {
protected:
  void SetUp() override {
    DederTestWorld::SetUp();
    auto* mgr = dynamic_cast<CZanDisplayMgrD3DWin*>(g_ZanKel.m_pDisplayMgr);
    ASSERT_NE(mgr, nullptr);
    // The fault tests look for "DXERROR" lines, so error logging is switched on and sent to g_Log.
    mgr->m_bLogDxErrors = true;
    mgr->m_pLog = &g_Log;
  }
  void TearDown() override {
    GfxClearFaults();
    GfxSetCapsForTests(nullptr);
    DederTestWorld::TearDown();
  }
  // Loads the record as the single entry of destination 1. The returned sphere belongs to
  // g_DederMgr.m_Candies, so the pointer lasts no longer than its entry there. A refused sphere
  // still gets an entry, which is why callers check IsReady and not just the pointer.
  CDederSphere* LoadSphere(const std::string& record) {
    OpenMoon(record);
    g_DederMgr.LoadDestination(1);
    EXPECT_EQ(g_DederMgr.m_Candies.size(), 1u);
    return g_DederMgr.m_Candies.empty()
               ? nullptr
               : dynamic_cast<CDederSphere*>(g_DederMgr.m_Candies[0].get());
  }
  // Finds the sprite drawn under the planet by the brand kept in m_Under, so a restored sphere has
  // to hold a brand that is valid in the present world.
  static CDynamic* Decoration(const CDederSphere& sphere) {
    return g_ZanKel.m_pDynamicMgr->FindByBrand(sphere.m_Under.nSprite);
  }
  // Moves the change time along with the level, because the time is what tells a sphere that it
  // may try again.
  static void ChangeDetail(int32_t level) {
    g_ZanKel.m_nDetailLevel = level;
    ++g_ZanKel.m_qwDetailChangeTime;
  }
};

TEST_F(DederSphereTest, TheContentsPlanetTurnsLitInItsSprite) {
  CDederSphere* sphere = LoadSphere(kPlanet);
  ASSERT_NE(sphere, nullptr);
  ASSERT_TRUE(sphere->IsReady());
  // A sphere has slices * (stacks - 1) vertices plus two poles: 24 * 15 + 2 = 362. Its faces are 2
  // * 24 * 15 = 720.
  EXPECT_EQ(sphere->GetMesh()->GetNumVertices(), 24u * 15u + 2u);
  EXPECT_EQ(sphere->GetMesh()->GetNumFaces(), 2u * 24u * 15u);
  CRenderSprite* sprite = sphere->GetRenderSprite();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->m_pSurface, nullptr);
  EXPECT_EQ(sprite->m_pSurface->GetWidth(), 64);
  CDynamic* halo = Decoration(*sphere);
  ASSERT_NE(halo, nullptr);
  EXPECT_TRUE(halo->IsHidden()) << "no picture yet";
  // The record's x of 200 plus the decoration's offset of 5. Its layer is 3, one below the
  // planet's z of 4.
  EXPECT_FLOAT_EQ(halo->m_fX, 205.0f);
  EXPECT_EQ(halo->m_nLayer, 3);
  Frame();
  EXPECT_TRUE(sprite->m_bRendered);
  EXPECT_FALSE(halo->IsHidden());
  EXPECT_FLOAT_EQ(sprite->m_fX, 200.0f);
  // One frame lasts 16 ms, and 16 * 0.001 is 0.016.
  EXPECT_FLOAT_EQ(sphere->m_fRotation, 0.016f);
  EXPECT_TRUE(sphere->IsReady());
}

// The forward tilt has only a value in degrees, so 90 becomes pi / 2. The right tilt has both, and
// the 0.5 in radians wins over the 30 degrees, which would give about 0.524.
TEST_F(DederSphereTest, TiltsTakeRadiansBeforeDegrees) {
  CDederSphere* sphere =
      LoadSphere("[Sphere]\nForwardTiltDegrees=90\nRightTilt=0.5\nRightTiltDegrees=30\n");
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->m_Settings.fForwardTilt, std::numbers::pi_v<float> / 2.0f);
  EXPECT_FLOAT_EQ(sphere->m_Settings.fRightTilt, 0.5f);
}

// A sphere record that must be refused, the log line that says why, and the device's limits.
struct RefusalCase {
  const char* name;
  // Added after the image set line; a key left out keeps its default.
  const char* keys;
  // Searched for as a part of the log, so it has to match to the letter, tabs included.
  const char* logged;
  DWORD maxVertexIndex;
  DWORD maxTexture;
};

// Makes GoogleTest print the label when a case fails, not the bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class DederSphereRefusalTest : public DederSphereTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DederSphereRefusalTest, RefusesWithItsLine) {
  const RefusalCase& c = GetParam();
  D3DCAPS9 caps{};
  caps.MaxVertexIndex = c.maxVertexIndex;
  caps.MaxTextureWidth = caps.MaxTextureHeight = c.maxTexture;
  // Has to come before LoadSphere, as the limits are checked while the sphere is being created.
  GfxSetCapsForTests(&caps);
  LogCapture log;
  CDederSphere* sphere = LoadSphere(std::string("[Sphere]\nImageSet=GAME_DEDER_PLANETS\n") +
                                    c.keys);
  ASSERT_NE(sphere, nullptr);
  EXPECT_FALSE(sphere->IsReady());
  EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
  // The limits are still in force here, so the extra try at the first render pass is refused as
  // well.
  Frame();
  EXPECT_FALSE(sphere->GetRenderSprite()->m_bRendered);
}

// With the defaults of 100 slices and 100 stacks the mesh needs 100 * 99 + 2 = 9902 vertices, and
// a MaxVertexIndex of exactly 9902 is still too low. The huge counts need 2000000000 * 1999999999
// + 2, which fits in 64 bits but not in 32. The case of 300 by 300 needs 89702: that passes the
// limit of 0xFFFFFF, and the refusal comes from creating the mesh.
const RefusalCase kRefusals[] = {
    {"one slice", "SphereSlices=1\n",
     "valid!!! Sphere not\t\t\t\t\t   created. m_nSphereSlices=1 m_nSphereStacks=100\n",
     0xFFFFFF, 4096},
    {"one stack", "SphereStacks=1\nSphereSlices=7\n", "m_nSphereSlices=7 m_nSphereStacks=1\n",
     0xFFFFFF, 4096},
    {"image too small", "ImageSizeY=1\n",
     "image size is not valid!!! Sphere not\t\t\t\t\t   created. m_nImageSizeX=100 "
     "m_nImageSizeY=1\n",
     0xFFFFFF, 4096},
    {"vertex index too low", "", "MaxVertexIndex=9902 nNumVertsNeeded=9902\n", 9902, 4096},
    {"huge counts counted in 64 bits", "SphereSlices=2000000000\nSphereStacks=2000000000\n",
     "nNumVertsNeeded=3999999998000000002\n", 0xFFFFFF, 4096},
    {"texture too small", "", "MaxTextureHeight=64 MaxTextureWidth=64\n", 0xFFFFFF, 64},
    {"negative radius", "SphereRadius=-1\n", "unable to create mesh!!!\n", 0xFFFFFF, 4096},
    {"too many vertices for the mesh", "SphereSlices=300\nSphereStacks=300\n",
     "unable to create mesh!!!\n", 0xFFFFFF, 4096},
};

INSTANTIATE_TEST_SUITE_P(Cases, DederSphereRefusalTest, ::testing::ValuesIn(kRefusals),
                         ZanNameFromLabel());

// No limits are set for the test here, so the size is refused by those the device itself reports.
// The sphere still has its sprite, but without a surface.
TEST_F(DederSphereTest, ASizePastTheDevicesLimitsMakesNoSurface) {
  LogCapture log;
  CDederSphere* sphere = LoadSphere("[Sphere]\nImageSizeX=2000000000\nImageSizeY=2000000000\n");
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->GetRenderSprite()->m_pSurface, nullptr);
  EXPECT_FALSE(sphere->IsReady());
  EXPECT_NE(log.Text().find("MaxTextureHeight and/or MaxTextureWidth is too low"),
            std::string::npos);
}

TEST_F(DederSphereTest, AnUnparsableSizeKeepsItsDefault) {
  CDederSphere* sphere = LoadSphere("[Sphere]\nImageSizeX=abc\n");
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->m_Settings.nImageSizeX, 100);
  EXPECT_TRUE(sphere->IsReady());
}

TEST_F(DederSphereTest, LowDetailWaitsForALevelChange) {
  // 400 is too low for the planet to be built, while 900 and 1000, used elsewhere in these tests,
  // are enough.
  g_ZanKel.m_nDetailLevel = 400;
  CDederSphere* sphere = LoadSphere(kPlanet);
  ASSERT_NE(sphere, nullptr);
  EXPECT_FALSE(sphere->IsReady());
  Frame();
  EXPECT_FALSE(sphere->IsReady());
  ChangeDetail(1000);
  Frame();
  EXPECT_TRUE(sphere->IsReady());
  EXPECT_TRUE(sphere->GetRenderSprite()->m_bRendered);
}

// Only a render pass marks a level change as seen: a planet refused while it was loaded gets
// one more try at its first pass.
TEST_F(DederSphereTest, ARefusedPlanetTriesAgainAtItsFirstRenderPass) {
  ChangeDetail(1000);
  D3DCAPS9 caps{};
  // The planet needs 362 vertices, so 300 refuses it, while 4096 leaves ample room for its 64 by
  // 48 picture.
  caps.MaxVertexIndex = 300;
  caps.MaxTextureWidth = caps.MaxTextureHeight = 4096;
  GfxSetCapsForTests(&caps);
  CDederSphere* sphere = LoadSphere(kPlanet);
  ASSERT_NE(sphere, nullptr);
  ASSERT_FALSE(sphere->IsReady());
  GfxSetCapsForTests(nullptr);
  // The limits are gone and the detail level has not changed since loading, so it is the change
  // made before loading that this pass takes up.
  Frame();
  EXPECT_TRUE(sphere->IsReady());
  EXPECT_TRUE(sphere->GetRenderSprite()->m_bRendered);
}

// A device call of the frame that fails, which one of its kind, and the line that names it.
struct FaultCase {
  const char* name;
  const char* call;
  // How many calls of this kind succeed before the one that fails.
  int skip;
  const char* logged;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class DederSphereFaultTest : public DederSphereTest,
                             public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DederSphereFaultTest, ReportsTurnsOffAndComesBackAfterALevelChange) {
  const FaultCase& c = GetParam();
  CDederSphere* sphere = LoadSphere(kPlanet);
  ASSERT_NE(sphere, nullptr);
  ASSERT_TRUE(sphere->IsReady());
  // Starts after loading, so the text found below comes from the render call.
  LogCapture log;
  GfxInjectFault(c.call, E_FAIL, 1, c.skip);
  EXPECT_FALSE(sphere->RenderSphereDirect3D());
  EXPECT_NE(log.Text().find(std::string("DXERROR : ") + c.logged), std::string::npos)
      << log.Text();
  EXPECT_FALSE(sphere->IsReady());
  // The fault was set for one call and is used up, so this second refusal comes from the sphere
  // itself being off.
  EXPECT_FALSE(sphere->RenderSphereDirect3D()) << "off until the detail level changes";
  ChangeDetail(900);
  EXPECT_TRUE(sphere->RenderSphereDirect3D());
  EXPECT_TRUE(sphere->IsReady());
}

// The skips follow the order of calls within a frame: Clear for the target, then for depth;
// SetTransform for view, projection, world; DrawSubset for alpha, then for the picture. The second
// ambient setting is the eighth SetRenderState, hence 7. Adding or moving such a call in the
// render method shifts these numbers.
const FaultCase kFaults[] = {
    {"viewport", "SetViewport", 0, "CDederSphere::RenderSphereDirect3D: SetViewport failed!"},
    {"begin scene", "RenderToSurfaceBeginScene", 0,
     "CDederSphere::RenderSphereDirect3D: BeginScene failed! We will turn off RenderSphere."},
    {"clear target", "Clear", 0,
     "CDederSphere::RenderSphereDirect3D: Clear D3DCLEAR_TARGET failed!"},
    {"clear depth", "Clear", 1,
     "CDederSphere::RenderSphereDirect3D: Clear D3DCLEAR_ZBUFFER failed!"},
    {"fvf", "SetFVF", 0, "CDederSphere::RenderSphereDirect3D: SetFVF failed!"},
    {"view", "SetTransform", 0,
     "CDederSphere::RenderSphereDirect3D: SetTransform D3DTS_VIEW failed!"},
    {"projection", "SetTransform", 1,
     "CDederSphere::RenderSphereDirect3D: SetTransform D3DTS_PROJECTION failed!"},
    {"world", "SetTransform", 2,
     "CDederSphere::RenderSphereDirect3D: SetTransform D3DTS_WORLD failed!"},
    {"texture", "SetTexture", 0, "CDederSphere::RenderSphereDirect3D: SetTexture failed!"},
    {"first draw", "DrawSubset", 0,
     "CDederSphere::RenderSphereDirect3D: DrawSubset for alpha failed!"},
    {"second draw", "DrawSubset", 1,
     "CDederSphere::RenderSphereDirect3D: DrawSubset for draw failed!"},
    {"second ambient", "SetRenderState", 7,
     "CDederSphere::RenderSphereDirect3D: SetRenderState D3DRS_AMBIENT failed!"},
    {"end scene", "RenderToSurfaceEndScene", 0,
     "CDederSphere::RenderSphereDirect3D: pRTS->EndScene failed!"},
    {"light off", "LightEnable", 1,
     "CDederSphere::RenderSphereDirect3D: LightEnable FALSE failed!"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DederSphereFaultTest, ::testing::ValuesIn(kFaults),
                         ZanNameFromLabel());

TEST_F(DederSphereTest, ALostDeviceSkipsTheFrameAndKeepsTheSphere) {
  CDederSphere* sphere = LoadSphere(kPlanet);
  ASSERT_NE(sphere, nullptr);
  // The first call fails before the scene is open and the second inside it. Unlike with E_FAIL,
  // the sphere stays on, and the next frame draws without a detail change.
  for (const char* call : {"RenderToSurfaceBeginScene", "DrawSubset"}) {
    for (HRESULT lost : {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET}) {
      GfxInjectFault(call, lost, 1);
      EXPECT_FALSE(sphere->RenderSphereDirect3D()) << call;
      EXPECT_TRUE(sphere->IsReady()) << call;
      EXPECT_TRUE(sphere->RenderSphereDirect3D()) << call;
    }
  }
}

TEST_F(DederSphereTest, AClockSetBackStillCountsAsADetailChange) {
  CDederSphere* sphere = LoadSphere(kPlanet);
  ASSERT_NE(sphere, nullptr);
  GfxInjectFault("SetFVF", E_FAIL, 1);
  sphere->RenderSphereDirect3D();
  ASSERT_FALSE(sphere->IsReady());
  // The time goes backwards, so the sphere has to test whether it differs and not whether it is
  // later.
  g_ZanKel.m_qwDetailChangeTime -= 1000;
  EXPECT_TRUE(sphere->RenderSphereDirect3D());
}

// A missing image set is no device failure: the sphere stays ready, but its sprite gets no picture
// and the decoration remains hidden.
TEST_F(DederSphereTest, AMissingPlanetDrawsNothingAndStaysOn) {
  CDederSphere* sphere = LoadSphere(
      "[Sphere]\nImageSet=GAME_DEDER_NOPLANET\nPreDraw=GAME_DEDER_HALO\nImageSizeX=32\n");
  ASSERT_NE(sphere, nullptr);
  Frame();
  EXPECT_TRUE(sphere->IsReady());
  EXPECT_FALSE(sphere->GetRenderSprite()->m_bRendered);
  EXPECT_TRUE(Decoration(*sphere)->IsHidden());
}

// At 16 ms a frame the delay of 40 falls to 24, then 8, and is used up in the third frame. The
// picture is checked after a fourth.
TEST_F(DederSphereTest, AStartDelayRunsDownWithTheDecorationsHidden) {
  CDederSphere* sphere = LoadSphere(std::string(kPlanet) + "StartDelay=40\n");
  ASSERT_NE(sphere, nullptr);
  Frame();
  EXPECT_TRUE(sphere->IsWaiting());
  EXPECT_TRUE(sphere->GetRenderSprite()->IsHidden());
  EXPECT_TRUE(Decoration(*sphere)->IsHidden());
  Frame();
  Frame();
  EXPECT_FALSE(sphere->IsWaiting());
  Frame();
  EXPECT_TRUE(sphere->GetRenderSprite()->m_bRendered);
  EXPECT_FALSE(Decoration(*sphere)->IsHidden());
}

TEST_F(DederSphereTest, ARestoredSphereRebuildsFromItsBlock) {
  CDederSphere* sphere = LoadSphere(kPlanet);
  ASSERT_NE(sphere, nullptr);
  Frame();
  std::vector<uint8_t> block(CDederBase::kBlockSize + CDederSphere::kBlockSize);
  ASSERT_EQ(CDederSphere::kBlockSize, 1090u);
  // Save returns the end of what it wrote, so this also proves that the base part and the 1090
  // bytes of the sphere fill the block exactly.
  ASSERT_EQ(sphere->Save(block.data(), block.data() + block.size()), block.data() + block.size());
  const std::vector<uint8_t> saved = SaveBytes();
  // Closes the resources, so the restored sphere's settings have to come from the saved bytes and
  // not from the record.
  g_RezMgr.Term();
  ASSERT_NE(g_DederMgr.Load(saved.data(), saved.data() + saved.size()), nullptr);
  auto* restored = dynamic_cast<CDederSphere*>(g_DederMgr.m_Candies.at(0).get());
  ASSERT_NE(restored, nullptr);
  EXPECT_TRUE(restored->IsReady());
  EXPECT_EQ(restored->m_Under.sImageSet, "GAME_DEDER_HALO");
  EXPECT_NE(Decoration(*restored), nullptr);
  std::vector<uint8_t> again(block.size());
  ASSERT_NE(restored->Save(again.data(), again.data() + again.size()), nullptr);
  // The four bytes from offset 76 are cleared in both blocks and so left out of the comparison;
  // the rest must match byte for byte.
  std::fill_n(again.begin() + 76, 4, 0);
  std::fill_n(block.begin() + 76, 4, 0);
  EXPECT_EQ(again, block);
  // Data cut short must be refused with null. The lengths tried are 0, 7, 14 and so on, all below
  // the full size.
  for (size_t size = 0; size < saved.size(); size += 7) {
    ASSERT_EQ(g_DederMgr.Load(saved.data(), saved.data() + size), nullptr) << size;
  }
}

TEST_F(DederSphereTest, ClearingAfterTheRootIsGoneTouchesNothing) {
  ASSERT_NE(LoadSphere(kPlanet), nullptr);
  Frame();
  // The root goes first, so the sphere is destroyed when the managers that held its sprites are
  // already gone and must not reach for them.
  g_ZanKel.Free();
  g_DederMgr.Clear();
  EXPECT_TRUE(g_DederMgr.m_Candies.empty());
}

}  // namespace
