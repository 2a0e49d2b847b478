/*
 * Steps the gameplay managers frame by frame on a fake clock, with scripted input in place of a
 * player. The constructor resets the platform layers, starts the engine, registers the logics,
 * opens the archive and then sets up pieces, images and ships. StartLevel prepares a level,
 * DockShip flies a ship in and Run hands each frame its inputs. A frame applies input, drains
 * commands, moves time, updates managers and sprites, then swaps a full ship. Most state lives in
 * the game's globals, which Report reads and Save and Load carry as length-prefixed sections.
 */
#include "PlaySim.h"

#include <chrono>
#include <cstdio>

#include "KelFrame.h"
#include "LevelState.h"
#include "ShipArchive.h"
#include "app/gui/ZanGui.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "app/touch/ZanTouchEvent.h"
#include "app/touch/ZanTouchMgrBase.h"
#include "app/touch/ZanStroke.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanRandom.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/grabber/ZanTouchGameHelper.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/logic/PieceLogics.h"
#include "gameplay/logic/ShipLogics.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/layout/LayoutMgr.h"

namespace {

constexpr uint32_t kFrameMs = 16;
// At 16 ms a frame this gives a ship 9.6 seconds of game time to become ready before DockShip
// gives up.
constexpr int32_t kMaxDockFrames = 600;

// A touch manager whose contacts the script makes, already in game coordinates.
class SimTouchMgr : public CZanTouchMgrBase {
public:
  bool IsTouchAvailable() override { return true; }
  int GetMaxTouches() override { return 10; }

  void Touch(uint32_t type, uint32_t id, int32_t x, int32_t y) {
    const uint32_t now = timeGetTime();
    // Only a touch down makes a stroke; a move or an up must name one that exists, and is ignored
    // otherwise.
    CZanStroke* stroke = type == CZanTouchEvent::kTypeDown ? CreateStroke(id, x, y, false, now)
                                                            : FindStroke(id);
    if (stroke == nullptr) {
      return;
    }
    // A new stroke was already given its position when it was created, so only later events add a
    // point.
    if (type != CZanTouchEvent::kTypeDown) {
      stroke->AddPoint(x, y, now, 0);
    }
    auto* event = new CZanTouchEvent(type, id, false, x, y, now);
    event->SetHeapOwned(true);
    SendEvent(event, stroke);
    event->Release();
    // The stroke goes last because the event has just been sent with a pointer to it.
    if (type == CZanTouchEvent::kTypeUp) {
      RemoveStroke(stroke);
    }
  }
};

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Both ends count: frames 1 to 3 make three images, and 0 to 0 makes one.
void AddSet(const char* name, int32_t first, int32_t last, int32_t width, int32_t height) {
  for (int32_t frame = first; frame <= last; ++frame) {
    g_ZanKel.m_pImageMgr->AddEmptyImage(width, height, name, frame, 255);
  }
}

// The belt's pictures and every piece's two looks, as empty images of the right sizes.
void AddSets() {
  AddSet("GAME_BELT_CONVEYOR", 1, 3, 64, 16);
  AddSet("GAME_BELT_PULSE", 0, 0, 32, 16);
  for (const char* set :
       {"GAME_BELT_BUTTONS_FASTER", "GAME_BELT_BUTTONS_SLOWER", "GAME_BELT_BUTTONS_DUMP"}) {
    AddSet(set, 1, 6, 20, 20);
  }
  for (int32_t colour = kColourBlue; colour <= kColourSpecial; ++colour) {
    for (int32_t shape = 1; shape <= kShapeCount; ++shape) {
      // The picture takes its size from the unrotated mask: one that is 2 cells wide and 1 high
      // gives an image of 2 by 1 times kCargoCellPixels.
      const CargoGrid* mask = g_PieceMgr.GetMask(shape, 0);
      char name[96];
      FormatPieceImageName(colour, name, shape, sizeof name);
      const std::string hot = std::string(name) + "_HOT";
      AddSet(name, 0, 0, mask->Width() * kCargoCellPixels, mask->Height() * kCargoCellPixels);
      AddSet(hot.c_str(), 0, 0, mask->Width() * kCargoCellPixels,
             mask->Height() * kCargoCellPixels);
    }
  }
}

// Writes one section as a four-byte length, low byte first, followed by its bytes. A save that
// returns null becomes a section of length 0, so the caller sees no error at this point. Each
// section has a scratch buffer of 262144 bytes to fit in.
template <class Save>
void AppendSection(std::vector<uint8_t>* out, Save save) {
  std::vector<uint8_t> bytes(1 << 18);
  uint8_t* end = save(bytes.data(), bytes.data() + bytes.size());
  const uint32_t size = end != nullptr ? static_cast<uint32_t>(end - bytes.data()) : 0;
  // A size of 300 is written as 44, 1, 0, 0.
  for (int shift = 0; shift < 32; shift += 8) {
    out->push_back(static_cast<uint8_t>(size >> shift));
  }
  out->insert(out->end(), bytes.begin(), bytes.begin() + size);
}

}  // namespace

