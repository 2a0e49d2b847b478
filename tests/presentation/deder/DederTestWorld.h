#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/deder/DederLogics.h"
#include "presentation/deder/DederMgr.h"
#include "presentation/deder/DederShellLink.h"
#include "support/KelFrame.h"
#include "support/RezFixtures.h"

// Doors and option as a test sets them.
class TestDederShell : public CDederShellLink {
public:
  bool DoorsClosed() override { return bClosed; }
  bool EyeDederOn() override { return bOn; }
  bool bClosed = false;
  bool bOn = true;
};

// The game's root on the null backend with the eye deder's logics, one render pass, the star,
// comet and planet sets, and an archive holding the moon's set as the test writes it.
class DederTestWorld : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    if (m_bRegisterLogics) {
      g_ZanKel.m_pLogicMgr->Register(&DederLogic, "DederLogic", 0);
      g_ZanKel.m_pLogicMgr->Register(&DederRenderLogic, "DederRenderLogic", 0);
    }
    RegisterIdle("DoNothing");
    ASSERT_TRUE(g_ZanKel.SetRenderPassCount(1));
    *g_ZanKel.GetRenderPass(0) = KelRenderPass{true, 0, true, true};
    for (int32_t frame = 0; frame <= 2; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(8, 8, "GAME_DEDER_STAR01", frame, 255);
      g_ZanKel.m_pImageMgr->AddEmptyImage(8, 8, "GAME_DEDER_COMET", frame, 255);
    }
    g_ZanKel.m_pImageMgr->AddEmptyImage(16, 8, "GAME_DEDER_PLANETS", 1, 255);
    g_ZanKel.m_pImageMgr->AddEmptyImage(8, 8, "GAME_DEDER_HALO", 0, 255);
    g_DederMgr.SetShellLink(&m_Shell);
    g_dwFrameTime = 16;
    ZanSeedRand(7);
  }
  void TearDown() override {
    g_DederMgr.Clear();
    g_DederMgr.SetShellLink(nullptr);
    g_RezMgr.Term();
    g_dwFrameTime = 0;
    GameplayKelTest::TearDown();
  }
  // The moon's two files; an empty text leaves that file out.
  void OpenMoon(const std::string& deder, const std::string& paths = "") {
    g_RezMgr.Term();
    std::vector<rezfix::Item> items;
    if (!deder.empty()) {
      items.push_back({"DEDER/MOON/DEDER.ZNF", deder});
    }
    if (!paths.empty()) {
      items.push_back({"DEDER/MOON/PATHS.ZNF", paths});
    }
    items.push_back({"DEDER/README.ZNF", "[Note]\nx=1\n"});
    m_Archive = rezfix::Archive(items);
    ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  }
  // One frame of the play screen: the eye deder's update, then the root's passes and draw.
  void Frame() {
    g_DederMgr.Update();
    KelRunFrame(g_ZanKel);
  }
  static int32_t CountDederSprites(bool visibleOnly) {
    int32_t count = 0;
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirst(); d != nullptr; d = dynamics->GetNext()) {
      if (d->m_nId == CDynamicMgr::kRenderSpriteId && (!visibleOnly || !d->IsHidden()) &&
          (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0) {
        ++count;
      }
    }
    return count;
  }
  std::vector<uint8_t> SaveBytes() const {
    std::vector<uint8_t> bytes(1 << 16);
    uint8_t* end = g_DederMgr.Save(bytes.data(), bytes.data() + bytes.size());
    EXPECT_NE(end, nullptr);
    bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
    return bytes;
  }

  TestDederShell m_Shell;
  // Off: no deder sprite can be made.
  bool m_bRegisterLogics = true;
  std::vector<uint8_t> m_Archive;
};
