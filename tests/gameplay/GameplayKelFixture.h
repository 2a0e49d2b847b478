#pragma once

#include <gtest/gtest.h>

#include "app/kel/KelTestFixture.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"

// The game's own root, g_ZanKel, running on the null backend for the gameplay tests, with the
// logics a test registers.
class GameplayKelTest : public KelWindowTest {
protected:
  void SetUp() override {
    KelWindowTest::SetUp();
    ASSERT_TRUE(g_ZanKel.Init(m_hWnd, 1024, 768, 32,
                              CZanKel::kFlagWindowed | CZanKel::kFlagCapLogicDelta, nullptr,
                              nullptr));
  }

  void TearDown() override {
    g_ZanKel.Free();
    KelWindowTest::TearDown();
  }

  static int IdleLogic(CDynamic*) { return 0; }
  static void RegisterIdle(const char* name) {
    g_ZanKel.m_pLogicMgr->Register(&IdleLogic, name, 0);
  }
};
