#include "PlayStateWorld.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/game/ZanGameMgr.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/save/PlaySaveBlock.h"
#include "gameplay/save/SaveSections.h"
#include "platform/gfx/GfxNullBackend.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/talker/Talker.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/cheat/CheatMgr.h"
#include "shell/doors/DoorMgr.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/state/StateMgr.h"
#include "CueSounds.h"
#include "PlaySaveGame.h"
#include "GameplayLinkDoubles.h"
#include "SaveSectionDoubles.h"
#include "ShellSim.h"
#include "ShipArchive.h"
#include "GameplayFuzzWorld.h"

namespace {

constexpr int32_t kCmdPlay = 40129;
constexpr int32_t kCmdStartLevel = 40286;
constexpr int32_t kPlayStateId = 4;
constexpr int kSettleFrames = 2000;

CZanGameState* MakePlayState(int32_t id) {
  return id == kPlayStateId ? new CPlayState() : nullptr;
}

// One of the sections an input's load holds. Held, it stands for the bytes its manager saved
// with the snapshot: it saves them again, and where a block holds exactly them it reads past
// them and leaves the manager as the last whole load left it (any other bytes it reads as the
// manager would). Not held, it is the manager's own section.
class HeldSection : public CSaveSectionLink {
public:
  // In place of the section's own link, not held; false when the section has no owner.
  bool Wrap(SaveSection section) {
    m_Section = section;
    m_pReal = g_SaveSectionLinks[static_cast<size_t>(section)];
    if (m_pReal == nullptr) {
      return false;
    }
    BindSaveSection(section, this);
    return true;
  }
  void Unwrap() {
    if (m_pReal != nullptr) {
      BindSaveSection(m_Section, m_pReal);
    }
  }
  // The manager's section as it saves it now is what it stands for; false when it does not save.
  bool Record() {
    m_Bytes.resize(PlaySaveBlock::kStreamLimit);
    const uint8_t* end = m_pReal->Save(m_Bytes.data(), m_Bytes.data() + m_Bytes.size());
    m_Bytes.resize(end != nullptr ? static_cast<size_t>(end - m_Bytes.data()) : 0);
    return end != nullptr;
  }
  void SetHeld(bool held) { m_bHeld = held; }

  uint8_t* Save(uint8_t* ptr, uint8_t* end) override {
    if (!m_bHeld) {
      return m_pReal->Save(ptr, end);
    }
    if (!Fits(ptr, end)) {
      return nullptr;
    }
    std::copy(m_Bytes.begin(), m_Bytes.end(), ptr);
    return ptr + m_Bytes.size();
  }
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) override {
    if (m_bHeld && Fits(ptr, end) && std::equal(m_Bytes.begin(), m_Bytes.end(), ptr)) {
      return ptr + m_Bytes.size();
    }
    return m_pReal->Load(ptr, end);
  }
  void AfterLoad() override { m_pReal->AfterLoad(); }

private:
  bool Fits(const uint8_t* ptr, const uint8_t* end) const {
    return ptr != nullptr && end >= ptr && static_cast<size_t>(end - ptr) >= m_Bytes.size();
  }

  SaveSection m_Section{};
  CSaveSectionLink* m_pReal = nullptr;
  std::vector<uint8_t> m_Bytes;
  bool m_bHeld = false;
};

constexpr SaveSection kHeldSections[] = {SaveSection::PieceMgr, SaveSection::PieceBeltMgr,
                                         SaveSection::ShipMgr, SaveSection::DoorMgr,
                                         SaveSection::DederMgr};

struct World {
  ShellSim* pSim = nullptr;
  PlayStateSectionStandIns standIns;
  std::array<HeldSection, std::size(kHeldSections)> held;
  std::vector<uint8_t> snapshot;
  size_t actionOffset = 0;
  size_t fieldsOffset = 0;
  // The game is the snapshot as loaded, no frame run since: restored, or put back by the block
  // after a refused input.
  bool atSnapshot = false;
};

World& TheWorld() {
  // Never destroyed: the shell outlives every input and the program's own globals.
  static World* s_pWorld = new World;
  return *s_pWorld;
}

