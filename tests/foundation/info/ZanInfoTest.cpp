/*
 * Exercises CZanInfo as its callers use it: typed reads, keyed lookups, masking, form detection,
 * loading from a provider, from disk and from meta files, clearing, and filling the startup
 * database from an embedded resource. Most tests build a ZanInfoTestDb, add text to it and compare
 * query results or a ZanInfoDump of its records. Loads add to what the database already holds, so
 * the expected dumps grow from step to step. The masking and startup tests work on global
 * databases and must clear them when done.
 */
#include "foundation/info/ZanInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "foundation/string/ZanTextHelpers.h"
#include "foundation/info/ZanInfoTestFixtures.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/EmbeddedResources.h"

namespace {

TEST(ZanInfoTest, TypedQueriesReadPresentMissingAndMalformedValues) {
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Text("[cfg]\nn=12abc\nneg= -7\nbig=99999999999\nabc=abc\nempty=\n"
                      "f=1.5e1\nfbad=x\nb1=  TRUE \t\nb2=yes\nb3=False\ns=  kept  \n"));
  const ZanInfoRecord* r = db.info.FindRecord("cfg", nullptr, nullptr);
  ASSERT_NE(r, nullptr);
  // GetInt reads the leading number and ignores what follows, so 12abc gives 12. A number too
  // large stops at INT32_MAX, and a value without digits or a missing parameter gives the default.
  struct IntCase { const char* name; int32_t want; } ints[] = {
      {"n", 12}, {"neg", -7}, {"big", INT32_MAX}, {"abc", 99}, {"empty", 99}, {"missing", 99}};
  for (const auto& c : ints) {
    EXPECT_EQ(r->GetInt(c.name, 99), c.want) << c.name;
  }
  EXPECT_FLOAT_EQ(r->GetFloat("f", -1.0f), 15.0f);
  EXPECT_FLOAT_EQ(r->GetFloat("fbad", -1.0f), -1.0f);
  EXPECT_FLOAT_EQ(r->GetFloat("missing", -1.0f), -1.0f);
  // Only true and false count, with case and outer blanks ignored. The word yes is neither, so it
  // returns whichever default is passed, which is why b2 is tried with both.
  struct BoolCase { const char* name; bool def; bool want; } bools[] = {
      {"b1", false, true}, {"b2", false, false}, {"b2", true, true}, {"b3", true, false},
      {"missing", true, true}};
  for (const auto& c : bools) {
    EXPECT_EQ(r->GetBool(c.name, c.def), c.want) << c.name;
  }
  // Blanks are trimmed from the name asked for but not from the value returned.
  EXPECT_STREQ(r->GetString("s", "d"), "  kept  ");
  EXPECT_STREQ(r->GetString(" S\t", "d"), "  kept  ");
  // A parameter that is present but empty gives an empty string; the default is for missing ones.
  EXPECT_STREQ(r->GetString("empty", "d"), "");
  EXPECT_STREQ(r->GetString("missing", "d"), "d");
  // A null name gives the first parameter of the record.
  EXPECT_STREQ(r->FindParam(nullptr)->GetName(), "n");
}

TEST(ZanInfoTest, KeyedLookupsMatchTrimmedAndCaseBlind) {
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Text("[string]\nID=A\nval=first\n[string]\nID=B\nval=second\n"
                      "[string]\nID=b\nval=shadowed\n[font]\nname=Arial\nsize=12\n"));
  // The keys B and b are the same key, so the earlier record answers and the one marked shadowed
  // is not reached by key.
  EXPECT_STREQ(db.info.GetRecordString("ID", "string", " b\t", "val", "def"), "second");
  EXPECT_STREQ(db.info.GetRecordString("id", " STRING ", "a", "val", "def"), "first");
  EXPECT_STREQ(db.info.GetRecordString("ID", "string", "C", "val", "def"), "def");
  // With a key parameter named, a null key value matches no record. Only when both are null, as in
  // the font query below, is the first record of the type taken.
  EXPECT_STREQ(db.info.GetRecordString("ID", "string", nullptr, "val", "def"), "def");
  EXPECT_STREQ(db.info.GetRecordString("ID", "nosuch", "A", "val", "def"), "def");
  EXPECT_STREQ(db.info.GetRecordString("ID", nullptr, "A", "val", "def"), "def");
  EXPECT_STREQ(db.info.GetRecordString("ID", "string", "A", nullptr, "def"), "def");
  EXPECT_STREQ(db.info.GetRecordString(nullptr, "font", nullptr, "name", "def"), "Arial");
  // GetRecordInt takes type, key value, key parameter and parameter, an order unlike that of
  // GetRecordString.
  EXPECT_EQ(db.info.GetRecordInt("font", "arial", "name", "size", 0), 12);
  EXPECT_EQ(db.info.GetRecordInt("font", "Times", "name", "size", 5), 5);
  EXPECT_TRUE(db.info.GetRecordBool("font", nullptr, nullptr, "bold", true));
  EXPECT_EQ(db.info.FindType(nullptr), nullptr);
  EXPECT_EQ(db.info.FindRecord("string", nullptr, "ID"), nullptr);
}

