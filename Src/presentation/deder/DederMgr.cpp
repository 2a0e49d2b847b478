/*
 * Loads a named set of deder from resources, runs it frame by frame, and writes it to a save or
 * rebuilds it from one. LoadDestination and LoadLogoDeder both clear everything and go through
 * LoadSet, which reads the paths and then the deder records through the one shared m_Info. Update
 * advances m_nElapsed and then the deder, and closed doors stop both. Load takes the deder from
 * the save instead and reads only the paths from resources.
 */
#include "presentation/deder/DederMgr.h"

#include <cstdio>
#include <cstring>

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "presentation/deder/DederAniStar.h"
#include "presentation/deder/DederOrbiter.h"
#include "presentation/deder/DederProjectile.h"
#include "presentation/deder/DederShellLink.h"
#include "presentation/sphere/DederSphere.h"

CDederMgr g_DederMgr;

namespace {

constexpr const char* kPathsFormat = "DEDER_%s_PATHS";
constexpr const char* kDederFormat = "DEDER_%s_DEDER";
constexpr const char* kLogoSet = "ZANDREX";
constexpr const char* kDestinations[CDederMgr::kDestinationCount] = {
    "MOON", "MARS", "JUPITER", "SATURN", "NEPTUNE", "PLUTO", "BLACKHOLE"};

// The condition also fills in the type code, so it has to succeed before the lookup can use it.
CZanRezItem* FindZnfItem(const char* path) {
  uint32_t code = 0;
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (!g_RezMgr.IsOpen() || root == nullptr || !ZanRezPackType("ZNF", 3, &code)) {
    return nullptr;
  }
  return root->FindItemByPathAndType(path, code);
}

// Goes by the sprite id in the kel's list, not by m_Candies. GetNext takes no argument, so the
// list keeps the position itself and a visit must not start a walk of its own.
template <class Visit>
void ForEachDederSprite(Visit visit) {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (dynamics == nullptr) {
    return;
  }
  for (CDynamic* dynamic = dynamics->GetFirst(); dynamic != nullptr;
       dynamic = dynamics->GetNext()) {
    if (dynamic->m_nId == CDynamicMgr::kRenderSpriteId) {
      visit(dynamic);
    }
  }
}

}  // namespace

CDederMgr::CDederMgr() = default;

// At exit the root has deleted the sprites already, and the log may be gone: the deder only
// forget what they held.
CDederMgr::~CDederMgr() {
  for (const auto& deder : m_Candies) {
    deder->Detach();
  }
}

// Destination 1 is entry 0 of the table and 7 is entry 6; 0, the cleared value, gives null.
const char* CDederMgr::DestinationName(int32_t destination) {
  return destination >= 1 && destination <= kDestinationCount ? kDestinations[destination - 1]
                                                               : nullptr;
}

// The caller owns the result; both callers here put it straight into a unique_ptr.
CDederBase* CDederMgr::CreateDeder(const char* typeName) {
  const std::string_view name = typeName != nullptr ? typeName : "";
  if (ZanAsciiEqualNoCase(name, "AniStar")) {
    return new CDederAniStar(this);
  }
  if (ZanAsciiEqualNoCase(name, "Projectile")) {
    return new CDederProjectile(this);
  }
  if (ZanAsciiEqualNoCase(name, "Orbiter")) {
    return new CDederOrbiter(this);
  }
  if (ZanAsciiEqualNoCase(name, "Sphere")) {
    return new CDederSphere(this);
  }
  return nullptr;
}

// The shell link is kept, so it need not be set again for each new set.
void CDederMgr::Clear() {
  m_Candies.clear();
  m_Paths.clear();
  m_Info.Clear();
  m_Info.InitDefaults();
  m_bLoaded = false;
  m_nDestination = 0;
  m_nElapsed = 0;
  m_nIdCounter = kFirstIdCounter;
}

void CDederMgr::LoadDestination(int32_t type) {
  Clear();
  // Set after Clear, which would put it back to 0.
  m_nDestination = type;
  LoadSet(DestinationName(type));
}