struct PlaySim::World {
  CFakeClock clock;
  HWND hwnd = nullptr;
  // The resource manager is opened on these bytes, so they are kept here until after the
  // destructor has closed it.
  std::vector<uint8_t> archive;
  CZanGui gui;
  CZanTouchGameHelper helper;
  SimTouchMgr touch;
};

PlaySim::PlaySim() : PlaySim(Options{}) {}

PlaySim::PlaySim(Options options)
    : m_pWorld(std::make_unique<World>()),
      m_bRender(options.bRender),
      m_bActionQueue(options.bActionQueue) {
  World& world = *m_pWorld;
  ResetWindowLayerForTests(EWinBackend::Null);
  GfxResetForTests();
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  world.clock.SetNowMs(10000);
  // Made active before the window and the engine start, so that times read during the start
  // already come from the fake clock.
  SetActiveClock(&world.clock);
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = "PlaySim";
  RegisterClassA(&wc);
  world.hwnd = CreateWindowExA(0, "PlaySim", "Play", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                               nullptr, nullptr);
  ShowWindow(world.hwnd, SW_SHOWNORMAL);
  g_hWnd = world.hwnd;
  g_ZanKel.Init(world.hwnd, 1024, 768, 32, CZanKel::kFlagWindowed | CZanKel::kFlagCapLogicDelta,
                nullptr, nullptr);
  if (options.bHearCues) {
    m_Cues.Fill();
  }
  for (const PieceLogicEntry& entry : PieceLogicTable()) {
    g_ZanKel.m_pLogicMgr->Register(entry.pfnLogic, entry.pszName, 0);
  }
  g_ZanKel.m_pLogicMgr->Register(&ShipInstLogic, "ShipInstLogic", 0);
  g_ZanKel.m_pLogicMgr->Register(&ShipActiveThrustLogic, "ShipActiveThrustLogic", 0);
  g_ZanKel.m_pLogicMgr->Register([](CDynamic*) { return 1; }, "DoNothing", 0);
  // The play-screen layout's logics, for runs that build the layout.
  g_ZanKel.m_pLogicMgr->Register(&LayoutItemLogic, CLayoutItemBase::kLogicName, 0);
  g_ZanKel.m_pLogicMgr->Register(&LayoutItemFollowerLogic, CLayoutItemBase::kFollowerLogicName, 0);
  g_ZanKel.m_pLogicMgr->Register(&LayoutTweenDarkenLogic, CLayoutMgr::kDarkenLogicName, 0);
  world.archive = rezfix::Archive(options.ships.empty() ? StandardShipTypes(2) : options.ships);
  g_RezMgr.OpenFromMemory(world.archive.data(), world.archive.size());
  // The order matters here: the archive is open first, then the pieces are reset, and only then
  // are the image sets made, because AddSets asks the piece manager for the masks.
  g_PieceMgr.Reset();
  AddSets();
  g_ShipMgr.Init();
  world.gui.Init();
  world.touch.Init(&world.helper);
  m_Links.pGui = &world.gui;
  m_Links.pTouchMgr = &world.touch;
  g_PieceColors.Clear();
  g_dwGameTime = 0;
  if (m_bActionQueue) {
    BindPresentationSlots(g_ShipViewBinding);
  }
}

