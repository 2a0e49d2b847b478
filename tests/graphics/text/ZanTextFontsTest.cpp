/*
 * Checks which fonts CZanText loads from [font] records, in what order, under which names and from
 * which source. Loading runs in two passes over the records: the first takes those marked as
 * default, the second the others, along with the alternate files of records whose main file fails.
 * The order of GetFonts, the choice of default font and the log all follow from those passes. Most
 * tests write box fonts to a folder or a provider, start the fixture on a few records and then
 * look at the resulting list.
 */
#include <string>
#include <vector>

#include "graphics/text/TextTestFixture.h"

namespace {

fontfix::BoxFont Named(const std::string& family, const std::string& style = "Regular") {
  fontfix::BoxFont font = fontfix::StandardBoxFont();
  font.family = family;
  font.style = style;
  return font;
}

std::vector<std::string> FontNames(const CZanText& text) {
  std::vector<std::string> names;
  for (const ZanFont& font : text.GetFonts()) {
    // A font without a name gets a marker of its own, so it can't be mistaken for one whose name
    // is empty.
    names.push_back(font.m_bHasName ? font.m_sName : "<none>");
  }
  return names;
}

struct PassCase {
  const char* name;
  std::string records;
  std::vector<std::string> order;
  const char* defaultFont;
};

class FontPassTest : public TextTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FontPassTest, LoadOrderAndDefault) {
  const PassCase& c = GetParam();
  AddFontFile("a.ttf", Named("A"));
  AddFontFile("b.ttf", Named("B"));
  Start(c.records);
  EXPECT_EQ(FontNames(m_Text), c.order);
  // Stops here on null, since the next line reads through the pointer.
  ASSERT_NE(m_Text.GetDefaultFont(), nullptr);
  EXPECT_EQ(m_Text.GetDefaultFont()->m_sName, c.defaultFont);
}

// A later default replaces an earlier one, but only if it loaded, so a missing third default
// leaves "two" in place. When no default loads, the first font of the second pass takes the role.
// Records without a name get family and style joined by a space, as in "A Regular".
const PassCase kPassCases[] = {
    {"DefaultsFirst",
     "[font]\nname=one\nfile=a.ttf\nsystem=true\n"
     "[font]\nname=two\nfile=b.ttf\nsystem=true\ndefault=TRUE\n",
     {"two", "one"}, "two"},
    {"LastDefaultThatLoaded",
     "[font]\nname=one\nfile=a.ttf\nsystem=true\ndefault=true\n"
     "[font]\nname=two\nfile=b.ttf\nsystem=true\ndefault=true\n"
     "[font]\nname=three\nfile=missing.ttf\nsystem=true\ndefault=true\n",
     {"one", "two"}, "two"},
    {"FirstOtherWhenNoDefaultLoads",
     "[font]\nname=one\nfile=missing.ttf\nsystem=true\ndefault=true\n"
     "[font]\nname=two\nfile=b.ttf\nsystem=true\n"
     "[font]\nname=three\nfile=a.ttf\nsystem=true\n",
     {"two", "three"}, "two"},
    {"RecordsWithoutFileSkipped",
     "[font]\nname=one\n[font]\nname=two\nfile=a.ttf\nsystem=true\n", {"two"}, "two"},
    {"BuiltNames",
     "[font]\nfile=a.ttf\nsystem=true\n[font]\nfile=b.ttf\nsystem=true\n",
     {"A Regular", "B Regular"}, "A Regular"},
};

INSTANTIATE_TEST_SUITE_P(Records, FontPassTest, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With an empty style the family stands alone, with no trailing space. With both empty the font
// still loads but has no name, and looking up an empty string must not find it.
TEST_F(TextTest, NamesFromTheFaceAndCaseBlindLookUp) {
  AddFontFile("family.ttf", Named("Solo", ""));
  AddFontFile("nameless.ttf", Named("", ""));
  Start("[font]\nfile=family.ttf\nsystem=true\n[font]\nfile=nameless.ttf\nsystem=true\n");
  ASSERT_EQ(m_Text.GetFonts().size(), 2u);
  EXPECT_EQ(m_Text.GetFonts().front().m_sName, "Solo");
  EXPECT_TRUE(m_Text.GetFonts().front().m_bOwnsName);
  EXPECT_FALSE(m_Text.GetFonts().back().m_bHasName);
  EXPECT_EQ(m_Text.FindFont(m_Text.GetFonts().front().m_sName.c_str()),
            &m_Text.GetFonts().front());
  EXPECT_EQ(m_Text.FindFont("SOLO"), m_Text.FindFont("solo"));
  EXPECT_EQ(m_Text.FindFont(""), nullptr);
  EXPECT_EQ(m_Text.FindFont(nullptr), nullptr);
}

// The names differ only in case and neither record is a default, so load order is record order and
// the first wins. "titles" shows that the whole name has to match.
TEST_F(TextTest, FindFontIsCaseBlindAndTakesTheFirst) {
  AddFontFile("a.ttf", Named("A"));
  AddFontFile("b.ttf", Named("B"));
  Start("[font]\nname=Title\nfile=a.ttf\nsystem=true\n"
        "[font]\nname=TITLE\nfile=b.ttf\nsystem=true\n");
  ZanFont* found = m_Text.FindFont("title");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_sName, "Title");
  EXPECT_EQ(m_Text.FindFont("titles"), nullptr);
}

