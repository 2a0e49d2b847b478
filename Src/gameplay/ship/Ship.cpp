/*
 * Loads one ship type from the resource archive and hands out its looks and blocker layouts. Load
 * stores the name first, because the resource paths and image set names are built from it, then
 * reads the info file that the offsets and looks come from. The choosers and the next and previous
 * steps return pointers to objects the ship owns, which the next Clear or Load destroys. Choosing
 * only reads the use stamps; stamping what was handed out is left to the caller.
 */
#include "gameplay/ship/Ship.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"

std::string g_sDevDataPath;

namespace {

// Null when the archive is closed, has no root, or the type text cannot be packed into a code, as
// well as when the item is not there.
CZanRezItem* FindItem(const char* path, const char* type) {
  uint32_t code = 0;
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (!g_RezMgr.IsOpen() || root == nullptr ||
      !ZanRezPackType(type, std::strlen(type), &code)) {
    return nullptr;
  }
  return root->FindItemByPathAndType(path, code);
}

// Cuts the text at 159 characters. A format that uses only the name ignores the number.
std::string Format(const char* format, const char* name, int32_t number = 0) {
  char text[160];
  std::snprintf(text, sizeof(text), format, name, number);
  return text;
}

}  // namespace

// A missing value counts as 0, and one out of range is pulled to the nearer limit, so a bad info
// file cannot push a picture further than kMaxPictureOffset either way.
int32_t CShip::Offset(const char* type, const char* param) const {
  return std::clamp(m_Info.GetRecordInt(type, nullptr, nullptr, param, 0), -kMaxPictureOffset,
                    kMaxPictureOffset);
}

CZanRezItem* FindShipImageItem(const char* path) {
  for (const char* type : {"PNG", "JPG", "JP2", "ZNM"}) {
    if (CZanRezItem* item = FindItem(path, type)) {
      return item;
    }
  }
  return nullptr;
}

// Also the first step of Load, so nothing of the former type is left when a later step fails.
void CShip::Clear() {
  // The image manager holds the sets under names built from m_sName, so they have to go before the
  // name is cleared. The empty-name test keeps a ship that was never loaded from asking for
  // "SHIPS_".
  if (g_ZanKel.m_pImageMgr != nullptr && !m_sName.empty()) {
    g_ZanKel.m_pImageMgr->RemoveSetByName(Format("SHIPS_%s", m_sName.c_str()).c_str());
    g_ZanKel.m_pImageMgr->RemoveSetByName(Format("SHIPS_%s_THRUST", m_sName.c_str()).c_str());
  }
  m_sName.clear();
  m_bLoaded = false;
  m_nTechCount = 0;
  m_nDecalCount = 0;
  m_Info.Clear();
  m_CargoLayout.Clear();
  m_BlockerLayouts.clear();
  m_Looks.clear();
  m_nThrustOffsetX = 0;
  m_nThrustOffsetY = 0;
  m_nOffsetCenterX = 0;
  m_nOffsetCenterY = 0;
}

// The steps run in order and the first failure ends the load, leaving what was read so far in
// place until the next Clear. Missing looks are no failure; a missing info file, tech image, decal
// image, cargo layout or blocker layout is.
bool CShip::Load(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    return false;
  }
  Clear();
  // Names longer than kMaxName are cut to 63 characters, and every path is then built from the cut
  // name.
  m_sName.assign(name, strnlen(name, kMaxName));
  if (g_ZanKel.m_pImageMgr == nullptr || !LoadInfo()) {
    return false;
  }
  m_nTechCount = CountNumbered("TECHS", "TECH");
  m_nDecalCount = CountNumbered("DECALS", "DECAL");
  if (m_nTechCount == 0 || m_nDecalCount == 0) {
    return false;
  }
  const int32_t offsetX = Offset("CargoLayout", "OffsetFromShipX");
  const int32_t offsetY = Offset("CargoLayout", "OffsetFromShipY");
  if (!m_CargoLayout.Load(GetName(), offsetX, offsetY) || !LoadBlockerLayouts()) {
    return false;
  }
  LoadLooks();
  m_nThrustOffsetX = Offset("ThrustOffset", "x");
  m_nThrustOffsetY = Offset("ThrustOffset", "y");
  m_nOffsetCenterX = Offset("ScreenDisplay", "OffsetCenterX");
  m_nOffsetCenterY = Offset("ScreenDisplay", "OffsetCenterY");
  // Set before the images are tried: if only they fail, Load returns false while IsLoaded is true
  // and the layouts can still be chosen.
  m_bLoaded = true;
  return LoadImages();
}

bool CShip::LoadInfo() {
  CZanRezItem* item = FindItem(Format("SHIPS_%s_SHIPINFO", GetName()).c_str(), "ZNF");
  const uint8_t* bytes = item != nullptr ? item->Load() : nullptr;
  if (bytes == nullptr) {
    return false;
  }
  // Defaults go in first, so the parse starts from a set-up info object.
  m_Info.InitDefaults();
  const bool parsed = m_Info.LoadFromMemory(nullptr, static_cast<int32_t>(item->GetSize()),
                                            reinterpret_cast<const char*>(bytes));
  // The item's bytes are released whether or not the parse succeeded, but only after it, since the
  // parser reads straight from them.
  item->FreeData();
  return parsed;
}