// The lookup index must call equal exactly what CompareTrimmedNoCase calls equal.
TEST(ZanInfoTest, KeyedLookupAgreesWithTheTrimmedCompare) {
  // Includes accented letters as UTF-8 bytes, a control character, empty and blank-only keys and
  // blanks inside a key, where case folding or trimming could easily differ between the two
  // comparisons.
  const char* keys[] = {"Val",   " Val\t", "VAL", "v\xc3\xa9", "V\xc3\xa9 ", "V\xc3\x89",
                        "\x01x", "X",      "",    " ",         "a b",        "A  B"};
  for (const char* stored : keys) {
    ZanInfoTestDb db;
    ASSERT_TRUE(db.Text(std::string("[t]\nk=") + stored + "\n"));
    for (const char* sought : keys) {
      // The expected answer is computed, not listed, so the lookup has to follow the compare if
      // its rules change.
      const bool same = CompareTrimmedNoCase(stored, sought) == 0;
      EXPECT_EQ(db.info.FindRecord("t", sought, "k") != nullptr, same)
          << "[" << stored << "] vs [" << sought << "]";
    }
  }
}

TEST(ZanInfoTest, LaterRecordsAndParametersReachTheLookups) {
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Text("[string]\nID=A\nval=1\n[font]\nname=x\n"));
  // The miss comes first on purpose: a lookup that remembered it would fail to find B once the
  // next text has added it.
  EXPECT_EQ(db.info.FindRecord("string", "B", "ID"), nullptr);
  ASSERT_TRUE(db.Text("[string]\nID=B\nval=2\n[string]\nID=A\nval=late\n[new]\nq=1\n"));
  EXPECT_STREQ(db.info.GetRecordString("ID", "string", "B", "val", nullptr), "2");
  // A later record with the same key is stored but does not replace the earlier one in lookups.
  EXPECT_STREQ(db.info.GetRecordString("ID", "string", "A", "val", nullptr), "1");
  EXPECT_EQ(ZanInfoDump(db.info),
            "string: ID=A; val=1;\nstring: ID=B; val=2;\nstring: ID=A; val=late;\n"
            "font: name=x;\nnew: q=1;\n");
}

TEST(ZanInfoTest, MaskValuesHidesEveryValOfTheType) {
  // ZanInfoMaskValues works on g_GameInfo, so a local database would not do here.
  g_GameInfo.InitDefaults();
  const std::string text = "[string]\nID=A\nval=Hello World\n[text]\nval=Keep me\n";
  ASSERT_TRUE(g_GameInfo.ParseText(text.data(), static_cast<int32_t>(text.size()), nullptr));
  ZanInfoMaskValues("string");
  // Letters turn into X and the space stays, so the length and the word breaks of the value
  // survive. Only val is masked: ID still reads A below.
  EXPECT_STREQ(g_GameInfo.GetRecordString("ID", "string", "A", "val", nullptr), "XXXXX XXXXX");
  EXPECT_STREQ(g_GameInfo.GetRecordString(nullptr, "text", nullptr, "val", nullptr), "Keep me");
  EXPECT_STREQ(g_GameInfo.GetRecordString(nullptr, "string", nullptr, "ID", nullptr), "A");
  // A null type masks val in every type, including the text record that the first call left alone.
  ZanInfoMaskValues(nullptr);
  EXPECT_STREQ(g_GameInfo.GetRecordString(nullptr, "text", nullptr, "val", nullptr), "XXXX XX");
  g_GameInfo.Clear();
}

TEST(ZanInfoTest, IsXmlSkipsLeadingBlanksAndAByteOrderMark) {
  // The mark needs one more character after it: the bare five characters are not enough, though a
  // trailing blank is. Case is ignored. The row of tabs checks that skipping blanks stops at the
  // given length.
  struct Case { std::string text; bool want; } cases[] = {
      {"<?xml ", true},       {"\xef\xbb\xbf  \r\n<?XmL v", true}, {"<?xml", false},
      {"  <?xm", false},      {"<xml  >", false},                   {"[string]", false},
      {"", false},            {"\t\t\t\t\t\t\t", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CZanInfo::IsXml(c.text.data(), static_cast<int32_t>(c.text.size())), c.want)
        << c.text;
  }
}