// Takes things down from the users to what they use: layout, hand and belt before ships and
// pieces, and those before the engine and the archive. World is destroyed only after this body, so
// the clock, the controls and the archive bytes still exist while the globals let go of them.
PlaySim::~PlaySim() {
  g_LayoutMgr.Term();
  g_PieceGrabber.Reset();
  g_PieceBeltMgr.Reset();
  g_PieceColors.Clear();
  m_pWorld->gui.Clear();
  m_pWorld->touch.Term();
  g_ShipMgr.Clear();
  g_PieceMgr.Clear();
  g_ZanKel.Free();
  g_RezMgr.Term();
  GfxResetForTests();
  ResetWindowLayerForTests();
  ZanAudioResetForTests();
  ResetClockForTests();
  ZanResetStartupGlobals();
  g_dwGameTime = 0;
  g_dwFrameTime = 0;
  g_nMouseX = 0;
  g_nMouseY = 0;
  // These globals outlive the object, so they get fixed values for whatever runs next in the same
  // process.
  g_CurrentLevel = 1;
  g_PlayMode = 0;
  g_PlaySubState = 0;
  g_LevelTimeLeft = 0;
  g_bLevelDecided = false;
}

CZanGui& PlaySim::Gui() { return m_pWorld->gui; }

void PlaySim::SetRealTimeMs(uint64_t ms) { m_pWorld->clock.SetNowMs(ms); }

void PlaySim::StartLevel(int32_t mode, int32_t level, uint32_t seed) {
  g_PlayMode = mode;
  g_CurrentLevel = level;
  g_FeatureMgr.SetProgressLevel(level);
  // Seeding comes before the colours are chosen, so that random draws from here on repeat for the
  // same seed.
  ZanSeedRand(seed);
  g_bLevelDecided = false;
  g_PieceColors.Choose();
  // Two minutes in milliseconds; Frame counts it down in Delivery mode only.
  g_LevelTimeLeft = 120000;
  // Read before the belt is reset, because Delivery carries the speed on into the next level while
  // other modes start again at 0.
  const int32_t speedSteps = g_PieceBeltMgr.GetSpeedSteps();
  g_PieceGrabber.Reset();
  g_PieceBeltMgr.Reset();
  if (g_ShipMgr.GetActiveShipInst() != nullptr) {
    g_ShipMgr.ReleaseActiveShipInst();
    g_ShipMgr.PurgeUnusedInsts();
  }
  g_PieceMgr.Reset();
  g_PieceBeltMgr.Reset();
  g_PieceBeltMgr.CreateSprites();
  // The dump button needs both Relax mode and the play state flag in the links.
  if (mode == kPlayModeRelax && m_Links.bPlayState) {
    g_PieceBeltMgr.CreateDumpButton();
  }
  g_PieceBeltMgr.m_bActive = true;
  g_PieceGrabber.Reset();
  g_PieceGrabber.m_bEnabled = true;
  g_PieceBeltMgr.SetSpeedSteps(mode == kPlayModeDelivery ? speedSteps : 0);
  g_PieceBeltMgr.UpdateButtonStates();
  g_PlaySubState = kPlaySubStatePlay;
}

CShipInst* PlaySim::DockShip() {
  if (g_ShipMgr.GetCache().GetInsts().empty()) {
    g_ShipMgr.FillCache(false, 0, 1);
  }
  CShipInst* ship = g_ShipMgr.TakeShipInst(-712, -336);
  if (ship == nullptr) {
    return nullptr;
  }
  g_ShipMgr.SetActiveShipInst(ship);
  ++m_nShipsDocked;
  // These are full frames: they advance game time, the belt and m_nFrame, so a script run
  // afterwards must number its inputs from the count reached here.
  for (int32_t i = 0; i < kMaxDockFrames && !g_ShipMgr.IsActiveShipReady(); ++i) {
    Frame();
  }
  // After a timeout the caller gets null, but the ship stays the active one and is still counted
  // as docked.
  return g_ShipMgr.IsActiveShipReady() ? ship : nullptr;
}

