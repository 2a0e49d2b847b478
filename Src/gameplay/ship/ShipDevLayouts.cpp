#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/string/ZanAsciiCase.h"
#include "gameplay/ship/Ship.h"

namespace {

namespace fs = std::filesystem;

// The entry of that name in a folder, the name compared without case: the developer copies were
// made on a system that ignores case.
bool FindNoCase(const fs::path& folder, const std::string& name, fs::path* found) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (ZanAsciiEqualNoCase(it->path().filename().string(), name)) {
      *found = it->path();
      return true;
    }
  }
  return false;
}

}  // namespace

bool CShip::LoadDevBlockerLayout(int32_t number) {
  if (g_sDevDataPath.empty() || number != static_cast<int32_t>(m_BlockerLayouts.size())) {
    return false;
  }
  char file[40];
  std::snprintf(file, sizeof(file), "BlockerLayout%02i.qbd", number);
  fs::path path = g_sDevDataPath;
  for (const std::string& part : {std::string("win"), std::string("org"), std::string("rez"),
                                  std::string("ships"), m_sName, std::string("BlockerLayouts"),
                                  std::string(file)}) {
    if (!FindNoCase(path, part, &path)) {
      return false;
    }
  }
  auto layout = std::make_unique<CShipBlockerLayout>();
  if (!layout->m_Cells.LoadFromFile(path.string().c_str())) {
    return false;
  }
  layout->m_bLoaded = true;
  layout->m_nNumber = number;
  m_BlockerLayouts.push_back(std::move(layout));
  return true;
}
