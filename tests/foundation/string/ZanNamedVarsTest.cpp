/*
 * Tests a set of named values, the kind the string formatter looks up by name. Variables are
 * either built on the stack to check their class names and text forms, or added through
 * CZanNamedVars, which creates objects of its own. Find hands those back through a base pointer,
 * so the tests cast to the kind they added and never delete the result.
 */
#include "foundation/string/ZanNamedVars.h"

#include <gtest/gtest.h>

namespace {

// The null check lets a failed lookup or a null class name show up as a failed expectation instead
// of a crash.
bool NameIs(CZanString* name, const char* text) {
  return name != nullptr && name->CompareUtf8(text, 0, kZanEnd, 0) == 0;
}

TEST(ZanNamedVars, RegisteredClassNames) {
  const CZanString name("n");
  CZanNamedVarBase base(&name);
  CZanNamedVarInt32 number(&name, 1);
  CZanNamedVarZanString text(&name, nullptr);
  CZanNamedVars vars;
  EXPECT_TRUE(NameIs(base.GetClassName(), "CZanNamedVarBase"));
  EXPECT_TRUE(NameIs(number.GetClassName(), "CZanNamedVarInt32"));
  EXPECT_TRUE(NameIs(text.GetClassName(), "CZanNamedVarZanString"));
  EXPECT_TRUE(NameIs(vars.GetClassName(), "CZanNamedVars"));
  // Compares pointers, not text: the object and its class must hand out the same string object.
  EXPECT_EQ(number.GetClassName(), CZanNamedVarInt32::ClassNameString());
}

TEST(ZanNamedVars, VariableTextFormIsItsName) {
  const CZanString name("Count");
  CZanNamedVarInt32 var(&name, 7);
  CZanString out("x=");
  // With false the name is appended to what the string holds, giving "x=Count"; with true, below,
  // the old text is replaced. The value 7 appears in neither.
  EXPECT_EQ(var.ToString(&out, false), &out);
  EXPECT_TRUE(NameIs(&out, "x=Count"));
  var.ToString(&out, true);
  EXPECT_TRUE(NameIs(&out, "Count"));

  // Without an output string the result is a new string that the caller must delete. It must not
  // be the variable's own m_sName, or the delete would hit a member.
  CZanString* copy = var.ToString(nullptr, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(NameIs(copy, "Count"));
  EXPECT_NE(copy, &var.m_sName);
  delete copy;

  EXPECT_EQ(var.GetHash(), CZanString("Count").GetHash());
}

TEST(ZanNamedVars, SetTextFormIsTheRootName) {
  CZanNamedVars vars;
  vars.AddInt32("a", 1);
  CZanString out;
  vars.ToString(&out, true);
  // The set has no text form of its own: the variable inside it does not show, just the name of
  // the root class.
  EXPECT_TRUE(NameIs(&out, "CZanObject"));
}

TEST(ZanNamedVars, AddAndFind) {
  CZanNamedVars vars;
  const CZanString value("Zed");
  EXPECT_TRUE(vars.AddInt32("Count", 3));
  EXPECT_TRUE(vars.AddString("Name", &value));
  // A null value is accepted and stored as an empty string, unlike a null name, which is refused.
  EXPECT_TRUE(vars.AddString("Blank", nullptr));
  EXPECT_TRUE(vars.AddProfitString("$12"));
  EXPECT_EQ(vars.GetCount(), 4);

  const CZanString count("Count");
  auto* number = vars.Find(&count);
  ASSERT_NE(number, nullptr);
  // Confirms the kind before the static_cast below, which checks nothing at run time.
  EXPECT_TRUE(NameIs(number->GetClassName(), "CZanNamedVarInt32"));
  EXPECT_EQ(static_cast<CZanNamedVarInt32*>(number)->m_nValue, 3);
  EXPECT_TRUE(number->IsHeapOwned());
  // A count of 1 means the set holds the sole reference, and Find adds none for its caller.
  EXPECT_EQ(number->GetRefCount(), 1);

  // AddProfitString takes no name; it files its text under "Profit".
  const CZanString profit("Profit");
  auto* text = static_cast<CZanNamedVarZanString*>(vars.Find(&profit));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(NameIs(&text->m_sValue, "$12"));

  const CZanString blank("Blank");
  ASSERT_NE(vars.Find(&blank), nullptr);
  EXPECT_EQ(static_cast<CZanNamedVarZanString*>(vars.Find(&blank))->m_sValue.GetLength(), 0);
}

TEST(ZanNamedVars, FindIsExactAndFirstWins) {
  CZanNamedVars vars;
  vars.AddInt32("Count", 1);
  vars.AddInt32("Count", 2);
  const CZanString count("Count");
  const CZanString lower("count");
  const CZanString prefix("Coun");
  const CZanString longer("Counts");
  ASSERT_NE(vars.Find(&count), nullptr);
  // Adding a name twice keeps both variables, and lookup stops at the first, so the value is 1 and
  // not 2.
  EXPECT_EQ(static_cast<CZanNamedVarInt32*>(vars.Find(&count))->m_nValue, 1);
  EXPECT_EQ(vars.Find(&lower), nullptr);
  EXPECT_EQ(vars.Find(&prefix), nullptr);
  EXPECT_EQ(vars.Find(&longer), nullptr);
  EXPECT_EQ(vars.Find(nullptr), nullptr);
}

TEST(ZanNamedVars, BadNamesAddNothing) {
  CZanNamedVars vars;
  const CZanString value("v");
  EXPECT_FALSE(vars.AddInt32(nullptr, 1));
  EXPECT_FALSE(vars.AddInt32("", 1));
  // C0 80 is an overlong encoding of U+0000, which is not valid UTF-8, so the name is refused.
  EXPECT_FALSE(vars.AddInt32("\xC0\x80", 1));
  EXPECT_FALSE(vars.AddString(nullptr, &value));
  EXPECT_FALSE(vars.AddString("", &value));
  EXPECT_EQ(vars.GetCount(), 0);
}

TEST(ZanNamedVars, ValuesAreCopied) {
  CZanNamedVars vars;
  CZanString value("before");
  vars.AddString("V", &value);
  // Changing the caller's string afterwards must not reach the stored variable.
  value.SetUtf8("after");
  const CZanString name("V");
  EXPECT_TRUE(NameIs(&static_cast<CZanNamedVarZanString*>(vars.Find(&name))->m_sValue, "before"));
}

TEST(ZanNamedVars, ClearRemovesEverything) {
  CZanNamedVars vars;
  vars.AddInt32("a", 1);
  vars.AddProfitString(nullptr);
  vars.Clear();
  EXPECT_EQ(vars.GetCount(), 0);
  const CZanString a("a");
  EXPECT_EQ(vars.Find(&a), nullptr);
  // A cleared set must stay usable, with its count starting again from 0.
  EXPECT_TRUE(vars.AddInt32("a", 2));
  EXPECT_EQ(vars.GetCount(), 1);
}

}  // namespace