// At exit, before the program's own globals go (those the shell's start made included): the
// shell holds images of their managers.
void CloseShell() {
  World& world = TheWorld();
  for (HeldSection& section : world.held) {
    section.Unwrap();
  }
  delete world.pSim;
  world.pSim = nullptr;
  BindSaveSection(SaveSection::LayoutMgr, nullptr);
  BindSaveSection(SaveSection::MonitorMgr, nullptr);
}

// The queue's section follows the first of its two tags, a name padded with zeros.
size_t FindActionSection(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> tag(PlaySaveBlock::kTagSize, 0);
  const char* name = SaveSectionName(static_cast<size_t>(SaveSection::ActionMgr));
  std::memcpy(tag.data(), name, std::strlen(name));
  const auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
  return at == bytes.end() ? 0 : static_cast<size_t>(at - bytes.begin()) + tag.size();
}

void Hold(World& world, bool held) {
  for (HeldSection& section : world.held) {
    section.SetHeld(held);
  }
}

bool TakeSnapshot(World& world) {
  const uint8_t* end = g_pPlayState->Save();
  if (end == nullptr) {
    return false;
  }
  const uint8_t* begin = g_SaveBuffer.data();
  world.snapshot.assign(begin, end);
  for (HeldSection& section : world.held) {
    if (!section.Record()) {
      return false;
    }
  }
  world.actionOffset = FindActionSection(world.snapshot);
  world.fieldsOffset = world.snapshot.size() - PlaySaveBlock::kPlayFieldsSize;
  return world.actionOffset != 0 &&
         world.actionOffset + CActionMgr::kSavedSize <= world.fieldsOffset;
}

// The sprites of the game the load replaced go with it, and those of a refused load's part
// (see DeleteReplacedSprites). The sections are held for the load alone when asked (the game's
// own saves and loads while it plays read every section), and then it replaces no piece or ship.
bool LoadSaveBuffer(World& world, bool holdSections) {
  Hold(world, holdSections);
  const bool taken = g_pPlayState->Load() != nullptr;
  Hold(world, false);
  DeleteReplacedSprites(!holdSections);
  if (!taken) {
    return false;
  }
  g_pPlayState->ResumeLoadedSubState(g_pPlayState->Fields().subState);
  return true;
}

// The whole snapshot, every section read.
bool LoadWholeSnapshot(World& world) {
  std::copy(world.snapshot.begin(), world.snapshot.end(), g_SaveBuffer.begin());
  return LoadSaveBuffer(world, false);
}

// A game the last input took to another mode or screen is left for a new one.
bool LoadSnapshot(World& world) {
  if (g_pPlayState != nullptr && g_PlayMode == kPlayModeDelivery && LoadWholeSnapshot(world)) {
    return true;
  }
  if (g_pPlayState != nullptr) {
    g_StateMgr.ChangeState(ShellSim::kUnderneathState, 0, 0, 1);
  }
  // The snapshot replaces the new game whole, so the game gets there in the longest frames.
  return StartPlayStateGame(*world.pSim, CZanGameMgr::kMaxFrameDelta) && LoadWholeSnapshot(world);
}

}  // namespace

bool OpenPlayStateWorld() {
  static const bool s_bOpen = [] {
    World& world = TheWorld();
    world.pSim = StartPlayStateShell(ShipTypeItems(FuzzShipType()), world.standIns).release();
    bool wrapped = world.pSim != nullptr;
    for (size_t i = 0; i < world.held.size() && wrapped; ++i) {
      wrapped = world.held[i].Wrap(kHeldSections[i]);
    }
    const bool open =
        wrapped && StartPlayStateGame(*world.pSim, ShellSim::kFrameMs) && TakeSnapshot(world);
    std::atexit(&CloseShell);
    return open;
  }();
  return s_bOpen;
}