TEST(ZanInfoTest, LoadReadsThroughTheProviderAndReportsFailures) {
  ZanInfoTestLog log;
  ZanInfoTestRez rez;
  rez.Add("INFO_GAME", "[game]\nname=Q\n");
  rez.Add("INFO_EMPTY", "");
  rez.Add("INFO_XML", "<?xml version=\"1.0\"?><zaninfo><game name=\"X\">t</game></zaninfo>");
  rez.Add("INFO_BAD", "<?xml version=\"1.0\"?><zaninfo><game></zaninfo>");
  ZanInfoTestDb db;
  db.info.SetLog(log.Get());
  EXPECT_TRUE(db.info.Load("INFO_GAME", &rez, nullptr));
  EXPECT_TRUE(db.info.Load("INFO_XML", &rez, nullptr));
  // The second load adds its record to the same type, and the text of the element becomes val.
  EXPECT_EQ(ZanInfoDump(db.info), "game: name=Q;\ngame: name=X; val=t;\n");
  EXPECT_EQ(log.Text(), "");
  // Covers a missing item, an empty one, XML that does not parse and an empty name.
  for (const char* name : {"INFO_MISSING", "INFO_EMPTY", "INFO_BAD", ""}) {
    EXPECT_FALSE(db.info.Load(name, &rez, nullptr)) << name;
  }
  EXPECT_FALSE(db.info.Load(nullptr, &rez, nullptr));
  const std::string text = log.Text();
  EXPECT_NE(text.find("CZanInfo::Load : ERROR!!! Failed to process data! file name = "
                      "INFO_MISSING pRez = "),
            std::string::npos);
  EXPECT_NE(text.find("sMetaFile = (null)\n"), std::string::npos);
  // The failed loads, the broken XML among them, left the earlier records as they were.
  EXPECT_EQ(ZanInfoDump(db.info), "game: name=Q;\ngame: name=X; val=t;\n");
}

