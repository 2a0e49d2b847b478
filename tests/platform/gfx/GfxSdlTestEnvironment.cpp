#include <gtest/gtest.h>

#include "platform/gfx/GfxSdlBackend.h"

namespace {

// SDL's video starts once for the backend tests and ends with the program, so LeakSanitizer
// sees SDL's own allocations freed.
class SdlEnvironment : public ::testing::Environment {
public:
  void TearDown() override { GfxQuitSdlForTests(); }
};

const auto* const g_pSdlEnvironment = ::testing::AddGlobalTestEnvironment(new SdlEnvironment());

}  // namespace
