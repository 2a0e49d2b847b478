#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One named section of the play save stream: the manager that owns it writes and reads its own
// bytes, bounded by end; null when the bytes do not fit or do not make a section.
class CSaveSectionLink {
public:
  virtual ~CSaveSectionLink() = default;
  virtual uint8_t* Save(uint8_t* ptr, uint8_t* end) = 0;
  virtual const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) = 0;
  // Once every section and the play fields are in: what a section checks against the others.
  virtual void AfterLoad() {}
};

// The sections in the order the stream keeps them.
enum class SaveSection : size_t {
  LevelMgr,
  CheatMgr,
  GameStats,
  LevelStats,
  Player,
  Person,
  TipMgr,
  ActionMgr,
  AmbientMgr,
  PieceMgr,
  PieceBeltMgr,
  PieceGrabber,
  PieceColors,
  ShipMgr,
  LayoutMgr,
  FeatureMgr,
  DestinationMgr,
  PowerupMgr,
  DoorMgr,
  DederMgr,
  TabletPageMgr,
  SpecialMgr,
  MonitorMgr,
  GoalMgr,
};
inline constexpr size_t kSaveSectionCount = 24;

// "g_LevelMgr" ... "g_GoalMgr": the name each section's tags hold.
const char* SaveSectionName(size_t index);

// Each section's owner; null where none is bound, which fails every save and load with a line
// naming the section. The gameplay managers are bound from program start, the others by their
// owners when they start up (tests bind doubles).
using SaveSectionLinks = std::array<CSaveSectionLink*, kSaveSectionCount>;
extern SaveSectionLinks g_SaveSectionLinks;
void BindSaveSection(SaveSection section, CSaveSectionLink* link);

// A manager whose Save(ptr, end) and Load(ptr, end) are its section, and whose AfterLoad, when it
// has one, runs once the whole game is loaded.
template <auto& Manager>
class CManagerSection : public CSaveSectionLink {
public:
  uint8_t* Save(uint8_t* ptr, uint8_t* end) override { return Manager.Save(ptr, end); }
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) override {
    return Manager.Load(ptr, end);
  }
  void AfterLoad() override {
    if constexpr (requires { Manager.AfterLoad(); }) {
      Manager.AfterLoad();
    }
  }
};

template <auto& Manager>
CSaveSectionLink* ManagerSection() {
  static CManagerSection<Manager> s_Section;
  return &s_Section;
}
