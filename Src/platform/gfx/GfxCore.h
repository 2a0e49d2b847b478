#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/GfxBackend.h"

class IDirect3DTexture9;

// What a device shares with its textures. Textures hold it weakly: once the device is gone they
// are dead and every call on them fails, instead of reaching a renderer that no longer exists.
struct ZanGfxCore {
  std::unique_ptr<CGfxBackend> backend;
  std::vector<IDirect3DTexture9*> textures;
  ZanGfxNativeTex backBuffer = 0;
  // The current render target (null: the back buffer) and the texture of stage 0; a texture
  // that goes away clears them.
  IDirect3DTexture9* target = nullptr;
  IDirect3DTexture9* stageTexture = nullptr;
};

// Extra pixels added to the pitch of every texture created from now on (tests of pitch
// handling); 0 by default.
void GfxSetPitchPaddingForTests(int extraPixels);
int GfxGetPitchPadding();
