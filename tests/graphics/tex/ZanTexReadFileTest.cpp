/*
 * Runs ZanTexReadFile on a folder holding one filled and one empty file, with paths that differ in
 * case, separators and starting point. Each case reads from inside the folder, goes back to the
 * old working folder, and then compares the result with what its row expects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "graphics/tex/ZanTexLoader.h"
#include "platform/file/FileSystem.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

// A path as a texture file names it, from the fixture folder or (relative) from inside it, and
// whether it finds "Art/Plain.png".
struct ReadCase {
  const char* name;
  const char* path;
  bool relative;
  bool found;
};

class TexReadFile : public testing::TestWithParam<ReadCase> {
protected:
  void SetUp() override {
    m_Folder.Write("Art/Plain.png", std::string("picture"));
    // A file without bytes counts as a failed read, just like a folder or a missing name.
    m_Folder.Write("Art/Empty.png", std::string());
  }

  rezfix::TempFolder m_Folder;
};

TEST_P(TexReadFile, FindsThePartsCaseBlindAndReadsTheWholeFile) {
  const ReadCase& c = GetParam();
  const std::string before = CurrentFolder();
  ASSERT_EQ(chdir(m_Folder.Path().c_str()), 0);
  const std::string path = c.relative ? std::string(c.path) : m_Folder.Path() + "/" + c.path;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  const bool read = ZanTexReadFile(path.c_str(), &data, &size);
  // Takes the array over before an assertion can leave the test early; for a failed read it holds
  // null.
  const std::unique_ptr<uint8_t[]> owned(data);
  // The working folder belongs to the whole process, so it is restored before the checks;
  // otherwise a failure would leave later tests in a scratch folder.
  ASSERT_EQ(chdir(before.c_str()), 0);
  ASSERT_EQ(read, c.found) << path;
  if (c.found) {
    // The length comes from size, since nothing promises a terminating zero behind the data.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "picture");
  } else {
    EXPECT_EQ(data, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TexReadFile,
    testing::Values(ReadCase{"exact", "Art/Plain.png", false, true},
                    ReadCase{"every part in another case", "aRT/PLAIN.png", false, true},
                    ReadCase{"windows separators", "art\\plain.PNG", false, true},
                    ReadCase{"doubled separators", "art//Plain.png", false, true},
                    ReadCase{"relative from the working folder", "art/plain.png", true, true},
                    ReadCase{"relative through dot", "./ART/plain.png", true, true},
                    ReadCase{"a trailing separator after a file", "art/plain.png/", false, false},
                    ReadCase{"a part that matches nothing", "Art/Other/plain.png", false, false},
                    ReadCase{"a folder", "art", false, false},
                    ReadCase{"an empty file", "art/empty.png", false, false}),
    ZanNameFromLabel());

}  // namespace