void PlaySim::Apply(const SimInput& input) {
  CZanGui& gui = m_pWorld->gui;
  switch (input.kind) {
    case SimInput::Kind::MouseMove:
      g_nMouseX = input.x;
      g_nMouseY = input.y;
      gui.OnMouseMove(0, input.x, input.y);
      g_PieceGrabber.OnMouseMove(input.x, input.y);
      break;
    case SimInput::Kind::LeftClick:
      // The pointer moves to the spot first, so the controls and the grabber know the position
      // before the press arrives.
      Apply({input.nFrame, SimInput::Kind::MouseMove, input.x, input.y, 0});
      // The controls get the press first, and the grabber sees it only when they do not take it.
      // The release goes to the controls either way.
      if (!gui.OnLButtonDown(MK_LBUTTON, input.x, input.y)) {
        g_PieceGrabber.OnLButtonDown(input.x, input.y);
      }
      gui.OnLButtonUp(0, input.x, input.y);
      break;
    case SimInput::Kind::RightClick:
      g_PieceGrabber.Rotate(input.x, input.y);
      break;
    case SimInput::Kind::TouchDown:
      m_pWorld->touch.Touch(CZanTouchEvent::kTypeDown, input.nId, input.x, input.y);
      break;
    case SimInput::Kind::TouchMove:
      m_pWorld->touch.Touch(CZanTouchEvent::kTypeMove, input.nId, input.x, input.y);
      break;
    case SimInput::Kind::TouchUp:
      m_pWorld->touch.Touch(CZanTouchEvent::kTypeUp, input.nId, input.x, input.y);
      break;
    case SimInput::Kind::Command:
      // Posted instead of handled here, so that scripted commands pass through RouteCommands
      // together with those the controls post.
      PostMessageA(g_hWnd, WM_COMMAND, input.nId, 0);
      break;
  }
}

// The play state's part of the commands the belt's controls and keys post.
void PlaySim::RouteCommands() {
  MSG msg{};
  // The filter admits WM_COMMAND alone and leaves other messages in the queue. Commands without a
  // case below are removed and dropped.
  while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    switch (static_cast<int32_t>(msg.wParam)) {
      case kCmdBeltFaster:
        g_PieceBeltMgr.SpeedUp();
        break;
      case kCmdBeltSlower:
        g_PieceBeltMgr.SlowDown();
        break;
      case kCmdBeltDump:
        g_PieceBeltMgr.Dump();
        break;
      default:
        break;
    }
  }
}

// The gameplay managers in the play update's order; the owners not built here are left out.
void PlaySim::UpdateManagers() {
  g_ShipMgr.Update();
  if (m_bActionQueue) {
    g_ActionMgr.Update();
  }
  g_PieceMgr.PurgeUnused();
  g_PieceBeltMgr.Update();
  g_PieceGrabber.Update();
  // Runs that build no layout skip its step.
  if (g_LayoutMgr.IsCreated()) {
    g_LayoutMgr.Update();
  }
  g_PowerupMgr.Update();
  m_pWorld->gui.Update();
}

void PlaySim::Frame(const std::vector<SimInput>& inputs) {
  for (const SimInput& input : inputs) {
    Apply(input);
  }
  // Drained after the inputs and before the update, so a command posted by this frame's input
  // takes effect in this frame.
  RouteCommands();
  m_pWorld->clock.Advance(kFrameMs);
  g_dwGameTime += kFrameMs;
  g_dwFrameTime = kFrameMs;
  // The level clock stands still unless a ship is docked and ready with room left, and the level
  // is undecided. It stops at zero: with 10 ms left, a 16 ms frame gives 0 and not -6.
  if (g_PlayMode == kPlayModeDelivery && g_PlaySubState == kPlaySubStatePlay && !g_bLevelDecided &&
      g_ShipMgr.IsActiveShipReady() && !g_ShipMgr.IsActiveShipFull()) {
    g_LevelTimeLeft = std::max<int32_t>(g_LevelTimeLeft - static_cast<int32_t>(kFrameMs), 0);
  }
  // Measured on the real steady clock, since the fake one moves only when it is advanced and would
  // show no time passing.
  const auto start = std::chrono::steady_clock::now();
  if (bManagers) {
    UpdateManagers();
  }
  m_dLastUpdateMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (m_bRender) {
    KelRunFrame(g_ZanKel);
  } else {
    g_ZanKel.m_pDynamicMgr->Update(false);
  }
  ++m_nFrame;
  // Done after managers and sprites have been stepped, so a new ship begins its flight on the next
  // frame.
  if (bDockWhenFull && bManagers) {
    ReplaceFullShip();
  }
}