TEST(ZanInfoTest, LoadReadsDiskFilesWhole) {
  const auto dir = std::filesystem::temp_directory_path() / ("zaninfo-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "game.znf";
  {
    // The inner scope closes the stream, so the text is in the file before Load reads it.
    std::ofstream out(path, std::ios::binary);
    out << "# first line is a comment\n[font]\nname=Arial\n";
  }
  std::ofstream(dir / "empty.znf").close();
  ZanInfoTestDb db;
  EXPECT_TRUE(db.info.Load(path.c_str(), nullptr, nullptr));
  EXPECT_EQ(ZanInfoDump(db.info), "font: name=Arial;\n");
  EXPECT_FALSE(db.info.Load((dir / "empty.znf").c_str(), nullptr, nullptr));
  EXPECT_FALSE(db.info.Load((dir / "none.znf").c_str(), nullptr, nullptr));
  // A directory can be named like a file but has to fail as a load.
  EXPECT_FALSE(db.info.Load(dir.c_str(), nullptr, nullptr));
  std::string whole;
  // Reading an empty file succeeds with an empty string, so it is Load that turns the empty file
  // into a failure, not the reading.
  EXPECT_TRUE(ZanReadWholeFile((dir / "empty.znf").c_str(), whole));
  EXPECT_TRUE(whole.empty());
  std::filesystem::remove_all(dir);
}

TEST(ZanInfoTest, TextMetaFileServesEachBlockAndIsReadOnce) {
  ZanInfoTestLog log;
  ZanInfoTestRez rez;
  rez.Add("INFO_META", "[[game.znf]]\n[string]\nID=X\n[[other.znf]]\n[string]\nID=Y\n"
                       "[[language.znf]]\n[string]\nID=L\n");
  ZanInfoTestDb db;
  db.info.SetLog(log.Get());
  EXPECT_TRUE(db.info.Load("game.znf", &rez, "INFO_META"));
  EXPECT_EQ(ZanInfoDump(db.info), "string: ID=X;\n");
  // The provider matches names exactly and has no info_meta in lower case. This load can succeed
  // only if the meta text kept from the first load is reused, with its name compared without
  // regard to case.
  EXPECT_TRUE(db.info.Load("LANGUAGE.ZNF", &rez, "info_meta"));
  EXPECT_EQ(rez.Reads(), 1);
  EXPECT_EQ(ZanInfoDump(db.info), "string: ID=X;\nstring: ID=L;\n");
  // A meta file without the block loads nothing for that file, and that is no failure.
  EXPECT_TRUE(db.info.Load("french.znf", &rez, "INFO_META"));
  EXPECT_EQ(ZanInfoDump(db.info), "string: ID=X;\nstring: ID=L;\n");
  EXPECT_NE(log.Text().find("no block for french.znf"), std::string::npos);
  EXPECT_EQ(log.Text().find("ERROR"), std::string::npos) << log.Text();
}

TEST(ZanInfoTest, XmlMetaFileServesEachBlockAndResolvesAliases) {
  ZanInfoTestRez rez;
  // Element A is the master for alias 7, so B and C take its text, and B loses its own. D and E
  // keep theirs: alias 0 and an alias without a master, such as 99, change nothing.
  rez.Add("META", R"(<?xml version="1.0"?>
<zaninfometa>
  <metafile file="game.znf">
    <string ID="A" _aliasmaster="7">Shared text</string>
    <string ID="B" _alias="7">old</string>
  </metafile>
  <metafile file="language.znf">
    <string ID="C" _alias="7"/>
    <string ID="D" _alias="0">own</string>
    <string ID="E" _alias="99">own</string>
  </metafile>
</zaninfometa>)");
  ZanInfoTestLog log;
  ZanInfoTestDb db;
  db.info.SetLog(log.Get());
  // The language block is loaded first although the master of C sits in the game block, so aliases
  // must be resolved across the whole meta file and not only within the block asked for.
  EXPECT_TRUE(db.info.Load("language.znf", &rez, "META"));
  EXPECT_TRUE(db.info.Load("game.znf", &rez, "META"));
  // No block for the file: nothing added, and no failure.
  EXPECT_TRUE(db.info.Load("french.znf", &rez, "META"));
  EXPECT_NE(log.Text().find("no metafile for french.znf"), std::string::npos);
  EXPECT_EQ(log.Text().find("ERROR"), std::string::npos) << log.Text();
  EXPECT_EQ(rez.Reads(), 1);
  EXPECT_EQ(ZanInfoDump(db.info),
            "string: ID=C; val=Shared text;\nstring: ID=D; val=own;\nstring: ID=E; val=own;\n"
            "string: ID=A; val=Shared text;\nstring: ID=B; val=Shared text;\n");
}

TEST(ZanInfoTest, ClearDropsTypesAndTextDefinitions) {
  ZanInfoTestDb db;
  const std::string xml = "<?xml version=\"1.0\"?><zaninfo><string ID=\"A\">Hi</string></zaninfo>";
  ASSERT_TRUE(db.Memory(xml));
  db.info.Clear();
  EXPECT_TRUE(db.info.GetTypes().empty());
  ASSERT_TRUE(db.Memory(xml));
  // Clear also drops the definitions that say which elements keep their text as val, so the same
  // XML now yields only ID. InitDefaults has to run again before text is stored.
  EXPECT_EQ(ZanInfoDump(db.info), "string: ID=A;\n");
  db.info.Clear();
  db.info.InitDefaults();
  ASSERT_TRUE(db.Memory(xml));
  EXPECT_EQ(ZanInfoDump(db.info), "string: ID=A; val=Hi;\n");
}

}  // namespace

namespace {

TEST(ZanInfoStartupTest, StartupResourceFillsTheStartupDatabase) {
  g_StartupInfo.InitDefaults();
  // Without a module handle there is nowhere to look for the resource, and the load must report
  // failure.
  g_hInstance = nullptr;
  EXPECT_FALSE(ZanLoadStartupResource());
  static const char kStartup[] = "[STARTUP]\nnowindowmenu=true\nDataPathSubName=Quorvane\n";
  // The size leaves out the terminating zero, which is not part of the text.
  const bool ours = RegisterEmbeddedResource("ZNFFILE", "STARTUP", kStartup, sizeof kStartup - 1);
  g_hInstance = GetModuleHandleA(nullptr);
  EXPECT_TRUE(ZanLoadStartupResource());
  // If the registration was refused, the load must still succeed, but the contents are not ours to
  // check and the entry is not ours to remove.
  if (ours) {
    EXPECT_TRUE(g_StartupInfo.GetRecordBool("startup", nullptr, nullptr, "nowindowmenu", false));
    UnregisterEmbeddedResource("ZNFFILE", "STARTUP");
  }
  // Both the globals and the database would otherwise carry the startup values into later tests.
  ZanResetStartupGlobals();
  g_StartupInfo.Clear();
}

}  // namespace
