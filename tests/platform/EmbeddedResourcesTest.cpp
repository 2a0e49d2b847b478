/*
 * Registers a block of bytes as a resource and reads it back through the Win32 calls Find, Sizeof,
 * Load and Lock, then checks the lookups that must fail and the removal.
 */
#include <gtest/gtest.h>

#include "platform/win32/EmbeddedResources.h"

namespace {

TEST(EmbeddedResources, LookupsIgnoreCaseAndNeedTheProgramModule) {
  static const char kBytes[] = "block";
  ASSERT_TRUE(RegisterEmbeddedResource("TestType", "Some.Name", kBytes, 5));
  // The same type and name in another case count as a duplicate. The size of 5 found below shows
  // that the first entry stays.
  EXPECT_FALSE(RegisterEmbeddedResource("TESTTYPE", "SOME.NAME", kBytes, 1));
  HMODULE module = GetModuleHandleA(nullptr);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);

  HRSRC found = FindResourceA(module, "some.name", "testtype");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(module, found), 5u);
  HGLOBAL loaded = LoadResource(module, found);
  // Compares addresses, not contents: the registered bytes are handed out uncopied, so they must
  // outlive the entry.
  EXPECT_EQ(LockResource(loaded), kBytes);

  // Its address serves as a handle that is not null and yet not the program's module.
  static char s_Foreign;
  const HMODULE foreign = reinterpret_cast<HMODULE>(&s_Foreign);
  const struct {
    HMODULE module;
    const char* name;
    const char* type;
  } misses[] = {
      {nullptr, "SOME.NAME", "TESTTYPE"}, {module, "OTHER", "TESTTYPE"},
      {module, "SOME.NAME", "REZFILE"},   {module, nullptr, "TESTTYPE"},
      {module, "SOME.NAME", nullptr},     {foreign, "SOME.NAME", "TESTTYPE"},
  };
  // Each row spoils one argument of a lookup that would otherwise succeed.
  for (const auto& miss : misses) {
    EXPECT_EQ(FindResourceA(miss.module, miss.name, miss.type), nullptr);
  }
  EXPECT_EQ(SizeofResource(nullptr, found), 0u);
  EXPECT_EQ(LoadResource(nullptr, found), nullptr);
  EXPECT_EQ(LockResource(nullptr), nullptr);

  EXPECT_TRUE(UnregisterEmbeddedResource("testtype", "some.name"));
  EXPECT_FALSE(UnregisterEmbeddedResource("testtype", "some.name"));
  EXPECT_EQ(FindResourceA(module, "SOME.NAME", "TESTTYPE"), nullptr);
  EXPECT_FALSE(RegisterEmbeddedResource("", "X", kBytes, 1));
  EXPECT_FALSE(RegisterEmbeddedResource("T", "X", nullptr, 1));
}

}  // namespace