// Counts from 01 up to the first gap: with TECH01, TECH02 and TECH04 present the result is 2. The
// search ends at kMaxNumbered at the latest.
int32_t CShip::CountNumbered(const char* folder, const char* stem) const {
  int32_t count = 0;
  while (count < kMaxNumbered) {
    char path[160];
    std::snprintf(path, sizeof(path), "SHIPS_%s_%s_%s%02i", GetName(), folder, stem, count + 1);
    if (FindShipImageItem(path) == nullptr) {
      break;
    }
    ++count;
  }
  return count;
}

// Numbers run from 0 without gaps, so a layout's index in the vector equals its m_nNumber. The
// first number that fails to load ends the list, and at least one layout is required.
bool CShip::LoadBlockerLayouts() {
  for (int32_t number = 0;; ++number) {
    auto layout = std::make_unique<CShipBlockerLayout>();
    if (!layout->LoadFromRez(GetName(), number)) {
      break;
    }
    m_BlockerLayouts.push_back(std::move(layout));
  }
  return !m_BlockerLayouts.empty();
}

void CShip::LoadLooks() {
  const ZanInfoType* type = m_Info.FindType("ShipLook");
  if (type == nullptr) {
    return;
  }
  // A record without a colour of three integers is skipped, and so is one that Set refuses. The %i
  // fields also take hexadecimal and octal, so "010" reads as 8.
  for (const auto& record : type->GetRecords()) {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    const char* colour = record->GetString("Color", nullptr);
    const int32_t tech = record->GetInt("Tech", -1);
    const int32_t decal = record->GetInt("Decal", -1);
    if (colour == nullptr || std::sscanf(colour, "%i %i %i", &red, &green, &blue) != 3) {
      continue;
    }
    char fallback[24];
    // Numbered by the looks kept so far, not by record: if the second of three records is skipped,
    // an unnamed third one becomes "Look1".
    std::snprintf(fallback, sizeof(fallback), "Look%i", static_cast<int32_t>(m_Looks.size()));
    const ZanInfoParam* name = record->FindParam("Name");
    auto look = std::make_unique<CShipLook>();
    if (look->Set(tech, name != nullptr ? name->GetValue() : fallback,
                  CShipLook::PackColour(red, green, blue), decal, record->GetInt("LumAdj", 0),
                  record->GetInt("Gamma", 0), record->GetInt("Blend", 0))) {
      m_Looks.push_back(std::move(look));
    }
  }
}

CShipLook* CShip::ChooseLook() {
  if (m_Looks.empty()) {
    return nullptr;
  }
  // The strict comparison below lets the random start survive a tie. With stamps 5, 3, 3, a start
  // at index 2 stays there, while a start at index 0 moves to index 1.
  CShipLook* best = m_Looks[static_cast<size_t>(ZanRand()) % m_Looks.size()].get();
  for (const auto& look : m_Looks) {
    if (look->m_nUseStamp < best->m_nUseStamp) {
      best = look.get();
    }
  }
  return best;
}

// Both ends are inclusive and not checked against the layouts loaded. From level 9 on the range
// runs to the last layout, so 20 layouts give 4 to 19, but 4 layouts give 4 to 3, which is empty.
void CShip::GetBlockerLayoutRange(int32_t level, int32_t* first, int32_t* last) const {
  if (level <= 1) {
    *first = 0;
    *last = 1;
  } else if (level == 2) {
    *first = 2;
    *last = 3;
  } else if (level <= 8) {
    *first = 4;
    *last = 12;
  } else {
    *first = 4;
    *last = static_cast<int32_t>(m_BlockerLayouts.size()) - 1;
  }
}

// Starts from a random layout in the level's range, then moves to any layout in that range with a
// lower use stamp, so a tie keeps the random start.
CShipBlockerLayout* CShip::ChooseBlockerLayout() {
  if (!m_bLoaded || m_BlockerLayouts.empty()) {
    return nullptr;
  }
  int32_t first = 0;
  int32_t last = 0;
  GetBlockerLayoutRange(g_CurrentLevel, &first, &last);
  // Zero when last is one below first, where the remainder would divide by zero. With 4 layouts at
  // level 9 the coin toss picks 3 or 4; 4 lies past the end and falls back to layout 0.
  const int32_t span = last - first + 1;
  // C's remainder: a negative span still picks a number, which then lies past the layouts.
  const int32_t picked =
      span == 0 ? ((ZanRand() & 1) != 0 ? last : first) : first + ZanRand() % span;
  const auto count = static_cast<int32_t>(m_BlockerLayouts.size());
  CShipBlockerLayout* best =
      m_BlockerLayouts[static_cast<size_t>(picked >= 0 && picked < count ? picked : 0)].get();
  // Bounded by the count as well, because the fixed ranges may reach past the layouts loaded: at
  // level 5 with 8 layouts it looks at 4 to 7, not 4 to 12.
  for (int32_t number = std::max(first, 0); number <= last && number < count; ++number) {
    CShipBlockerLayout* layout = m_BlockerLayouts[static_cast<size_t>(number)].get();
    if (layout->m_nUseStamp < best->m_nUseStamp) {
      best = layout;
    }
  }
  return best;
}

