/*
 * Feeds one set of sample records to CZanInfo in the text form and in the XML form and compares a
 * full transcript with a fixed expected text. The transcript is a dump of the records followed by
 * the answers to a fixed list of queries, so it pins both the storage order and the lookup rules.
 * The two forms differ on purpose where a parameter name repeats: text drops the repeat, XML
 * appends it. A last test changes a long record through its own methods between lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanInfoTestFixtures.h"

namespace {

// Types met in mixed case and with blanks, repeated and blank-padded parameter names, escapes,
// comments, repeated key values, and one record long enough to be indexed, whose later
// parameters repeat earlier names in other cases.
std::string TextForm() {
  // The doubled backslashes reach the parser as single ones: the escaped # stays in the value and
  // the escaped t becomes a tab, while the bare # further down starts a comment that is cut off.
  std::string text =
      "# sample\n[String]\nID= Title \nval=Main \\# menu\\tend\nval=second ignored\n"
      "  Size =12\n[string ]\nID=title\nval=shadowed\n[font]\nname=Arial\nsize=9\n"
      "[STRING]\nid=Other\nVAL=other text # cut\n[wide]\n";
  for (int i = 0; i < 24; ++i) {
    text += "p" + std::to_string(i) + "=v" + std::to_string(i) + "\n";
  }
  // P3 and p20 are already present once case and outer blanks are ignored, so both lines are
  // dropped and only last=end is added to the record.
  text += "P3=upper ignored\n p20 =spaced ignored\nlast=end\n[font]\nname=arial\nsize=99\n";
  return text;
}

// The same kinds of thing in the XML form, where repeated names are appended all the same, and
// an element whose text follows a child has no own text.
std::string XmlForm() {
  // The first element has its text stored as val after its attributes. In the third, the val child
  // comes first, so the text after it is not used.
  std::string text =
      "<?xml version=\"1.0\"?>\n<zaninfo>\n"
      "<String ID=\" Title \" size=\"12\">Main menu</String>\n"
      "<string ID=\"title\">shadowed</string>\n<font name=\"Arial\" size=\"9\"/>\n"
      "<STRING id=\"Other\"><val>child text</val>own text</STRING>\n<wide";
  for (int i = 0; i < 24; ++i) {
    text += " p" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
  }
  // Unlike in the text form, P3 is stored here as a second parameter beside p3, yet a query for p3
  // still answers v3 because the first one wins.
  text += "><P3>upper appended</P3><last>end</last></wide>\n"
          "<font name=\"arial\" size=\"99\"/>\n</zaninfo>\n";
  return text;
}

struct Query {
  const char* type;
  const char* keyParam;
  const char* keyValue;
  const char* param;
};

// Covers names and key values with other case and outer blanks, duplicate keys where the first
// record must win, null keys that take the first record of the type, and misses in the type, the
// key value and the parameter. For example, font with name ARIAL must give size 9 from the first
// Arial, not 99 from the later one.
const std::vector<Query> kQueries = {
    {"string", "ID", "title", "val"},   {" STRING", "id", " TITLE\t", "size"},
    {"String", "ID", "other", "val"},   {"string", "ID", "missing", "val"},
    {"font", "name", "ARIAL", "size"},  {"font", nullptr, nullptr, "name"},
    {"wide", nullptr, nullptr, "p3"},   {"wide", nullptr, nullptr, " P20"},
    {"wide", nullptr, nullptr, "LAST"}, {"wide", nullptr, nullptr, "p24"},
    {"wide", "p0", "V0", "p23"},        {"nosuch", nullptr, nullptr, "x"},
};

// Every record in order, then the answer of every query, one line each.
std::string Transcript(const CZanInfo& info) {
  std::string out = ZanInfoDump(info);
  for (const Query& q : kQueries) {
    // The query is written as given, untrimmed, so its blanks and tabs show up in the expected
    // lines.
    out += std::string(q.type) + "/" + (q.keyValue != nullptr ? q.keyValue : "-") + "/" + q.param +
           " -> " + info.GetRecordString(q.keyParam, q.type, q.keyValue, q.param, "(none)") + "\n";
  }
  return out;
}

TEST(ZanInfoStorage, TextFormGivesTheSameRecordsOrdersAndAnswers) {
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Memory(TextForm()));
  std::string wide = "wide:";
  for (int i = 0; i < 24; ++i) {
    wide += " p" + std::to_string(i) + "=v" + std::to_string(i) + ";";
  }
  // Records are grouped by type, with types in the order first met and under their first spelling.
  // So the third String record, which follows font in the text, is listed before it, and its type
  // prints as String, not STRING.
  EXPECT_EQ(Transcript(db.info),
            "String: ID= Title ; val=Main # menu\tend; Size =12;\n"
            "String: ID=title; val=shadowed;\n"
            "String: id=Other; VAL=other text ;\n"
            "font: name=Arial; size=9;\n"
            "font: name=arial; size=99;\n" +
                wide + " last=end;\n"
                "string/title/val -> Main # menu\tend\n"
                " STRING/ TITLE\t/size -> 12\n"
                "String/other/val -> other text \n"
                "string/missing/val -> (none)\n"
                "font/ARIAL/size -> 9\n"
                "font/-/name -> Arial\n"
                "wide/-/p3 -> v3\n"
                "wide/-/ P20 -> v20\n"
                "wide/-/LAST -> end\n"
                "wide/-/p24 -> (none)\n"
                "wide/V0/p23 -> v23\n"
                "nosuch/-/x -> (none)\n");
}

TEST(ZanInfoStorage, XmlFormGivesTheSameRecordsOrdersAndAnswers) {
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Memory(XmlForm()));
  std::string wide = "wide:";
  for (int i = 0; i < 24; ++i) {
    wide += " p" + std::to_string(i) + "=v" + std::to_string(i) + ";";
  }
  EXPECT_EQ(Transcript(db.info),
            "String: ID= Title ; size=12; val=Main menu;\n"
            "String: ID=title; val=shadowed;\n"
            "String: id=Other; val=child text;\n"
            "font: name=Arial; size=9;\n"
            "font: name=arial; size=99;\n" +
                wide + " P3=upper appended; last=end;\n"
                "string/title/val -> Main menu\n"
                " STRING/ TITLE\t/size -> 12\n"
                "String/other/val -> child text\n"
                "string/missing/val -> (none)\n"
                "font/ARIAL/size -> 9\n"
                "font/-/name -> Arial\n"
                "wide/-/p3 -> v3\n"
                "wide/-/ P20 -> v20\n"
                "wide/-/LAST -> end\n"
                "wide/-/p24 -> (none)\n"
                "wide/V0/p23 -> v23\n"
                "nosuch/-/x -> (none)\n");
}

// A long record looked up before and after more parameters arrive, and masked.
TEST(ZanInfoStorage, LongRecordsStayCurrentThroughAppendsAndMasking) {
  ZanInfoTestDb db;
  std::string text = "[t]\nID=k\n";
  constexpr int kLong = 40;
  for (int i = 0; i < kLong; ++i) {
    text += "n" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  }
  ASSERT_TRUE(db.Text(text));
  // FindRecord takes the key value before the key parameter, while GetRecordString takes the key
  // parameter first, then the type and the value.
  ZanInfoRecord* record = db.info.FindRecord("t", "K", "id");
  ASSERT_NE(record, nullptr);
  // This lookup has to come before the additions: done only afterwards, it could not show a lookup
  // that fails to notice new parameters.
  EXPECT_EQ(record->GetInt("N19", -1), 19);
  // AddParamLine refuses a name the record already has, whereas AddParam appends it regardless.
  // The lookup of n5 below still gives the earlier value 5.
  EXPECT_FALSE(record->AddParamLine(" n5 =again"));
  EXPECT_TRUE(record->AddParam("N5", "appended"));
  EXPECT_TRUE(record->AddParam("val", "late value"));
  EXPECT_EQ(record->GetInt("n5", -1), 5);
  EXPECT_STREQ(record->GetString("VAL", nullptr), "late value");
  record->MaskValues("val");
  EXPECT_STREQ(db.info.GetRecordString("ID", "t", "k", "val", nullptr), "XXXX XXXXX");
  // The 40 numbered parameters plus ID, the appended N5 and val make 43; the refused line adds
  // nothing.
  EXPECT_EQ(record->GetParams().size(), size_t{kLong} + 3);
}

}  // namespace
