/*
 * Sets up g_ZanKel, an archive and the piece and ship managers on null backends, so that fuzz
 * targets can load into a working world. OpenFuzzRoot makes the window and root, and
 * OpenGameplayFuzzWorldWith builds the rest on it once per process. The archives stay in static
 * storage because the resource manager is opened over their memory.
 */
#include "GameplayFuzzWorld.h"

#include <cstdlib>

#include "ShipArchive.h"
#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/logic/ShipLogics.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Stands in for the piece logic: sprites can be made under its name, but do nothing when run.
int Idle(CDynamic*) { return 0; }

// Textures read from the archive go before the archive does, and both before the globals die.
void CloseWorld() {
  g_PieceGrabber.Reset();
  g_PieceBeltMgr.Reset();
  g_ShipMgr.Clear();
  g_PieceMgr.Clear();
  g_ZanKel.Free();
  g_RezMgr.Term();
}

}  // namespace

ShipTypeSpec FuzzShipType() {
  ShipTypeSpec spec;
  spec.nHullWidth = 32;
  spec.nHullHeight = 24;
  spec.nPartSide = 1;
  spec.techs = {1};
  spec.sInfo = ShipInfoText(
      {"Color=200 20 10\nTech=1\nDecal=1\nName=Red\n", "Color=10 20 200\nTech=1\nDecal=1\n"});
  return spec;
}

void OpenFuzzRoot(const char* windowClass) {
  // The backends are chosen before the window and root are made, which then come up on them.
  ResetWindowLayerForTests(EWinBackend::Null);
  GfxResetForTests();
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = windowClass;
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, windowClass, "Fuzz", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                              nullptr, nullptr);
  g_ZanKel.Init(hwnd, 1024, 768, 32, CZanKel::kFlagWindowed | CZanKel::kFlagCapLogicDelta, nullptr,
                nullptr);
}

bool OpenFuzzArchive(const std::vector<rezfix::Item>& items) {
  static std::vector<uint8_t> s_Archive;
  // The old archive is closed while its bytes still exist; the assignment after it replaces them.
  g_RezMgr.Term();
  s_Archive = rezfix::Archive(items);
  return g_RezMgr.OpenFromMemory(s_Archive.data(), s_Archive.size());
}

void OpenGameplayFuzzWorld() { OpenGameplayFuzzWorldWith({}); }

void OpenGameplayFuzzWorldWith(const std::vector<rezfix::Item>& extraItems) {
  static std::vector<uint8_t> archive;
  // The filled archive doubles as the mark that the world is built. Extra items passed on a later
  // call are therefore ignored, so a target that needs them must make the first call.
  if (!archive.empty()) {
    return;
  }
  OpenFuzzRoot("GameplayFuzz");
  g_ZanKel.m_pLogicMgr->Register(&Idle, CPieceMgr::kLogicName, 0);
  g_ZanKel.m_pLogicMgr->Register(&ShipInstLogic, "ShipInstLogic", 0);
  g_ZanKel.m_pLogicMgr->Register(&ShipActiveThrustLogic, "ShipActiveThrustLogic", 0);
  std::vector<rezfix::Item> items = ShipTypeItems(FuzzShipType());
  items.insert(items.end(), extraItems.begin(), extraItems.end());
  archive = rezfix::Archive(items);
  // The archive has to be open before the managers below load from it.
  g_RezMgr.OpenFromMemory(archive.data(), archive.size());
  g_PieceMgr.Reset();
  g_ShipMgr.Init();
  // Registered after the static archive was constructed, so at exit it runs before that archive is
  // destroyed.
  std::atexit(&CloseWorld);
}

void OpenPiecesFuzzWorld() {
  OpenGameplayFuzzWorld();
  // The count picks the shape as well, so an empty world gets five successive shapes from
  // kShapeDouble on. With five pieces present nothing is added, so repeated calls are harmless.
  while (g_PieceMgr.GetInstCount() < 5) {
    g_PieceMgr.CreatePieceInst(kColourBlue, kShapeDouble + g_PieceMgr.GetInstCount(), 500, 719);
  }
}

// Kept by their serials: deleting one sprite may delete others.
void DeleteSprites(const std::function<bool(const CDynamic&)>& picked) {
  CDynamicMgr* mgr = g_ZanKel.m_pDynamicMgr;
  std::vector<uint32_t> serials;
  // GetNext takes no position, so the manager keeps the place of the walk: picked must not start a
  // walk of its own, and deleting waits until this one is done.
  for (CDynamic* dynamic = mgr->GetFirst(); dynamic != nullptr; dynamic = mgr->GetNext()) {
    if (picked(*dynamic)) {
      serials.push_back(dynamic->GetSerial());
    }
  }
  for (uint32_t serial : serials) {
    if (CDynamic* dynamic = mgr->LookupBrand(serial)) {
      mgr->DeleteDynamic(dynamic);
    }
  }
}
