#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/kel/FixedMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/collection/ZanIteratorMapHash.h"
#include "foundation/rez/ZanRezMgr.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// One windowed root on the null backends for the whole run.
CZanKel& Root() {
  static CZanKel* s_pKel = [] {
    ResetWindowLayerForTests(EWinBackend::Null);
    ZanAudioSetBackend(ZanAudioBackend::Manual);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "KelFuzz";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "KelFuzz", "Kel", WS_POPUP, 0, 0, 32, 32, nullptr, nullptr,
                                nullptr, nullptr);
    auto* kel = new CZanKel();
    if (!kel->Init(hwnd, 32, 32, 32, CZanKel::kFlagWindowed, nullptr, nullptr)) {
      std::abort();
    }
    return kel;
  }();
  return *s_pKel;
}

}  // namespace

// The input is opened as an archive, its whole tree loaded into image sets under a prefix,
// restored, shown as tiles and removed again; nothing may be left behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CZanKel& kel = Root();
  CZanRezMgr rez;
  if (!rez.OpenFromMemory(data, size)) {
    return 0;
  }
  CImageMgr* images = kel.m_pImageMgr;
  images->LoadFromRezDir(rez.GetRoot(), "FUZZ", "_");
  images->RestoreFromRezDir(rez.GetRoot(), "FUZZ", "_");
  CZanIteratorMapHash it(&images->m_Map);
  while (it.HasNext()) {
    it.Next();
    auto* set = static_cast<CImageSet*>(it.GetValue());
    kel.m_pFixedMgr->AddTileFromSet(16, 16, set, set->m_nMinIndex, 0);
  }
  kel.m_pFixedMgr->AddTileByName(0, 0, "FUZZ_A", 1, 0);
  images->RemoveByPrefix("FUZZ");
  if (images->GetCount() != 0) {
    std::abort();
  }
  kel.m_pFixedMgr->DrawAndFlush(kel.m_pPageMgr->m_pPage1.get(), kel.m_pPageMgr->m_pPage2.get());
  return 0;
}
