#include <cstdio>
#include <memory>
#include <string>

#include "foundation/file/ZanPathCase.h"
#include "gameplay/ship/Ship.h"

namespace {

// The type's name comes from the archive; one that is not a single folder name would lead the
// developer's writes out of the type's folder.
bool IsPlainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::string CShip::DevBlockerLayoutFolder() const {
  if (g_sDevDataPath.empty() || !IsPlainFolderName(m_sName)) {
    return {};
  }
  return ZanResolvePathNoCase(g_sDevDataPath, "win/org/rez/ships/" + m_sName + "/BlockerLayouts");
}

std::string CShip::DevBlockerLayoutPath(int32_t number) const {
  const std::string folder = DevBlockerLayoutFolder();
  if (folder.empty()) {
    return {};
  }
  char file[40];
  std::snprintf(file, sizeof(file), "BlockerLayout%02i.qbd", number);
  return ZanResolvePathNoCase(folder, file);
}

bool CShip::LoadDevBlockerLayout(int32_t number) {
  const std::string path = DevBlockerLayoutPath(number);
  if (path.empty() || number != static_cast<int32_t>(m_BlockerLayouts.size())) {
    return false;
  }
  auto layout = std::make_unique<CShipBlockerLayout>();
  if (!layout->m_Cells.LoadFromFile(path.c_str())) {
    return false;
  }
  layout->m_bLoaded = true;
  layout->m_nNumber = number;
  m_BlockerLayouts.push_back(std::move(layout));
  return true;
}