void PlaySim::ReplaceFullShip() {
  // Full as the level rules see it: every empty cell left is an isolated hole.
  const CShipInst* active = g_ShipMgr.GetActiveShipInst();
  // The ready check comes first and keeps the hold from being read when no ship is ready. With 3
  // empty cells that are all isolated the ship leaves; with 4 empty cells of which 3 are isolated
  // it stays.
  if (!g_ShipMgr.IsActiveShipReady() ||
      active->m_LiveHold.CountCells(kCargoEmpty) != active->m_LiveHold.CountIsolatedHoles()) {
    return;
  }
  g_PieceGrabber.Drop();
  g_ShipMgr.ReleaseActiveShipInst();
  g_ShipMgr.PurgeUnusedInsts();
  if (g_ShipMgr.GetCache().GetInsts().empty()) {
    g_ShipMgr.FillCache(false, 0, 1);
  }
  // When no ship can be taken, none is docked and the count does not change.
  if (CShipInst* ship = g_ShipMgr.TakeShipInst(-712, -336)) {
    g_ShipMgr.SetActiveShipInst(ship);
    ++m_nShipsDocked;
  }
}

// The script must be sorted by frame, because the iterator only moves forward. Inputs for frames
// 0, 0 and 3 give two to frame 0, none to frames 1 and 2, and one to frame 3. The limit is a total
// for the object: if docking used 100 frames, a limit of 160 runs 60 more, and inputs numbered
// below 100 all arrive together on the first of them. Inputs numbered at or past the limit are not
// given.
void PlaySim::Run(int32_t frames, const std::vector<SimInput>& script) {
  auto next = script.begin();
  while (m_nFrame < frames) {
    std::vector<SimInput> now;
    for (; next != script.end() && next->nFrame <= m_nFrame; ++next) {
      now.push_back(*next);
    }
    Frame(now);
  }
}

SimReport PlaySim::Report() const {
  SimReport report;
  if (const CShipInst* ship = g_ShipMgr.GetActiveShipInst()) {
    for (int32_t y = 0; y < ship->m_LiveHold.Height(); ++y) {
      std::string row;
      for (int32_t x = 0; x < ship->m_LiveHold.Width(); ++x) {
        // One character per cell, the last decimal digit of its value, so 2 and 12 look the same
        // in the report.
        row += static_cast<char>('0' + ship->m_LiveHold.GetCell(x, y) % 10);
      }
      report.hold.push_back(row);
    }
  }
  for (const CPieceBelt& entry : g_PieceBeltMgr.GetEntries()) {
    report.belt.push_back(
        {entry.m_pPiece->m_nColour, entry.m_pPiece->m_nShape, PixelOf(entry.m_pPiece->m_fX)});
  }
  // With no piece found for the hand's id, the held shape and rotation stay 0.
  if (const CPieceInst* held = g_PieceMgr.FindPieceInst(g_PieceGrabber.GetHeldId())) {
    report.nHeldShape = held->m_nShape;
    report.nHeldRotation = held->m_nRotation;
  }
  report.nPlaced = LevelState::Stat(kStatPlaced);
  report.nDropped = LevelState::Stat(kStatDropped);
  report.nPickedUp = LevelState::Stat(kStatPickedUp);
  report.nRotations = LevelState::Stat(kStatRotations);
  report.nDumps = LevelState::Stat(kStatDumps);
  report.nPieceCount = g_PieceMgr.GetInstCount();
  report.nScore = g_Player.GetScore();
  report.nShippingTotal = g_Player.GetShippingTotal();
  report.nShipsDocked = m_nShipsDocked;
  return report;
}

