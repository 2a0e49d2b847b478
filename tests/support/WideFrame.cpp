/*
 * Prepares a render view frame over a solid opaque black texture standing in for the back-frame
 * art. It fails if the display, its texture manager or the texture is missing, and otherwise
 * returns the result of the frame's Init.
 */
#include "WideFrame.h"

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"

bool LayOutWideFrame(CZanDisplayMgrD3DWin* display, int outputWidth, int outputHeight) {
  // Right and bottom edges are inclusive: 200 to 1223 spans 1024 columns.
  constexpr RECT kFrameArea{200, 0, 1223, 799};
  constexpr RECT kWorkArea{200, 12, 1223, 779};
  if (display == nullptr || display->GetTexMgr() == nullptr) {
    return false;
  }
  CZanTex* art =
      display->GetTexMgr()->CreateSolidTex(1424, 800, 0xff000000, CZanTex::kFormatA8R8G8B8, 0);
  return art != nullptr &&
         display->GetRenderViewFrame()->Init(display, 1024, 768, outputWidth, outputHeight, art,
                                             &kFrameArea, &kWorkArea, 0, nullptr, 0, 0);
}