void CDederMgr::LoadLogoDeder() {
  Clear();
  LoadSet(kLogoSet);
}

void CDederMgr::LoadSet(const char* setName) {
  // The paths come first: they must be copied out before the deder resource replaces m_Info, and
  // PickPath must have them while the deder are created.
  LoadPaths(setName);
  if (setName != nullptr && LoadInfo(kDederFormat, setName)) {
    CreateCandies();
  }
  // Set even when nothing was found, so an empty set still counts as loaded. Until then FindDeder
  // answers null.
  m_bLoaded = true;
}

bool CDederMgr::LoadInfo(const char* format, const char* setName) {
  m_Info.Clear();
  m_Info.InitDefaults();
  char path[96];
  std::snprintf(path, sizeof path, format, setName);
  CZanRezItem* item = FindZnfItem(path);
  const uint8_t* bytes = item != nullptr ? item->Load() : nullptr;
  // The parser takes a signed 32-bit size, so a larger item is refused before the cast.
  if (bytes == nullptr || item->GetSize() > static_cast<uint32_t>(INT32_MAX)) {
    g_Log.Printf("CDederMgr: no readable %s\n", path);
    return false;
  }
  const bool parsed = m_Info.LoadFromMemory(nullptr, static_cast<int32_t>(item->GetSize()),
                                            reinterpret_cast<const char*>(bytes));
  item->FreeData();
  if (!parsed) {
    g_Log.Printf("CDederMgr: %s does not parse, refused\n", path);
    // Drops whatever a failed parse left behind, so no half-read types remain.
    m_Info.Clear();
    m_Info.InitDefaults();
  }
  return parsed;
}

void CDederMgr::LoadPaths(const char* setName) {
  m_Paths.clear();
  if (setName == nullptr || !LoadInfo(kPathsFormat, setName)) {
    return;
  }
  for (const auto& type : m_Info.GetTypes()) {
    for (const ZanInfoRecord* record : type->GetRecords()) {
      // The path copies the name and numbers it needs, so it outlives the records in m_Info.
      m_Paths.emplace_back(type->GetName(), *record);
    }
  }
}

void CDederMgr::CreateCandies() {
  m_Candies.clear();
  for (const auto& type : m_Info.GetTypes()) {
    for (const ZanInfoRecord* record : type->GetRecords()) {
      std::unique_ptr<CDederBase> deder(CreateDeder(type->GetName()));
      if (deder == nullptr) {
        continue;
      }
      // One whose sprite could not be made keeps its id and its place, and shows nothing.
      deder->Load(type->GetName(), *record);
      if (deder->IsValid()) {
        m_Candies.push_back(std::move(deder));
      }
    }
  }
}

// Paths that share a name are alternatives: with three of them, a draw of 7 picks index 1. The
// pointer leads into m_Paths and holds only until the next Clear or LoadPaths.
const CDederPath* CDederMgr::PickPath(const char* name) const {
  if (name == nullptr) {
    return nullptr;
  }
  std::vector<const CDederPath*> named;
  for (const CDederPath& path : m_Paths) {
    if (ZanAsciiEqualNoCase(path.GetName(), name)) {
      named.push_back(&path);
    }
  }
  if (named.empty()) {
    return nullptr;
  }
  return named[static_cast<size_t>(ZanRand()) % named.size()];
}

CDederBase* CDederMgr::FindDeder(int32_t id) const {
  if (!m_bLoaded || id == 0) {
    return nullptr;
  }
  for (const auto& deder : m_Candies) {
    if (deder->GetId() == id) {
      return deder.get();
    }
  }
  return nullptr;
}

// Without a shell link the doors count as open and the eye deder as switched on.
bool CDederMgr::DoorsClosed() const { return m_pShell != nullptr && m_pShell->DoorsClosed(); }

bool CDederMgr::EyeDederOn() const { return m_pShell == nullptr || m_pShell->EyeDederOn(); }

