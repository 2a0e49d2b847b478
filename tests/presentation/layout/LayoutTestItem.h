#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutLogics.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"

// The least item there is: its sprite shows frame 0 of "TEST_ITEM".
class CTestLayoutItem : public CLayoutItemBase {
public:
  void SetupSprite(CSprite* sprite) override {
    sprite->SetImageSetByName("TEST_ITEM", 0);
    ++m_nSetups;
  }
  int m_nSetups = 0;
};

// The game's root with the layout logics, the link doubles and the game clock at 1000.
class LayoutKelTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    m_Cues.Fill();
    g_ZanKel.m_pLogicMgr->Register(&LayoutItemLogic, CLayoutItemBase::kLogicName, 0);
    g_ZanKel.m_pLogicMgr->Register(&LayoutItemFollowerLogic, CLayoutItemBase::kFollowerLogicName,
                                   0);
    g_ZanKel.m_pLogicMgr->Register(&LayoutTweenDarkenLogic, "LayoutTweenDarkenLogic", 0);
    g_ZanKel.m_pImageMgr->AddEmptyImage(20, 20, "TEST_ITEM", 0, 255);
    g_dwGameTime = 1000;
  }
  void TearDown() override {
    g_dwGameTime = 0;
    g_dwFrameTime = 0;
    g_bPauseScreen = false;
    g_PlayMode = 0;
    GameplayKelTest::TearDown();
  }
  // A frame of ms on both clocks, the sprites' logics run.
  void Frame(uint32_t ms) {
    m_Clock.Advance(ms);
    g_dwGameTime += ms;
    g_dwFrameTime = ms;
    g_ZanKel.m_pDynamicMgr->Update(true);
  }

  RecordingLinks m_Links;
  CueSounds m_Cues;
};
