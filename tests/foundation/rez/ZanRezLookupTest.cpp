/*
 * Checks how a path is resolved to an item and how the wrapper's Load hands back bytes and the
 * found path. One archive, opened from memory in SetUp, serves the tests, with near matches such
 * as BACK and BACKDROP placed side by side. The pointers given to Load work both ways: a null one
 * asks for an allocated buffer, which the caller frees with delete[], while a set one is filled in
 * place up to the capacity passed with it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "support/RezFixtures.h"

namespace {

// The "D\" and ".PNG" take six characters, so 1022 leaves 1016 letters for the name. The length
// must be at least 6, or the unsigned subtraction wraps.
std::string Padded(size_t length) {
  // "D\" then a name that brings the whole path to the given length.
  return "D\\" + std::string(length - 6, 'N') + ".PNG";
}

class ZanRezLookupTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The long path swaps its "D\" for "D/", because the writer refuses a backslash in a path.
    m_Archive = rezfix::Archive({
        {"SPECIALS/SPECIALS.PNG", "special"},
        {"IMAGES/BACKDROP.PNG", "backdrop"},
        {"IMAGES/BACK.TXT", "text"},
        {"IMAGES/FRONT.PNG", "front"},
        {"SOUNDS/JUMP.OGG", "ogg"},
        {"SOUNDS/JUMP.WAV", "wav"},
        {"A/ONE.PNG", "one"},
        {"TOP", "untyped"},
        {"EMPTY.PNG", ""},
        {"BIG.PNG", std::string(100, 'b')},
        {Padded(1022).substr(2).insert(0, "D/"), "long"},
    });
    ASSERT_TRUE(m_Mgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
    m_Rez.SetRezMgr(&m_Mgr);
  }

  std::string Found(const char* path) {
    CZanRezItem* item = m_Mgr.GetRoot()->FindItemByPath(path);
    return item == nullptr ? "-" : rezfix::Text(item->Load(), item->GetSize());
  }

  // Members are destroyed in reverse order, so the bytes outlive the manager opened on them, and
  // the manager outlives the wrapper that points to it.
  std::vector<uint8_t> m_Archive;
  CZanRezMgr m_Mgr;
  CZanRezWrapRezMgr m_Rez;
};

TEST_F(ZanRezLookupTest, PathForms) {
  // A path without a type matches an untyped item only, so "IMAGES\BACK" finds nothing beside
  // BACK.TXT. "SPECIALS.PNG" alone fails because the search does not go down into folders. A path
  // of 1022 characters is still found, one of 1023 is not.
  const std::pair<std::string, std::string> cases[] = {
      {"SPECIALS_SPECIALS.PNG", "special"},  {"SPECIALS\\SPECIALS.PNG", "special"},
      {"\\SPECIALS/SPECIALS.PNG", "special"}, {"specials:specials.png", "special"},
      {"SPECIALS\\\\/SPECIALS.PNG", "special"}, {"/TOP", "untyped"},
      {"TOP.", "untyped"},                    {"a\\one.png", "one"},
      {"SPECIALS.PNG", "-"},                  {"IMAGES\\BACK", "-"},
      {"IMAGES\\BACK.TXT", "text"},           {"IMAGES\\BACK.TEXT", "-"},
      {"NOPE\\FRONT.PNG", "-"},               {"", "-"},
      {"\\", "-"},                            {Padded(1022), "long"},
      {Padded(1023), "-"},
  };
  for (const auto& [path, bytes] : cases) {
    EXPECT_EQ(Found(path.c_str()), bytes) << path;
  }
}

TEST_F(ZanRezLookupTest, TypeFiltersAndDirectories) {
  CZanRezDir* root = m_Mgr.GetRoot();
  // JUMP is stored as both WAV and OGG, so the type code decides which one is returned, and a type
  // it lacks gives null.
  EXPECT_EQ(root->FindItemByPathAndType("SOUNDS\\JUMP", 0x00574156)->GetTypeCode(), 0x00574156u);
  EXPECT_EQ(root->FindItemByPathAndType("SOUNDS\\JUMP", 0x004F4747)->GetTypeCode(), 0x004F4747u);
  EXPECT_EQ(root->FindItemByPathAndType("SOUNDS\\JUMP", 0x00504E47), nullptr);
  EXPECT_EQ(root->FindDir("images"), root->FindDir("\\IMAGES"));
  EXPECT_EQ(root->FindDir(""), nullptr);
  EXPECT_EQ(root->FindDir("IMAGES\\FRONT.PNG"), nullptr);
  EXPECT_EQ(root->FindDir("IMAGES")->FindItemByFileName("FRONT.PNG")->GetName(), "FRONT");
}

TEST_F(ZanRezLookupTest, LoadSizesCapsAndBuffers) {
  int32_t size = -1;
  // Without a buffer argument Load only reports the full size.
  EXPECT_TRUE(m_Rez.Load("BIG.PNG", nullptr, &size, nullptr, nullptr));
  EXPECT_EQ(size, 100);

  uint8_t* buffer = nullptr;
  // When Load allocates, a positive size is a cap, so 10 of the 100 bytes arrive; the -1 further
  // down lifts the cap.
  size = 10;
  ASSERT_TRUE(m_Rez.Load("BIG.PNG", &buffer, &size, nullptr, nullptr));
  EXPECT_EQ(size, 10);
  delete[] buffer;

  buffer = nullptr;
  size = -1;
  ASSERT_TRUE(m_Rez.Load("BIG.PNG", &buffer, &size, nullptr, nullptr));
  EXPECT_EQ(size, 100);
  delete[] buffer;

  uint8_t own[8] = {};
  uint8_t* ownPtr = own;
  size = 8;
  ASSERT_TRUE(m_Rez.Load("BIG.PNG", &ownPtr, &size, nullptr, nullptr));
  EXPECT_EQ(size, 8);
  EXPECT_EQ(ownPtr, own);
  EXPECT_EQ(own[7], 'b');
  // A caller's buffer without a capacity is never written.
  size = -1;
  EXPECT_FALSE(m_Rez.Load("BIG.PNG", &ownPtr, &size, nullptr, nullptr));
  EXPECT_FALSE(m_Rez.Load("BIG.PNG", &ownPtr, nullptr, nullptr, nullptr));

  buffer = nullptr;
  size = -1;
  // An empty item loads successfully without an allocation, and so does a cap of 0 below, so
  // success does not promise a buffer.
  EXPECT_TRUE(m_Rez.Load("EMPTY.PNG", &buffer, &size, nullptr, nullptr));
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(size, 0);
  size = 0;
  EXPECT_TRUE(m_Rez.Load("BIG.PNG", &buffer, &size, nullptr, nullptr));
  EXPECT_EQ(buffer, nullptr);

  EXPECT_FALSE(m_Rez.Load("MISSING.PNG", &buffer, &size, nullptr, nullptr));
  EXPECT_FALSE(m_Rez.Load(nullptr, &buffer, &size, nullptr, nullptr));
  CZanRezWrapRezMgr unset;
  EXPECT_FALSE(unset.Load("BIG.PNG", nullptr, &size, nullptr, nullptr));
}

TEST_F(ZanRezLookupTest, WildcardsTakeTheFirstInWalkOrder) {
  // The found path keeps the folder as the caller wrote it, "images" or a leading backslash
  // included, but joins the parts with backslashes and takes the item's name as stored. "BACK*"
  // finds nothing because a wildcard does not search subfolders either.
  const std::pair<const char*, const char*> cases[] = {
      {"IMAGES\\BACK*", "IMAGES\\BACKDROP.PNG"}, {"images/b?ck.*", "images\\BACK.TXT"},
      {"SOUNDS\\JUMP.*", "SOUNDS\\JUMP.WAV"},    {"\\SOUNDS:*.OGG", "\\SOUNDS\\JUMP.OGG"},
      {"BACK*", nullptr},                         {"IMAGES\\", nullptr},
      {"IMAGES\\Z*", nullptr},                    {"NOPE\\*", nullptr},
  };
  for (const auto& [path, expected] : cases) {
    char* found = nullptr;
    int32_t length = -5;
    int32_t size = 0;
    const bool ok = m_Rez.Load(path, nullptr, &size, &found, &length);
    EXPECT_EQ(ok, expected != nullptr) << path;
    if (expected == nullptr) {
      EXPECT_EQ(found, nullptr) << path;
      continue;
    }
    EXPECT_STREQ(found, expected) << path;
    // The reported length counts the terminator.
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(expected) + 1)) << path;
    delete[] found;
  }
}

TEST_F(ZanRezLookupTest, FoundPathIntoTheCallersBuffer) {
  char small[6] = "xxxxx";
  char* into = small;
  int32_t capacity = 6;
  ASSERT_TRUE(m_Rez.Load("IMAGES\\FRONT.PNG", nullptr, nullptr, &into, &capacity));
  // Six bytes hold five characters and the terminator, so the path is cut to "IMAGE" and the load
  // still succeeds.
  EXPECT_STREQ(small, "IMAGE");
  // A caller's buffer without its capacity receives nothing.
  std::strcpy(small, "keep");
  ASSERT_TRUE(m_Rez.Load("IMAGES\\FRONT.PNG", nullptr, nullptr, &into, nullptr));
  EXPECT_STREQ(small, "keep");
  // An allocated found path is freed again when the load fails.
  char* found = nullptr;
  int32_t length = 0;
  uint8_t own[4];
  uint8_t* ownPtr = own;
  // The load fails because the caller's data buffer comes without a capacity. The path outputs
  // return to null and 0, which leaves the caller nothing to free.
  EXPECT_FALSE(m_Rez.Load("BIG.PNG", &ownPtr, nullptr, &found, &length));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(length, 0);
}

}  // namespace