void CDederMgr::HideAll() const {
  ForEachDederSprite([](CDynamic* sprite) { sprite->m_dwVisualFlags |= CVisual::kHidden; });
}

// Behind closed doors neither the clock nor the deder advance, so they go on later from where they
// stopped. When the deder are merely switched off they keep running unseen.
void CDederMgr::Update() {
  if (DoorsClosed()) {
    HideAll();
    return;
  }
  // Added as unsigned so that a very long run wraps round instead of overflowing a signed value.
  m_nElapsed = static_cast<int32_t>(static_cast<uint32_t>(m_nElapsed) + g_dwFrameTime);
  for (const auto& deder : m_Candies) {
    deder->Update();
  }
  if (!EyeDederOn()) {
    // Hiding comes after the updates, which may put visibility on the sprites again.
    HideAll();
  }
}

// Runs a whole Update, so the clock also moves on by a frame time unless the doors are closed,
// then calls the sprite logics at once.
void CDederMgr::OnScreenChange() {
  Update();
  ForEachDederSprite([](CDynamic* sprite) {
    if (sprite->m_pLogic != nullptr) {
      sprite->m_pLogic->Call(sprite);
    }
  });
}

// Writes five header integers, then for each deder its type name in 64 bytes and its own block.
// The name goes first because Load must create the right kind before that kind can read its block.
// Any change of order here needs the same change in Load.
uint8_t* CDederMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bLoaded ? 1 : 0);
  out.Int(m_nIdCounter);
  out.Int(m_nDestination);
  out.Int(m_nElapsed);
  out.Int(static_cast<int32_t>(m_Candies.size()));
  for (const auto& deder : m_Candies) {
    char typeName[CDederBase::kTypeNameSize];
    DederCopyName(typeName, sizeof typeName, deder->GetTypeName());
    out.Bytes(typeName, sizeof typeName);
    out.Run([&deder](uint8_t* at, uint8_t* stop) { return deder->Save(at, stop); });
  }
  return out.End();
}

const uint8_t* CDederMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  Clear();
  SaveReader in(ptr, end);
  const bool loaded = in.Flag();
  const int32_t idCounter = in.Int();
  const int32_t destination = in.Int();
  const int32_t elapsed = in.Int();
  const int32_t count = in.Int();
  // Checks the count against the bytes left before anything is created. Each deder needs at least
  // 64 + 348 = 412 bytes, so a count of 3 needs 1236; kinds that save more are bounded by their
  // own Restore.
  if (count < 0 || !in.Holds(count, CDederBase::kTypeNameSize + CDederBase::kBlockSize)) {
    in.Fail();
  }
  // The header values are in place before any deder is restored, so a Restore that asks the
  // manager sees the saved clock and id counter.
  m_bLoaded = loaded;
  m_nIdCounter = idCounter;
  m_nDestination = destination;
  m_nElapsed = elapsed;
  for (int32_t i = 0; i < count && in.Ok(); ++i) {
    char typeName[CDederBase::kTypeNameSize];
    in.Bytes(typeName, sizeof typeName);
    // The saved bytes may lack a terminator, and CreateDeder reads the name as a C string.
    typeName[sizeof typeName - 1] = 0;
    std::unique_ptr<CDederBase> deder(in.Ok() ? CreateDeder(typeName) : nullptr);
    if (deder == nullptr) {
      in.Fail();
      break;
    }
    // The raw pointer stays good after the move, since only ownership passes to the vector.
    CDederBase* restored = deder.get();
    m_Candies.push_back(std::move(deder));
    in.Run([restored](const uint8_t* at, const uint8_t* stop) {
      return restored->Restore(at, stop);
    });
  }
  if (!in.Ok()) {
    g_Log.Printf("CDederMgr::Load: the eye deder section is damaged\n");
    Clear();
    return nullptr;
  }
  // Paths are not part of the save. With destination 0, as for the logo set, the name is null and
  // the path list stays empty.
  LoadPaths(DestinationName(m_nDestination));
  return in.End();
}
