#pragma once

#include "graphics/tex/ZanTexMgr.h"

// The texture manager of the device: its textures are CZanTexD3DWin.
class CZanTexMgrD3DWin : public CZanTexMgr {
public:
  ZAN_DECLARE_CLASS_NAME();

  CZanTex* NewTex() override;
};
