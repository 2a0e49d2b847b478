#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rezwriter/RezWriter.h"

// Fixture archives, folders and log captures for the archive tests.
namespace rezfix {

struct Item {
  std::string sPath;
  std::string sBytes;
};

std::vector<uint8_t> Bytes(std::string_view text);
std::string Text(const uint8_t* bytes, size_t size);

// An archive written by the project's writer from the items; a failure fails the test.
std::vector<uint8_t> Archive(const std::vector<Item>& items,
                             std::vector<RezWriter::LayoutEntry>* layout = nullptr,
                             const std::string& title = "");
// The layout entry of that archive path; a missing one fails the test.
const RezWriter::LayoutEntry& Entry(const std::vector<RezWriter::LayoutEntry>& layout,
                                    const std::string& path);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& Path() const { return m_sPath; }
  // Writes a file at a path relative to the folder ('/' separated), making its folders.
  std::string Write(const std::string& relative, std::string_view bytes) const;
  std::string Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  std::string MakeDir(const std::string& relative) const;

private:
  std::string m_sPath;
};

}  // namespace rezfix
