/*
 * Checks the log lines written for lookups that find nothing, and the switch that turns them on.
 * ZanSetMissingItemReport sets the switch, while ZanMissingItemReportWanted merely tells what the
 * environment asks for; the tests use the two separately.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/log/ZanMissingItems.h"
#include "support/LogCapture.h"

namespace {

class ZanMissingItemsTest : public ::testing::Test {
protected:
  // The switch and the environment both outlive a test, so each is put back to its silent state
  // here.
  void TearDown() override {
    ZanSetMissingItemReport(false);
    unsetenv("ZAN_REPORT_MISSING_ITEMS");
  }
};

TEST_F(ZanMissingItemsTest, OffByDefaultItLogsNothing) {
  LogCapture log;
  ZanReportMissingItem("set", "TITLE_SCREENS");
  ZanReportMissingFrame("TITLE_SCREENS", 1);
  EXPECT_EQ(log.Text(), "");
}

// A frame line adds the frame number to the set's name, and a null name is logged as "(none)".
TEST_F(ZanMissingItemsTest, OnItLogsOneLinePerLookupWithKindAndName) {
  LogCapture log;
  ZanSetMissingItemReport(true);
  ZanReportMissingItem("sound", "LOGO_DRUMS");
  ZanReportMissingFrame("TITLE_SCREENS", 3);
  ZanReportMissingItem("string", nullptr);
  EXPECT_EQ(log.Text(),
            "Missing item: sound LOGO_DRUMS\nMissing item: frame TITLE_SCREENS 3\n"
            "Missing item: string (none)\n");
}

TEST_F(ZanMissingItemsTest, TheEnvironmentAsksUnlessEmptyOrZero) {
  EXPECT_FALSE(ZanMissingItemReportWanted());
  for (const char* value : {"", "0"}) {
    setenv("ZAN_REPORT_MISSING_ITEMS", value, 1);
    EXPECT_FALSE(ZanMissingItemReportWanted()) << value;
  }
  setenv("ZAN_REPORT_MISSING_ITEMS", "1", 1);
  EXPECT_TRUE(ZanMissingItemReportWanted());
}

}  // namespace
