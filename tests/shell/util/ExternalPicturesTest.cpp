/*
 * Checks which names may be joined to the game's folder, and what loading a picture from that
 * folder does to a page. The name cases need no setup, while the picture tests start the sprite
 * library and use its second page as the target. A load that fails must leave the page's texture
 * pointer as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "graphics/tex/ZanTex.h"
#include "shell/KelShellTest.h"
#include "shell/common/GameGlobals.h"
#include "shell/util/ExternalPictures.h"
#include "support/TestNames.h"

namespace {

struct NameCase {
  const char* name;
  std::string text;
  bool plain;
};

class PlainNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlainNameTest, OnlyPlainNamesAreJoinedToTheFolder) {
  EXPECT_EQ(IsPlainFileName(GetParam().text), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlainNameTest,
    ::testing::Values(NameCase{"Jpeg", "title.jpg", true}, NameCase{"Spaces", "my title.png", true},
                      NameCase{"Empty", "", false}, NameCase{"Dot", ".", false},
                      NameCase{"DotDot", "..", false}, NameCase{"Parent", "../x.jpg", false},
                      NameCase{"Folder", "a/b.jpg", false},
                      NameCase{"Backslash", "a\\b.jpg", false},
                      NameCase{"Absolute", "/etc/passwd", false},
                      NameCase{"Control", std::string("a\nb.jpg"), false},
                      NameCase{"Delete", std::string("a\x7F.jpg"), false}),
    ZanNameFromLabel());

class ExternalPicturesTest : public KelShellTest {
protected:
  // The sprite library must be up before a test asks for its page. g_sExePath gets a trailing
  // slash, as the folder in which plain names are looked up.
  void SetUp() override {
    KelShellTest::SetUp();
    ASSERT_TRUE(StartKel(true));
    g_sExePath = m_Dir.string() + "/";
  }
  static CVirtPage* Background() { return g_ZanKel.m_pPageMgr->m_pPage2.get(); }
};

TEST_F(ExternalPicturesTest, AGoodPictureReplacesThePageAndOthersLeaveItAsItWas) {
  WriteFile(m_Dir.string() + "/good.png", PngFile(8, 4));
  WriteFile(m_Dir.string() + "/bad.jpg", "not a picture");
  // The pointer is kept only for comparison, to show that failed loads did not swap the texture.
  CZanTex* before = Background()->m_pTex;
  ASSERT_NE(before, nullptr);
  EXPECT_FALSE(LoadExternalPicture(Background(), "bad.jpg"));
  EXPECT_EQ(Background()->m_pTex, before) << "a damaged file keeps the page";
  EXPECT_FALSE(LoadExternalPicture(Background(), "missing.jpg"));
  EXPECT_FALSE(LoadExternalPicture(Background(), "../good.png"));
  // A file missing from the parent folder would fail to load too, so the log line is what proves
  // that the name itself was refused.
  EXPECT_NE(Log().find("\"../good.png\" is not a plain file name"), std::string::npos);
  EXPECT_EQ(Background()->m_pTex, before);
  EXPECT_FALSE(ExternalPictureExists("../good.png"));
  EXPECT_TRUE(ExternalPictureExists("good.png"));
  ASSERT_TRUE(LoadExternalPicture(Background(), "good.png"));
  ASSERT_NE(Background()->m_pTex, nullptr);
  // The width of 8 is that of the PNG written above, so the page now holds the new picture.
  EXPECT_EQ(Background()->m_pTex->GetXSizeInt(), 8);
}

}  // namespace
