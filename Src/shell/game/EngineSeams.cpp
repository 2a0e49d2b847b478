#include "shell/game/EngineSeams.h"

#include <memory>

#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"

namespace {

struct KelStandIn {
  std::unique_ptr<CZanDisplayMgrD3DWin> display;
  bool windowed = true;
  int framesPresented = 0;
  int soundVolume = 100;
  std::vector<std::string> mediaRequests;
};

KelStandIn& Kel() {
  static KelStandIn s_Kel;
  return s_Kel;
}

}  // namespace

bool SeamStartKel(HWND window, bool windowed, int outputWidth, int outputHeight) {
  KelStandIn& kel = Kel();
  kel.display = std::make_unique<CZanDisplayMgrD3DWin>();
  kel.display->m_pLog = &g_Log;
  g_pZanDisplayMgr = kel.display.get();
  int status = 0;
  if (!kel.display->Init(window) || kel.display->GetRenderView() == nullptr ||
      !kel.display->GetRenderView()->CreateDevice(!windowed, outputWidth, outputHeight, 0,
                                                  &status)) {
    SeamFreeKel();
    return false;
  }
  kel.windowed = windowed;
  kel.framesPresented = 0;
  return true;
}

bool SeamIsKelUp() { return Kel().display != nullptr; }

bool SeamIsKelWindowed() { return Kel().windowed; }

bool SeamSetKelMode(bool windowed, int outputWidth, int outputHeight) {
  KelStandIn& kel = Kel();
  if (kel.display == nullptr || !kel.display->GetRenderView()->Change(!windowed, outputWidth,
                                                                      outputHeight)) {
    return false;
  }
  kel.windowed = windowed;
  return true;
}

void SeamDrawFrame() {
  KelStandIn& kel = Kel();
  if (kel.display == nullptr) {
    return;
  }
  CZanDisplayRenderViewD3DWin* view = kel.display->GetRenderView();
  if (view->BeginDrawing(true)) {
    view->EndDrawing();
    ++kel.framesPresented;
  }
}

int SeamGetFramesPresented() { return Kel().framesPresented; }

void SeamFreeKel() {
  KelStandIn& kel = Kel();
  if (kel.display != nullptr) {
    kel.display->Term();
    kel.display.reset();
  }
  g_pZanDisplayMgr = nullptr;
}

int SeamGetSoundVolume() { return Kel().soundVolume; }

void SeamSetSoundVolume(int volume) { Kel().soundVolume = volume; }

int SeamLoadMedia(ESeamMedia kind, CZanRezDir*, const char* prefix) {
  const char* folder = kind == ESeamMedia::Images ? "IMAGES" : (kind == ESeamMedia::Sounds ? "SOUNDS" : "ANIS");
  Kel().mediaRequests.push_back(std::string("load ") + folder + " " + prefix);
  return 0;
}

int SeamRemoveMediaByPrefix(const char* prefix) {
  Kel().mediaRequests.push_back(std::string("remove ") + prefix);
  return 0;
}

const std::vector<std::string>& SeamMediaRequests() { return Kel().mediaRequests; }

void SeamClearMediaRequests() { Kel().mediaRequests.clear(); }

bool SeamLoadBackground(CZanRezItem*, int) { return false; }

bool SeamRegisterLogic(ZanSeamLogic, const char*) { return false; }

bool SeamStartText() { return true; }

void SeamStopText() {}

bool SeamStartServerPost() { return true; }

void SeamStopServerPost() {}

void SeamStopTellFriend() {}