TEST_F(TextTest, AlternatesLoadInTheSecondPassAtGamma3000) {
  AddFontFile("alt.ttf", Named("Alt"));
  // Main fails on its own file and is rescued by alt.ttf in the second pass. Def names the same
  // usable alternate but is a default record, handled in the first pass, where alternates aren't
  // tried, so it stays out. Bad has neither file.
  Start("[font]\nname=Main\nfile=missing.ttf\nsystem=true\ngamma=1000\naltfile=alt.ttf\n"
        "altsystem=true\nscalex=1500\ncharspaceadj=-7\n"
        "[font]\nname=Def\nfile=gone.ttf\nsystem=true\ndefault=true\naltfile=alt.ttf\n"
        "altsystem=true\n"
        "[font]\nname=Bad\nfile=nope.ttf\nsystem=true\naltfile=nope2.ttf\naltsystem=true\n");
  ASSERT_EQ(FontNames(m_Text), std::vector<std::string>{"Main"});
  const ZanFont& font = m_Text.GetFonts().front();
  EXPECT_EQ(m_Text.GetDefaultFont(), &font);
  // 160 agrees with 255 x (64 / 255)^(1 / 3) = 160.8 cut to a whole number; an exponent of 1 would
  // leave 64.
  EXPECT_EQ(font.m_pFace->m_Gamma[64], 160);  // gamma 3000, not the record's 1000
  EXPECT_EQ(font.m_nScaleX, 1500);
  EXPECT_EQ(font.m_nScaleY, 1000);
  EXPECT_EQ(font.m_nCharSpaceAdj, -7);
  EXPECT_EQ(font.m_nLineSpaceAdj, 0);
  const std::string log = m_Log.Text();
  EXPECT_NE(log.find("failed to load font gone.ttf\n"), std::string::npos);
  EXPECT_NE(log.find("failed to load font missing.ttf\n"), std::string::npos);
  // The message for a failed alternate names the record's main file, nope.ttf, and not nope2.ttf.
  EXPECT_NE(log.find("failed to load alternate font nope.ttf\n"), std::string::npos);
  EXPECT_EQ(log.find("failed to load alternate font gone.ttf"), std::string::npos);
}

// Both passes log an attempt for each record, even the first pass, which loads neither since
// neither is a default. Attempts show the record's name, or (null) without one, while failures
// show the file.
TEST_F(TextTest, LogsEachPassAndAttempt) {
  AddFontFile("a.ttf", Named("A"));
  Start("[font]\nname=Box\nfile=a.ttf\nsystem=true\n[font]\nfile=x.ttf\nsystem=true\n");
  EXPECT_EQ(m_Log.Text(),
            "CZanText::LoadFontsFromInfoFile bLoadDefaultFonts = 1\n"
            "CZanText::LoadFontsFromInfoFile attempting to load font file Box\n"
            "CZanText::LoadFontsFromInfoFile attempting to load font file (null)\n"
            "CZanText::LoadFontsFromInfoFile bLoadDefaultFonts = 0\n"
            "CZanText::LoadFontsFromInfoFile attempting to load font file Box\n"
            "Load font family = A xMin=0 yMin=0 xMax=512 yMax=512 maxAdvance=640\n"
            "CZanText::LoadFontsFromInfoFile attempting to load font file (null)\n"
            "failed to load font x.ttf\n");
}

struct NumberCase {
  const char* name;
  const char* fields;
  bool loads;
};

class FontNumberTest : public TextTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(FontNumberTest, IndexAndGammaFields) {
  AddFontFile("a.ttf", Named("A"));
  // The fields are appended to the record already begun, so they belong to the same font.
  Start(std::string("[font]\nname=A\nfile=a.ttf\nsystem=true\n") + GetParam().fields);
  EXPECT_EQ(m_Text.GetFonts().size(), GetParam().loads ? 1u : 0u);
}

// An unreadable index still loads the only face, whereas -1 and 1 lie outside it. Gamma must be
// above zero; since gamma=x loads and gamma=0 doesn't, unreadable text can't be taking effect as
// zero.
const NumberCase kNumberCases[] = {
    {"IndexNotANumber", "index=abc\n", true},
    {"IndexSignOnly", "index=-\n", true},
    {"IndexWithTrailingText", "index=0x\n", true},
    {"IndexNegative", "index=-1\n", false},
    {"IndexPastTheFaces", "index=1\n", false},
    {"GammaNotANumber", "gamma=x\n", true},
    {"GammaZero", "gamma=0\n", false},
    {"GammaNegative", "gamma=-500\n", false},
};

