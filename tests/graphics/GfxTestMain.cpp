#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/GfxSdlBackend.h"

namespace {

class SdlEnvironment : public ::testing::Environment {
public:
  // The test command's environment should choose SDL's dummy driver already; a run without it
  // must not reach for a real display either.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
  void TearDown() override { GfxQuitSdlForTests(); }
};

const auto* const g_pSdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new SdlEnvironment());

}  // namespace