// Compares by value, so a copy of a look finds its original.
int32_t CShip::FindLook(const CShipLook& look) const {
  for (size_t i = 0; i < m_Looks.size(); ++i) {
    if (m_Looks[i]->Equals(look)) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// Matches by number, not by cells, and only when both sides are loaded; a cleared layout, whose
// number is 0, therefore does not match layout 0.
int32_t CShip::FindBlockerLayout(const CShipBlockerLayout& layout) const {
  for (size_t i = 0; i < m_BlockerLayouts.size(); ++i) {
    const CShipBlockerLayout& own = *m_BlockerLayouts[i];
    if (own.m_bLoaded && layout.m_bLoaded && own.m_nNumber == layout.m_nNumber) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// Wraps at the end: with 3 looks, index 2 leads to (2 + 1) % 3 = 0. Null when the look is not one
// of this type's.
CShipLook* CShip::GetNextLook(const CShipLook& look) {
  const int32_t at = FindLook(look);
  return at < 0 ? nullptr : m_Looks[static_cast<size_t>(at + 1) % m_Looks.size()].get();
}

// Adding the count keeps the remainder from going negative: with 3 looks, index 0 leads to (0 + 3
// - 1) % 3 = 2. An empty list never reaches the division, as nothing is found in it.
CShipLook* CShip::GetPrevLook(const CShipLook& look) {
  const int32_t at = FindLook(look);
  const auto count = static_cast<int32_t>(m_Looks.size());
  return at < 0 ? nullptr : m_Looks[static_cast<size_t>((at + count - 1) % count)].get();
}

CShipBlockerLayout* CShip::GetNextBlockerLayout(const CShipBlockerLayout& layout) {
  const int32_t at = FindBlockerLayout(layout);
  return at < 0 ? nullptr
                : m_BlockerLayouts[static_cast<size_t>(at + 1) % m_BlockerLayouts.size()].get();
}

CShipBlockerLayout* CShip::GetPrevBlockerLayout(const CShipBlockerLayout& layout) {
  const int32_t at = FindBlockerLayout(layout);
  const auto count = static_cast<int32_t>(m_BlockerLayouts.size());
  return at < 0 ? nullptr : m_BlockerLayouts[static_cast<size_t>((at + count - 1) % count)].get();
}

// Compares the cells alone, whatever the number or loaded flag.
bool CShip::HasBlockerLayout(const BlockerGrid& grid) const {
  for (const auto& layout : m_BlockerLayouts) {
    if (layout->m_Cells.Equals(grid)) {
      return true;
    }
  }
  return false;
}

CImageSet* CShip::GetHullSet() const {
  return g_ZanKel.m_pImageMgr != nullptr
             ? g_ZanKel.m_pImageMgr->FindImageSet(Format("SHIPS_%s", GetName()).c_str())
             : nullptr;
}

CImageSet* CShip::GetThrustSet() const {
  return g_ZanKel.m_pImageMgr != nullptr
             ? g_ZanKel.m_pImageMgr->FindImageSet(Format("SHIPS_%s_THRUST", GetName()).c_str())
             : nullptr;
}

bool CShip::LoadImages() {
  CImageMgr* images = g_ZanKel.m_pImageMgr;
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (images == nullptr || root == nullptr || !g_RezMgr.IsOpen()) {
    return false;
  }
  // Looks the set up afresh on each call, so the same test serves before loading and after it.
  const auto hullReady = [this] {
    CImageSet* hull = GetHullSet();
    return hull != nullptr && hull->GetImage(1) != nullptr && hull->GetImage(2) != nullptr;
  };
  const auto thrustReady = [this] {
    CImageSet* thrust = GetThrustSet();
    return thrust != nullptr && thrust->CountImages() > 2;
  };
  if (!hullReady()) {
    images->LoadSetFromRezDir(root->FindDir(Format("SHIPS\\%s", GetName()).c_str()),
                              Format("SHIPS_%s", GetName()).c_str());
  }
  if (!thrustReady()) {
    images->LoadSetFromRezDir(root->FindDir(Format("SHIPS\\%s\\THRUST", GetName()).c_str()),
                              Format("SHIPS_%s_THRUST", GetName()).c_str());
  }
  // The load calls' own results are not used; asking again for the frames decides.
  return hullReady() && thrustReady();
}

// On failure width and height are left untouched.
bool CShip::GetHullSize(int32_t* width, int32_t* height) {
  CImageSet* hull = GetHullSet();
  CImage* frame = hull != nullptr ? hull->GetImage(1) : nullptr;
  if (frame == nullptr) {
    return false;
  }
  *width = frame->m_nWidth;
  *height = frame->m_nHeight;
  return true;
}