std::vector<uint8_t> PlayStateWorldInput() {
  const World& world = TheWorld();
  std::vector<uint8_t> input(world.snapshot.begin() + static_cast<ptrdiff_t>(world.fieldsOffset),
                             world.snapshot.end());
  const auto queue = world.snapshot.begin() + static_cast<ptrdiff_t>(world.actionOffset);
  auto used = queue + static_cast<ptrdiff_t>(CActionMgr::kSavedSize);
  while (used != queue && *(used - 1) == 0) {
    --used;
  }
  input.insert(input.end(), queue, used);
  return input;
}

bool LoadPlayStateWorldInput(const uint8_t* data, size_t size) {
  World& world = TheWorld();
  uint8_t* block = g_SaveBuffer.data();
  std::copy(world.snapshot.begin(), world.snapshot.end(), block);
  const size_t fields = std::min(size, PlaySaveBlock::kPlayFieldsSize);
  std::copy(data, data + fields, block + world.fieldsOffset);
  const size_t queue = std::min(size - fields, CActionMgr::kSavedSize);
  uint8_t* section = block + world.actionOffset;
  std::memset(section, 0, CActionMgr::kSavedSize);
  std::copy(data + fields, data + fields + queue, section);
  const bool taken = LoadSaveBuffer(world, true);
  world.atSnapshot = world.atSnapshot && !taken;
  return taken;
}

bool RestorePlayStateWorld() {
  World& world = TheWorld();
  if (world.atSnapshot) {
    return true;
  }
  g_bPauseScreen = false;
  world.atSnapshot = LoadSnapshot(world);
  return world.atSnapshot;
}

void RunPlayStateWorldFrame(uint32_t ms) { TheWorld().pSim->RunFrame(ms); }

void ForgetPlayStateWorldRecords() {
  GfxNullRecords().clear();
  RecordingLinks& links = TheWorld().pSim->Links();
  for (std::vector<std::string>* calls : {&links.layoutCalls, &links.actionCalls}) {
    calls->clear();
  }
  links.dederDestinations.clear();
  TheWorld().pSim->Cues().Clear();
  links.fadeInDurations.clear();
  links.moveDurations.clear();
}

std::unique_ptr<ShellSim> StartPlayStateShell(const std::vector<rezfix::Item>& ships,
                                              PlayStateSectionStandIns& standIns) {
  ShellSim::Options options;
  options.items = ships;
  options.makeState = &MakePlayState;
  options.bHearCues = false;
  auto sim = std::make_unique<ShellSim>(options);
  if (!sim->Start()) {
    return nullptr;
  }
  BindSaveSection(SaveSection::CheatMgr, ManagerSection<g_CheatMgr>());
  BindSaveSection(SaveSection::DoorMgr, ManagerSection<g_DoorMgr>());
  BindSaveSection(SaveSection::AmbientMgr, ManagerSection<g_AmbientMgr>());
  // No layout file here, so the layout's section is a stand-in.
  BindSaveSection(SaveSection::LayoutMgr, &standIns.layout);
  // The presentation as the game binds it (monitors, tips, tablet pages, eye deder, talker).
  // Without a layout the monitors have no casing, and a casing-less monitor's section does not
  // read back: they get a stand-in as the layout does.
  BindPresentationLinks();
  BindSaveSection(SaveSection::MonitorMgr, &standIns.monitors);
  MarkSavedGameReads();
  return sim;
}

// The screen transition waits for its time while it draws, so the clock steps meanwhile.
bool StartPlayStateGame(ShellSim& sim, uint32_t frameMs) {
  g_PlayMode = kPlayModeDelivery;
  g_StartLevel = 2;
  g_CurrentLevel = 2;
  sim.SetClockStepping(true);
  sim.Send(kCmdPlay);
  sim.SetClockStepping(false);
  if (g_pPlayState == nullptr) {
    return false;
  }
  sim.Send(kCmdStartLevel);
  for (int i = 0; i < kSettleFrames && g_pPlayState != nullptr; ++i) {
    if (g_pPlayState->Fields().subState == kPlaySubStatePlay && g_ShipMgr.IsActiveShipReady()) {
      return true;
    }
    sim.RunFrame(frameMs);
  }
  return false;
}