INSTANTIATE_TEST_SUITE_P(Fields, FontNumberTest, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without system=true the file comes from the provider. Four backslashes in the source are two in
// the record, which the parser reads as one, matching the provider's key. An entry of zero bytes
// fails with the same message as a missing one.
TEST_F(TextTest, ArchiveFontsThroughTheProvider) {
  TextTestRez rez;
  rez.Add("fonts\\box.ttf", fontfix::WriteBoxFont(Named("Archived")));
  rez.Add("fonts\\empty.ttf", {});
  Start("[font]\nfile=fonts\\\\box.ttf\n[font]\nfile=fonts\\\\empty.ttf\n"
        "[font]\nfile=fonts\\\\none.ttf\n",
        &rez);
  ASSERT_EQ(FontNames(m_Text), std::vector<std::string>{"Archived Regular"});
  EXPECT_NE(m_Text.GetFonts().front().m_pFontData, nullptr);
  const std::string log = m_Log.Text();
  EXPECT_NE(log.find("failed to load font fonts\\empty.ttf\n"), std::string::npos);
  EXPECT_NE(log.find("failed to load font fonts\\none.ttf\n"), std::string::npos);
}

TEST_F(TextTest, SystemFontsReadBackslashesAsSlashes) {
  m_Folder.MakeDir("sub");
  AddFontFile("sub/box.ttf", Named("Sub"));
  TextTestRez rez;
  Start("[font]\nname=S\nfile=sub\\\\box.ttf\nsystem=true\n", &rez);
  EXPECT_EQ(FontNames(m_Text), std::vector<std::string>{"S"});
  // Font data is held for fonts from the provider; null here shows that the file was read from the
  // folder, although a provider was present.
  EXPECT_EQ(m_Text.GetFonts().front().m_pFontData, nullptr);
}

TEST_F(TextTest, WithoutFontsFolderSystemFontsComeFromTheProvider) {
  TextTestRez rez;
  rez.Add("box.ttf", fontfix::WriteBoxFont(Named("FromRez")));
  const std::string records = "[font]\nname=R\nfile=box.ttf\nsystem=true\n";
  ASSERT_TRUE(m_Info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr));
  // The null folder is the point of this test: system=true then has no folder to search and falls
  // back to the provider.
  ASSERT_TRUE(m_Text.Init(&m_Info, &rez, nullptr));
  EXPECT_EQ(FontNames(m_Text), std::vector<std::string>{"R"});
}

// A second Init is refused until Term has run, and Term may be called twice. The records in m_Info
// outlast Term, so the next Init loads the same font again.
TEST_F(TextTest, InitOnceTermClearsAndInitsAgain) {
  StartBox();
  EXPECT_TRUE(m_Text.IsInitialised());
  EXPECT_FALSE(m_Text.Init(&m_Info, nullptr, "/"));
  m_Text.Term();
  EXPECT_FALSE(m_Text.IsInitialised());
  EXPECT_TRUE(m_Text.GetFonts().empty());
  EXPECT_EQ(m_Text.GetDefaultFont(), nullptr);
  m_Text.Term();
  ASSERT_TRUE(m_Text.Init(&m_Info, nullptr, (m_Folder.Path() + "/").c_str()));
  EXPECT_EQ(m_Text.GetFonts().size(), 1u);
}

// Records without any font type make the load return false, yet the object stays initialised. With
// no info file at all the load counts as successful.
TEST_F(TextTest, NoFontTypeFailsTheLoadButNotInit) {
  Start("[other]\nx=1\n");
  EXPECT_FALSE(m_Text.LoadFontsFromInfoFile(false));
  EXPECT_TRUE(m_Text.IsInitialised());
  CZanText bare;
  ASSERT_TRUE(bare.Init(nullptr, nullptr, "/"));
  EXPECT_TRUE(bare.LoadFontsFromInfoFile(true));
}

// Depends on the machine: DejaVuSans.ttf has to be installed in the dejavu folder below
// kSystemFontsFolder, or this test fails.
TEST_F(TextTest, SystemDejaVuLoadsFromTheSystemFolder) {
  const std::string records = "[font]\nname=Sans\nfile=dejavu\\\\DejaVuSans.ttf\nsystem=true\n";
  ASSERT_TRUE(m_Info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr));
  ASSERT_TRUE(m_Text.Init(&m_Info, nullptr, CZanText::kSystemFontsFolder));
  EXPECT_NE(m_Text.FindFont("sans"), nullptr);
}

}  // namespace
