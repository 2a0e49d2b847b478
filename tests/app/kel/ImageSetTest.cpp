/*
 * Checks how folders of a resource file become image sets and how the sets are named, filled,
 * found, restored and removed. A folder's path, joined to a prefix, names its set, and the digits
 * in an item's name choose the frame. Most tests open a small resource built in memory, load it
 * through the manager or straight into a set, and then look at the frames and the returned counts.
 * The others add empty images by hand, which have no resource item behind them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/kel/KelImageFixture.h"
#include "foundation/rez/ZanRezFormat.h"
#include "support/TestNames.h"

namespace {

const std::string kPng = SolidPng(4, 2, 0xff102030);

std::vector<int32_t> Frames(CImageSet* set) {
  std::vector<int32_t> frames;
  // Frame numbers are slots in a sparse array, so empty slots are skipped and the index itself is
  // reported.
  for (int32_t i = 0; i < set->m_Images.GetCount(); ++i) {
    if (set->m_Images.GetAt(i) != nullptr) {
      frames.push_back(i);
    }
  }
  return frames;
}

std::vector<const CZanRezItem*> g_Progress;
// The item is null when the call is for a folder and set when it is for an image, which lets the
// test count the two kinds.
void Progress(CZanKel* kel) { g_Progress.push_back(kel->m_pLoadItem); }

}  // namespace

// A name without digits is frame 0, and digits after the first run are ignored. The highest number
// is 99998; anything above gives -1. Leading zeros do not count towards the limit, and a run too
// long for an integer must be refused, not wrap round to a valid frame.
TEST(KelFrameNumberTest, TheFirstRunOfDigitsNumbersTheFrame) {
  EXPECT_EQ(KelFrameNumber("PIECE07"), 7);
  EXPECT_EQ(KelFrameNumber("A12B34"), 12);
  EXPECT_EQ(KelFrameNumber("LOGO"), 0);
  EXPECT_EQ(KelFrameNumber("P99998"), 99998);
  EXPECT_EQ(KelFrameNumber("P99999"), -1);
  EXPECT_EQ(KelFrameNumber("P000000000000000000000000012"), 12);
  EXPECT_EQ(KelFrameNumber("P99999999999999999999999999"), -1);
}

TEST_F(KelImageTest, ButtonsBecomeFramesOneToThreeOfTheirFolderSet) {
  Open({{"IMAGES/MENU/BUTTONS/BTN1.PNG", kPng},
        {"IMAGES/MENU/BUTTONS/BTN2.PNG", kPng},
        {"IMAGES/MENU/BUTTONS/BTN3.PNG", kPng}});
  // The result counts sets, not images. IMAGES and MENU hold no pictures of their own and so make
  // no set, while BUTTONS makes one.
  EXPECT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  CImageSet* set = Images()->FindImageSet("game_menu_buttons");
  ASSERT_NE(set, nullptr);
  EXPECT_STREQ(set->m_szName, "GAME_MENU_BUTTONS");
  EXPECT_EQ(Frames(set), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(set->m_nMinIndex, 1);
  EXPECT_EQ(set->m_nMaxIndex, 3);
  EXPECT_EQ(set->GetImage(0), nullptr);
  EXPECT_EQ(set->GetImage(4), nullptr);
  CImage* image = set->GetImage(2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->m_nWidth, 4);
  // The hot spot starts at the middle of the 4 by 2 picture.
  EXPECT_EQ(image->m_nHotSpotX, 2);
  EXPECT_EQ(image->m_nHotSpotY, 1);
  EXPECT_EQ(Images()->FindImageSet("GAME_MENU"), nullptr);
  EXPECT_EQ(Images()->GetCount(), 1);
}

TEST_F(KelImageTest, TheFirstOfTwoItemsWithOneNumberWins) {
  Open({{"IMAGES/A/ONE1.PNG", SolidPng(2, 2, 0xffff0000)},
        {"IMAGES/A/TWO1.PNG", SolidPng(3, 3, 0xff00ff00)}});
  CImageSet set(m_pKel.get(), 0);
  // Both names carry the number 1, so the second item finds the frame taken and is not counted.
  EXPECT_EQ(set.LoadFromRezDir(Dir("IMAGES/A")), 1);
  // Walk order: the bucket of each name's length, newest first; both names have length 4.
  const CZanRezItem* first = Dir("IMAGES/A")->GetFirstType()->GetFirstItem();
  EXPECT_EQ(set.GetImage(1)->m_nWidth, first->GetName() == "ONE1" ? 2 : 3);
}

struct LazyCase {
  const char* name;
  const char* alias;
  uint32_t flags;
  bool lazy;
  std::vector<int32_t> frames;
};

class ImageSetLazyTest : public KelImageTest, public ::testing::WithParamInterface<LazyCase> {};

TEST_P(ImageSetLazyTest, LazyMarkersAreCaseSensitiveSubstrings) {
  const LazyCase& c = GetParam();
  m_pKel->m_dwFlags |= c.flags;
  Open({{"IMAGES/HELP/PAGE01.PNG", kPng}});
  // The alias adds a second name, with the number 3, to the folder before it is loaded. Frame 3
  // thus exists at once if the name counts as ordinary and is left out if it counts as lazy.
  ASSERT_NE(Alias("IMAGES/HELP", "PAGE01", PngCode(), c.alias), nullptr);
  CImageSet set(m_pKel.get(), 0);
  set.LoadFromRezDir(Dir("IMAGES/HELP"));
  EXPECT_EQ(set.m_bLazy, c.lazy);
  EXPECT_EQ(Frames(&set), c.frames);
}

// The marker is a dash or underscore followed by il or IL, anywhere in the name. Mixed case does
// not count, and kFlagIgnoreLazy turns the check off, so both of those cases load frames 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Markers, ImageSetLazyTest,
    ::testing::Values(LazyCase{"DashLower", "PAGE03-il", 0, true, {1}},
                      LazyCase{"DashUpper", "PAGE03-IL", 0, true, {1}},
                      LazyCase{"UnderscoreLower", "PAGE03_il", 0, true, {1}},
                      LazyCase{"UnderscoreUpper", "PAGE03_IL", 0, true, {1}},
                      LazyCase{"MixedCaseIsNoMarker", "PAGE03-Il", 0, false, {1, 3}},
                      LazyCase{"IgnoredUnderFlag", "PAGE03-il", CZanKel::kFlagIgnoreLazy, false,
                               {1, 3}},
                      LazyCase{"MarkerInsideName", "PA-ILGE03", 0, true, {1}}),
    ZanNameFromLabel());

TEST_F(KelImageTest, ALazyFrameLoadsWhenFirstAskedFor) {
  Open({{"IMAGES/HELP/PAGE01.PNG", kPng},
        {"IMAGES/HELP/PAGE03-IL.PNG", SolidPng(6, 6, 0xff0000ff)}});
  ASSERT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  EXPECT_EQ(Images()->GetImage("GAME_HELP", 3), nullptr);
  // Set name, frame, resource and folder path are all needed: the set remembers that it has lazy
  // frames, and the path says where to look for the item.
  CImage* lazy = Images()->LoadLazyImage("GAME_HELP", 3, &m_Rez, "IMAGES\\HELP");
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(lazy->m_nWidth, 6);
  EXPECT_EQ(Images()->GetImage("GAME_HELP", 3), lazy);
  // A second request returns the loaded image and does not load it again.
  EXPECT_EQ(Images()->LoadLazyImage("GAME_HELP", 3, &m_Rez, "IMAGES\\HELP"), lazy);
  EXPECT_EQ(Images()->LoadLazyImage("GAME_HELP", 7, &m_Rez, "IMAGES\\HELP"), nullptr);
  EXPECT_EQ(Images()->LoadLazyImage("NOSUCHSET", 3, &m_Rez, "IMAGES\\HELP"), nullptr);
  // The missing resource is refused even though frame 3 is loaded by now, so the arguments are
  // checked before the set.
  EXPECT_EQ(Images()->LoadLazyImage("GAME_HELP", 3, nullptr, "IMAGES\\HELP"), nullptr);
}

TEST_F(KelImageTest, FoldersWithoutImagesLeaveNoSetButLazyOnlyFoldersKeepTheirs) {
  Open({{"IMAGES/TEXTS/NOTE1.TXT", "not a picture"},
        {"IMAGES/BROKEN/B1.PNG", "PNG but not really"},
        {"IMAGES/LAZY/L1-IL.PNG", kPng},
        {"IMAGES/FULL/F1.PNG", kPng}});
  // FULL and LAZY count. The lazy folder keeps its set although no picture is loaded, because
  // LoadLazyImage needs an existing set to fill. Its index range stays at the empty values.
  EXPECT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 2);
  EXPECT_EQ(Images()->FindImageSet("GAME_TEXTS"), nullptr);
  EXPECT_EQ(Images()->FindImageSet("GAME_BROKEN"), nullptr);
  CImageSet* lazy = Images()->FindImageSet("GAME_LAZY");
  ASSERT_NE(lazy, nullptr);
  EXPECT_TRUE(lazy->m_bLazy);
  EXPECT_EQ(lazy->m_nMinIndex, CImageSet::kEmptyMin);
  EXPECT_EQ(lazy->m_nMaxIndex, 0);
  EXPECT_EQ(lazy->CountImages(), 0);
  EXPECT_NE(Images()->FindImageSet("GAME_FULL"), nullptr);
}

TEST_F(KelImageTest, OneImagePerSetKeepsTheFirstThatLoads) {
  m_pKel->m_dwFlags |= CZanKel::kFlagOneImagePerSet;
  Open({{"IMAGES/A/X1.PNG", "broken"}, {"IMAGES/A/X2.PNG", kPng}, {"IMAGES/A/X3.PNG", kPng},
        {"IMAGES/A/X4.PNG", kPng}});
  CImageSet set(m_pKel.get(), 0);
  // The broken X1 does not use up the single place; loading goes on until one picture works and
  // then stops.
  EXPECT_EQ(set.LoadFromRezDir(Dir("IMAGES/A")), 1);
  EXPECT_EQ(set.CountImages(), 1);
}

TEST_F(KelImageTest, HugeFrameNumbersAndOverlongFolderNamesAreRefused) {
  const std::string longName(300, 'L');
  Open({{"IMAGES/A/P123456789012.PNG", kPng},
        {"IMAGES/A/P99998.PNG", kPng},
        {"IMAGES/A/P99999.PNG", kPng},
        {"IMAGES/" + longName + "/Q1.PNG", kPng}});
  EXPECT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  CImageSet* set = Images()->FindImageSet("GAME_A");
  ASSERT_NE(set, nullptr);
  // Only P99998 stays: the other two numbers are beyond the limit. The 300-letter folder is
  // skipped without a set and without stopping the load.
  EXPECT_EQ(set->CountImages(), 1);
  EXPECT_EQ(set->m_nMaxIndex, 99998);
  EXPECT_EQ(Images()->GetCount(), 1);
}

TEST_F(KelImageTest, ProgressRunsPerImageOnlyWhenAskedAndPerFolderAlways) {
  Open({{"IMAGES/A/X1.PNG", kPng}, {"IMAGES/A/X2.PNG", kPng}, {"IMAGES/B/Y1.PNG", kPng}});
  m_pKel->m_pfnLoadProgress = &Progress;
  g_Progress.clear();
  Images()->LoadFromRezDir(Dir("IMAGES"), "ONE", "_");
  // One call each for IMAGES, A and B, including the folder that has no images itself.
  EXPECT_EQ(g_Progress, (std::vector<const CZanRezItem*>{nullptr, nullptr, nullptr}));
  m_pKel->m_dwFlags |= CZanKel::kFlagProgressPerImage;
  g_Progress.clear();
  // A new prefix makes new sets, so all three images load again and are not turned away by
  // occupied frames. That gives three image calls and three folder calls.
  Images()->LoadFromRezDir(Dir("IMAGES"), "TWO", "_");
  ASSERT_EQ(g_Progress.size(), 6u);
  EXPECT_EQ(std::count(g_Progress.begin(), g_Progress.end(), nullptr), 3);
}

TEST_F(KelImageTest, LoadFromRezPathStartsWithoutAPrefix) {
  Open({{"GAME/IMAGES/DOORS/WIDE/D1.PNG", kPng}});
  EXPECT_EQ(Images()->LoadFromRezPath(&m_Rez, "game"), 1);
  // The starting folder is matched without regard to case and does not appear in the set's name.
  EXPECT_NE(Images()->FindImageSet("IMAGES_DOORS_WIDE"), nullptr);
  EXPECT_EQ(Images()->LoadFromRezPath(&m_Rez, "NOSUCH"), 0);
  EXPECT_EQ(Images()->LoadFromRezPath(&m_Rez, nullptr), 0);
}

TEST_F(KelImageTest, AnOccupiedFrameIsNeverReplaced) {
  CImage* first = Images()->AddEmptyImage(8, 8, "SET", 2, 1);
  // The last argument decides whether the texture has alpha: 1 here, 0 for frame 3 below.
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->m_pTex->HasAlpha());
  EXPECT_EQ(Images()->AddEmptyImage(4, 4, "set", 2, 0), nullptr);
  EXPECT_EQ(Images()->GetImage("SET", 2), first);
  EXPECT_FALSE(Images()->AddEmptyImage(4, 4, "SET", 3, 0)->m_pTex->HasAlpha());
  EXPECT_EQ(Images()->AddEmptyImage(0, 4, "SET", 4, 0), nullptr);
  // The refused frame 4 must not have widened the index range.
  EXPECT_EQ(Images()->FindImageSet("SET")->m_nMaxIndex, 3);
}

TEST_F(KelImageTest, NamesAreCutAt63ButKeysStayWhole) {
  const std::string name(80, 'N');
  ASSERT_NE(Images()->AddEmptyImage(2, 2, name.c_str(), 1, 0), nullptr);
  CImageSet* set = Images()->FindImageSet(name.c_str());
  ASSERT_NE(set, nullptr);
  // The stored name is cut, but lookups use the full 80 letters. Names that agree in their first
  // 63 letters therefore remain different sets.
  EXPECT_EQ(std::string(set->m_szName), name.substr(0, 63));
  EXPECT_EQ(Images()->FindImageSet(name.substr(0, 63).c_str()), nullptr);
}

struct PrefixCase {
  const char* name;
  const char* prefix;
  std::vector<std::string> gone;
};

class ImageMgrPrefixTest : public KelImageTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(ImageMgrPrefixTest, RemoveByPrefixClipsToTheKey) {
  const std::vector<std::string> all{"TITLE", "TITLE_LOGO", "title_logo2", "TITLEX", "TIT",
                                     "GAME_TITLE"};
  for (const std::string& name : all) {
    // The names are compared exactly with the list of removed ones, so that list must spell them
    // as they were added, "title_logo2" in lower case included.
    ASSERT_NE(Images()->AddEmptyImage(2, 2, name.c_str(), 1, 0), nullptr);
  }
  EXPECT_EQ(Images()->RemoveByPrefix(GetParam().prefix),
            static_cast<int32_t>(GetParam().gone.size()));
  for (const std::string& name : all) {
    const bool expectGone = std::find(GetParam().gone.begin(), GetParam().gone.end(), name) !=
                            GetParam().gone.end();
    EXPECT_EQ(Images()->FindImageSet(name.c_str()) == nullptr, expectGone) << name;
  }
}

// The results match a comparison with the prefix plus an underscore, ignoring case, over the
// shorter of the two lengths. Against "TITLE_", the key TIT agrees in its three letters and goes,
// while TITLEX differs in the sixth and stays. GAME_TITLE goes only with GAME, since the match
// starts at the front.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, ImageMgrPrefixTest,
    ::testing::Values(PrefixCase{"Title", "TITLE", {"TITLE", "TITLE_LOGO", "title_logo2", "TIT"}},
                      PrefixCase{
                          "LowerCase", "title", {"TITLE", "TITLE_LOGO", "title_logo2", "TIT"}},
                      PrefixCase{"Game", "GAME", {"GAME_TITLE"}},
                      PrefixCase{"Unknown", "SCORES", {}}, PrefixCase{"Empty", "", {}}),
    ZanNameFromLabel());

TEST_F(KelImageTest, RestoreAndReloadCountTheImagesAndFailWhenOneHasNoItem) {
  Open({{"IMAGES/A/X1.PNG", kPng}, {"IMAGES/A/X2.PNG", kPng}});
  ASSERT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  CImageSet* set = Images()->FindImageSet("GAME_A");
  // The set counts its images, two here, while the manager counts its sets.
  EXPECT_EQ(set->RestoreFromRezDir(Dir("IMAGES/A")), 2);
  EXPECT_EQ(Images()->RestoreFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  EXPECT_EQ(Images()->ReloadFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  EXPECT_EQ(set->GetImage(2)->m_nWidth, 4);
  // This image was made by hand and has no item in the folder, so from now on restoring reports -1
  // for the set and for the manager. The failure removes nothing: all three images are still
  // there.
  ASSERT_NE(Images()->AddEmptyImage(2, 2, "GAME_A", 5, 0), nullptr);
  EXPECT_EQ(set->RestoreFromRezDir(Dir("IMAGES/A")), -1);
  EXPECT_EQ(Images()->RestoreFromRezDir(Dir("IMAGES"), "GAME", "_"), -1);
  EXPECT_EQ(Images()->ReloadFromRezDir(Dir("IMAGES"), "GAME", "_"), -1);
  EXPECT_EQ(set->CountImages(), 3);
}

TEST_F(KelImageTest, RestoreWithPumpingOnlyPeeksAtTheQueue) {
  m_pKel->m_dwFlags |= CZanKel::kFlagPumpMessages;
  Open({{"IMAGES/A/X1.PNG", kPng}});
  ASSERT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  // The message is posted before the restore and must still be in the queue afterwards. Taking it
  // out would lose input meant for the program's own message loop.
  PostMessageA(m_hWnd, WM_USER, 1, 2);
  m_Clock.Advance(600);
  EXPECT_EQ(Images()->RestoreFromRezDir(Dir("IMAGES"), "GAME", "_"), 1);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
}

TEST_F(KelImageTest, CopyAndBlitCompose) {
  CImage* target = Images()->AddEmptyImage(8, 8, "C", 1, 0);
  CImage* same = Images()->AddEmptyImage(8, 8, "C", 2, 0);
  CImage* small = Images()->AddEmptyImage(2, 2, "C", 3, 0);
  same->m_pTex->FillRegion(0xff00ff00, 0xffffffff, nullptr);
  small->m_pTex->FillRegion(0xffff0000, 0xffffffff, nullptr);
  // A copy needs equal sizes: 2 by 2 does not go into 8 by 8.
  EXPECT_FALSE(target->CopyFrom(small));
  EXPECT_FALSE(target->CopyFrom(nullptr));
  EXPECT_TRUE(target->CopyFrom(same));
  EXPECT_EQ(target->m_pTex->GetPixel(7, 7) & 0xffffff, 0x00ff00u);
  EXPECT_TRUE(target->BlitFrom(small, 4, 4));
  // The source's hot spot (1, 1) is laid on (4, 4), so the red square covers 3..4 on both axes and
  // (5, 5) keeps its green.
  EXPECT_EQ(target->m_pTex->GetPixel(3, 3) & 0xffffff, 0xff0000u);
  EXPECT_EQ(target->m_pTex->GetPixel(4, 4) & 0xffffff, 0xff0000u);
  EXPECT_EQ(target->m_pTex->GetPixel(5, 5) & 0xffffff, 0x00ff00u);
  EXPECT_FALSE(target->BlitFrom(nullptr, 0, 0));
}

TEST_F(KelImageTest, NamesThatAreNoUtf8StillGetKeysOfTheirOwn) {
  ASSERT_NE(Images()->AddEmptyImage(2, 2, "SCREEN_\xff", 1, 0), nullptr);
  ASSERT_NE(Images()->AddEmptyImage(2, 2, "SCREEN_\xfe", 1, 0), nullptr);
  ASSERT_NE(Images()->AddEmptyImage(2, 2, "", 1, 0), nullptr);
  EXPECT_EQ(Images()->GetCount(), 3);
  // The two names differ in a single byte that is not valid UTF-8. Replacing such bytes with a
  // common substitute would give both the same key and merge the sets.
  EXPECT_NE(Images()->FindImageSet("SCREEN_\xff"), Images()->FindImageSet("SCREEN_\xfe"));
  EXPECT_EQ(Images()->RemoveByPrefix("screen"), 2);
  EXPECT_EQ(Images()->GetCount(), 1);
}