std::string SimReport::ToString() const {
  std::string text = "hold";
  for (const std::string& row : hold) {
    text += " " + row;
  }
  text += "\nbelt";
  for (const BeltPiece& piece : belt) {
    char buffer[48];
    // Colour 2, shape 14 at pixel 300 reads " 2/14@300".
    std::snprintf(buffer, sizeof buffer, " %d/%d@%d", piece.nColour, piece.nShape, piece.nX);
    text += buffer;
  }
  char buffer[256];
  // The score is cast because %lld expects long long, which int64_t need not be on every platform.
  std::snprintf(buffer, sizeof buffer,
                "\nships %d held %d/%d placed %d dropped %d picked %d turned %d dumps %d pieces %d "
                "score %lld "
                "total %d",
                nShipsDocked, nHeldShape, nHeldRotation, nPlaced, nDropped, nPickedUp, nRotations,
                nDumps, nPieceCount, static_cast<long long>(nScore), nShippingTotal);
  return text + buffer;
}

// The sections carry a length but no name, so their order here must match the table in Load.
std::vector<uint8_t> PlaySim::Save() const {
  std::vector<uint8_t> out;
  AppendSection(&out, [](uint8_t* p, uint8_t* e) { return g_PieceMgr.Save(p, e); });
  AppendSection(&out, [](uint8_t* p, uint8_t* e) { return g_ShipMgr.Save(p, e); });
  AppendSection(&out, [](uint8_t* p, uint8_t* e) { return g_PieceBeltMgr.Save(p, e); });
  AppendSection(&out, [](uint8_t* p, uint8_t* e) { return g_PieceColors.Save(p, e); });
  AppendSection(&out, [](uint8_t* p, uint8_t* e) { return g_PieceGrabber.Save(p, e); });
  return out;
}

// Reads the five sections in the order Save wrote them, and stops at the first that is cut short
// or refused. Sections read before that point stay loaded, so after false the game may be a mix of
// old and new state.
bool PlaySim::Load(const std::vector<uint8_t>& bytes) {
  const uint8_t* ptr = bytes.data();
  const uint8_t* end = bytes.data() + bytes.size();
  const std::function<const uint8_t*(const uint8_t*, const uint8_t*)> loads[] = {
      [](const uint8_t* p, const uint8_t* e) { return g_PieceMgr.Load(p, e); },
      [](const uint8_t* p, const uint8_t* e) { return g_ShipMgr.Load(p, e); },
      [](const uint8_t* p, const uint8_t* e) { return g_PieceBeltMgr.Load(p, e); },
      [](const uint8_t* p, const uint8_t* e) { return g_PieceColors.Load(p, e); },
      [](const uint8_t* p, const uint8_t* e) { return g_PieceGrabber.Load(p, e); },
  };
  // The hand and belt refer to pieces, so both are emptied before the piece section is loaded.
  g_PieceGrabber.Reset();
  g_PieceBeltMgr.Reset();
  for (const auto& load : loads) {
    if (end - ptr < 4) {
      return false;
    }
    // The reverse of AppendSection: 44, 1, 0, 0 gives 44 + 256 = 300. The top byte is made
    // unsigned before the shift, since a value of 128 or more would not fit a signed int.
    const uint32_t size =
        ptr[0] | (ptr[1] << 8) | (ptr[2] << 16) | (static_cast<uint32_t>(ptr[3]) << 24);
    ptr += 4;
    // The size is checked first, so the end handed to the load lies inside the buffer. The load
    // must then stop exactly at that end; a null, short or long result counts as failure.
    if (size > static_cast<uint32_t>(end - ptr) || load(ptr, ptr + size) != ptr + size) {
      return false;
    }
    ptr += size;
  }
  // Bytes left over after the fifth section also make the load fail.
  return ptr == end;
}
