/*
 * Feeds XML info documents to a ZanInfoTestDb and compares the records that come out with expected
 * text. Plain documents are wrapped by Xml() and loaded through Memory, and ZanInfoDump then turns
 * the resulting database into one line per record. Meta documents take two steps: LoadMetaFile
 * caches the whole document, and LoadFromMemory then picks out one metafile block by its name. The
 * refusal tests also look at the log, and the nesting counter is tested directly, without a
 * database.
 */
#include "foundation/info/ZanInfoXmlReader.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "foundation/info/ZanInfoTestFixtures.h"

namespace {

std::string Xml(const std::string& body) { return "<?xml version=\"1.0\"?>\n" + body; }

// An element becomes a record type, while its attributes and its direct children that hold text
// become parameters. Deeper levels are dropped: in the font case, deep contains only another
// element and so leaves nothing behind. Of mixed text such as a, c, d around a child, just the
// first piece is kept as val.
TEST(ZanInfoXmlReaderTest, ElementsBecomeRecordsAsTinyXmlReadsThem) {
  struct Case { std::string body; std::string want; } cases[] = {
      {"<zaninfo><string ID=\"A\">Hello</string></zaninfo>", "string: ID=A; val=Hello;\n"},
      // TinyXML condenses white space in element text and keeps attribute values as written.
      {"<zaninfo><string ID=\"  A  b \">  Hello \n\t World  </string></zaninfo>",
       "string: ID=  A  b ; val=Hello World;\n"},
      {"<zaninfo><empty/><ws>   </ws></zaninfo>", "empty:\nws:\n"},
      {"<zaninfo><font name=\"Arial\" empty=\"\"><size>12</size><none/><deep><x>1</x></deep>"
       "</font></zaninfo>",
       "font: name=Arial; size=12;\n"},
      {"<zaninfo><t>a<b>c</b>d</t><c><![CDATA[  x  y ]]></c></zaninfo>",
       "t: b=c; val=a;\nc: val=  x  y ;\n"},
      {"<zaninfo><t v=\"&amp;&lt;&#65;\">&gt;</t><T/></zaninfo>", "t: v=&<A; val=>;\nt:\n"},
      // An empty textdefs of the file's own replaces the built-in one: the text has no name.
      {"<zaninfo><textdefs/><string>x</string></zaninfo>", "textdefs:\nstring:\n"},
      {"<zaninfo><t a=\"1\" a=\"2\"/></zaninfo>", ""},
  };
  for (const auto& c : cases) {
    ZanInfoTestDb db;
    const bool ok = db.Memory(Xml(c.body));
    // An empty want means that the load must fail. The last case, with the attribute a given
    // twice, takes that path and must leave an empty dump as well.
    EXPECT_EQ(ok, !c.want.empty()) << c.body;
    EXPECT_EQ(ZanInfoDump(db.info), c.want) << c.body;
  }
}

// The text of an element goes to the parameter marked as default for its type, and a type without
// an entry uses alltypes. Here font finds the entry "Font" in spite of the case and gets file. The
// entry for quiet has no default parameter, so its text is lost. The string element falls through
// to alltypes, where other is marked false and body takes the text.
TEST(ZanInfoXmlReaderTest, OwnTextDefinitionsNameTheTextParameter) {
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Memory(Xml(R"(<zaninfo>
  <textdefs>
    <allfiles>
      <type name="Font"><param name="file" default="TRUE"/></type>
      <type name="quiet"><param name="x"/></type>
      <alltypes><param name="other" default="false"/><param name="body" default="true"/></alltypes>
    </allfiles>
  </textdefs>
  <font>arial.ttf</font><quiet>dropped</quiet><string>Hi</string>
</zaninfo>)")));
  EXPECT_EQ(ZanInfoDump(db.info), "textdefs:\nfont: file=arial.ttf;\nquiet:\nstring: body=Hi;\n");
}

// Definitions under files go before those under allfiles. Both spellings of a.znf count for the
// same block, so its string finds s in the second entry. Its font matches no type there and falls
// back to val from allfiles. Block b.znf is served by its own alltypes, and c.znf, which has no
// entry, by allfiles.
TEST(ZanInfoXmlReaderTest, MetaTextDefinitionsCanDifferPerFile) {
  const std::string meta = Xml(R"(<zaninfometa>
  <textdefs>
    <files>
      <file name="a.znf"><type name="other"><param name="o" default="true"/></type></file>
      <file name="A.ZNF"><type name="string"><param name="s" default="true"/></type></file>
      <file name="b.znf"><alltypes><param name="b" default="true"/></alltypes></file>
    </files>
    <allfiles><alltypes><param name="val" default="true"/></alltypes></allfiles>
  </textdefs>
  <metafile file="a.znf"><string>one</string><font>two</font></metafile>
  <metafile file="b.znf"><string>three</string></metafile>
  <metafile file="c.znf"><string>four</string></metafile>
</zaninfometa>)");
  ZanInfoTestDb db;
  ASSERT_TRUE(db.info.LoadMetaFile("meta", meta.data(), static_cast<int32_t>(meta.size())));
  for (const char* block : {"a.znf", "b.znf", "c.znf"}) {
    // No data is passed, so the records can come only from the meta document loaded above.
    EXPECT_TRUE(db.info.LoadFromMemory(block, 0, nullptr)) << block;
  }
  // The dump groups records by type, so the font from the first block comes after the strings of
  // the two later blocks.
  EXPECT_EQ(ZanInfoDump(db.info), "string: s=one;\nstring: b=three;\nstring: val=four;\n"
                                  "font: val=two;\n");
}

TEST(ZanInfoXmlReaderTest, RefusesWrongRootsAndDamagedDocuments) {
  ZanInfoTestLog log;
  // The case with the NUL needs its explicit length of 48 (21 + 9 + 3 + 1 + 4 + 10 bytes), because
  // a string built from the bare literal would end at the NUL and lose the closing tags.
  const std::string cases[] = {
      Xml("<zaninfometa><metafile file=\"x\"><a/></metafile></zaninfometa>"),
      Xml("<other><a/></other>"),
      Xml("<zaninfo><a></zaninfo>"),
      Xml("<zaninfo><a b=c\"/></zaninfo>"),
      Xml(""),
      // TinyXML stops at a NUL: the document ends inside the element.
      std::string("<?xml version=\"1.0\"?><zaninfo><a>\0</a></zaninfo>", 48),
      // A UTF-8 lead byte as the last byte, where TinyXML reads a name.
      Xml("<zaninfo><a/><\xDD"),
      Xml("<zaninfo><a b=\"x\" \xF0"),
  };
  for (const auto& text : cases) {
    ZanInfoTestDb db;
    db.info.SetLog(log.Get());
    EXPECT_FALSE(db.Memory(text)) << text;
    EXPECT_TRUE(db.info.GetTypes().empty()) << text;
  }
  // The log is shared by all the cases, so this shows that at least one refusal was logged under
  // this prefix, not that each one was.
  EXPECT_NE(log.Text().find("CZanInfo::ParseXml : "), std::string::npos);
}

// TinyXML recurses per level and would overflow the stack on a deep document.
TEST(ZanInfoXmlReaderTest, RefusesDeepNestingBeforeParsing) {
  ZanInfoTestLog log;
  std::string deep = "<?xml version=\"1.0\"?><zaninfo>";
  for (int i = 0; i < 200000; ++i) {
    deep += "<a>";
  }
  ZanInfoTestDb db;
  db.info.SetLog(log.Get());
  EXPECT_FALSE(db.Memory(deep));
  // The document is also unclosed and would be refused for that alone. Only the message shows that
  // the level limit stopped it.
  EXPECT_NE(log.Text().find("nested deeper than 256 levels"), std::string::npos);
}

// The limit of 3 is inclusive: three open elements pass and four do not. Tags inside comments and
// CDATA do not count, nor does a "<" followed by a digit. A "/>" inside a quoted value does not
// close the element, so four of those still count as four levels, whereas an element that really
// ends in "/>" adds none.
TEST(ZanInfoXmlReaderTest, NestingCountErrsOnlyTowardsDeeper) {
  // Repeats the opening text without closing anything, so a plain start tag repeated n times is n
  // levels deep.
  auto nested = [](int levels, const std::string& open) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
      text += open;
    }
    return text;
  };
  struct Case { std::string text; bool within; } cases[] = {
      {nested(3, "<a>"), true},
      {nested(4, "<a>"), false},
      {nested(10, "<a/>") + nested(10, "<b x='/>'/>"), true},
      {nested(4, "<a x=\"/>\">"), false},
      {nested(4, "<a><!-- <b> -->"), false},
      {"<!-- " + nested(10, "<a>") + " -->", true},
      {"<![CDATA[" + nested(10, "<a>") + "]]>", true},
      {nested(10, "<a></a>"), true},
      {"<!DOCTYPE x>" + nested(3, "<_>") + "<1 <2 <3", true},
      {nested(4, "<\xc3\xa9>"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CZanInfoXmlReader::NestingWithin(c.text, 3), c.within) << c.text;
  }
}

// An attribute, a child element and the element's own text are three ways to write one key=value
// line. The extra spaces in "Hello   World" must shrink to one for the two dumps to agree.
TEST(ZanInfoXmlReaderTest, TextAndXmlFormsGiveTheSameDatabase) {
  const std::string text =
      "[string]\nID=A\nval=Hello World\n[font]\nname=Arial\nfile=arial.ttf\nsize=12\n"
      "[string]\nID=B\nval=Second\n[debug]\n";
  const std::string xml = Xml(
      "<zaninfo><string ID=\"A\">Hello   World</string>"
      "<font name=\"Arial\"><file>arial.ttf</file><size>12</size></font>"
      "<string ID=\"B\"><val>Second</val></string><debug/></zaninfo>");
  ZanInfoTestDb fromText;
  ZanInfoTestDb fromXml;
  ASSERT_TRUE(fromText.Memory(text));
  ASSERT_TRUE(fromXml.Memory(xml));
  EXPECT_EQ(ZanInfoDump(fromText.info), ZanInfoDump(fromXml.info));
  // The record holds the ID "B" and is asked for as "b", so the value is matched without regard to
  // case.
  EXPECT_STREQ(fromXml.info.GetRecordString("ID", "string", "b", "val", nullptr), "Second");
}

// Records with the same alias number share one text. ID 1 is a master without text and is passed
// over, so the child of ID 2 supplies "child master" to IDs 4 and 5. ID 3 comes later and keeps
// its own text without passing it on. The value " 3x" is read as 3, and -1 leaves the record
// alone.
TEST(ZanInfoXmlReaderTest, AliasesTakeTheFirstMasterWithText) {
  const std::string meta = Xml(R"(<zaninfometa>
  <metafile file="f">
    <string ID="1" _aliasmaster="3"/>
    <string ID="2"><val _aliasmaster="3">child master</val></string>
    <string ID="3" _aliasmaster="3">record master</string>
    <string ID="4" _alias="3">replaced</string>
    <string ID="5"><val _alias=" 3x">from child</val></string>
    <string ID="6" _alias="-1">kept</string>
  </metafile>
</zaninfometa>)");
  ZanInfoTestDb db;
  ASSERT_TRUE(db.info.LoadMetaFile("m", meta.data(), static_cast<int32_t>(meta.size())));
  // The block is named "f" in the document, so this also checks that block names ignore case.
  ASSERT_TRUE(db.info.LoadFromMemory("F", 0, nullptr));
  EXPECT_EQ(ZanInfoDump(db.info),
            "string: ID=1;\nstring: ID=2; val=child master;\nstring: ID=3; val=record master;\n"
            "string: ID=4; val=child master;\nstring: ID=5; val=child master;\n"
            "string: ID=6; val=kept;\n");
}

// After a failed load the block "f" must not be found, although the parser had met its start tag
// before the error. A null name and a length of zero are refused too.
TEST(ZanInfoXmlReaderTest, BrokenMetaFileIsNotCached) {
  const std::string broken = Xml("<zaninfometa><metafile file=\"f\"></zaninfometa>");
  ZanInfoTestDb db;
  EXPECT_FALSE(db.info.LoadMetaFile("m", broken.data(), static_cast<int32_t>(broken.size())));
  EXPECT_FALSE(db.info.LoadFromMemory("f", 0, nullptr));
  EXPECT_FALSE(db.info.LoadMetaFile(nullptr, broken.data(), 5));
  EXPECT_FALSE(db.info.LoadMetaFile("m", broken.data(), 0));
}

}  // namespace
