/*
 * Builds archives in memory and temporary folders on disk for tests, reporting what goes wrong as
 * test failures. Archive feeds its items to one RezWriter and can hand back the layout, in which
 * Entry then looks up a path. TempFolder owns one uniquely named folder, under which its Write and
 * MakeDir put everything.
 */
#include "RezFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rezfix {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(const uint8_t* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

std::vector<uint8_t> Archive(const std::vector<Item>& items,
                             std::vector<RezWriter::LayoutEntry>* layout,
                             const std::string& title) {
  RezWriter writer;
  writer.SetTitle(title);
  std::string error;
  for (const Item& item : items) {
    // A trailing slash marks a folder: "A/B/" is added as the folder "A/B", and its bytes are
    // ignored. The path must not be empty, since back() reads its last character.
    const bool added = item.sPath.back() == '/'
                           ? writer.AddDir(item.sPath.substr(0, item.sPath.size() - 1), &error)
                           : writer.AddItem(item.sPath, Bytes(item.sBytes), &error);
    EXPECT_TRUE(added) << error;
  }
  std::vector<uint8_t> out;
  EXPECT_TRUE(writer.Write(&out, &error, layout)) << error;
  return out;
}

const RezWriter::LayoutEntry& Entry(const std::vector<RezWriter::LayoutEntry>& layout,
                                    const std::string& path) {
  for (const auto& entry : layout) {
    if (entry.sPath == path) {
      return entry;
    }
  }
  // ADD_FAILURE does not end the test, so a reference still has to be returned; the first entry
  // serves, which needs a layout that is not empty.
  ADD_FAILURE() << "no layout entry " << path;
  return layout.front();
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zanrez-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, hence the writable copy of the pattern.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder";
  }
  m_sPath = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports a failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(m_sPath, ignored);
}

std::string TempFolder::Write(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path path = std::filesystem::path(m_sPath) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::string TempFolder::Write(const std::string& relative,
                              const std::vector<uint8_t>& bytes) const {
  return Write(relative,
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TempFolder::MakeDir(const std::string& relative) const {
  const std::filesystem::path path = std::filesystem::path(m_sPath) / relative;
  std::filesystem::create_directories(path);
  return path.string();
}

}  // namespace rezfix
