/*
 * Finds and loads developer copies of a ship type's blocker layouts from disk, appending them to
 * those the type already has.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/file/ZanPathCase.h"
#include "gameplay/ship/Ship.h"

std::string CShip::DevBlockerLayoutFolder() const {
  return g_sDevDataPath.empty()
             ? std::string()
             : ZanResolvePathNoCase(g_sDevDataPath, "win/org/rez/ships/" + m_sName + "/BlockerLayouts");
}

std::string CShip::DevBlockerLayoutPath(int32_t number) const {
  char file[40];
  // Pads to at least two digits, so 7 gives "BlockerLayout07.qbd".
  std::snprintf(file, sizeof(file), "BlockerLayout%02i.qbd", number);
  return g_sDevDataPath.empty() ? std::string() : ZanResolvePathNoCase(DevBlockerLayoutFolder(), file);
}

bool CShip::LoadDevBlockerLayout(int32_t number) {
  // Only the next free number is taken, which keeps each layout's index equal to its number.
  if (g_sDevDataPath.empty() || number != static_cast<int32_t>(m_BlockerLayouts.size())) {
    return false;
  }
  auto layout = std::make_unique<CShipBlockerLayout>();
  if (!layout->m_Cells.LoadFromFile(DevBlockerLayoutPath(number).c_str())) {
    return false;
  }
  layout->m_bLoaded = true;
  layout->m_nNumber = number;
  m_BlockerLayouts.push_back(std::move(layout));
  return true;
}
