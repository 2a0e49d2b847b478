#pragma once

#include <cstdint>

#include "app/kel/Logic.h"
#include "platform/win32/WinMessages.h"

class CDynamic;
class CImage;
class CImageSet;
class CSprite;
class CZanKel;

// What the sprite-drawn controls share about the sprites they keep by brand serial.

// Phases of the control logics (the logic's state number).
enum : int32_t {
  kZanGuiLogicStart = 0,
  kZanGuiLogicDone = 5,
  kZanGuiLogicFadingIn = 10,
  kZanGuiLogicFadingOut = 11,
  kZanGuiLogicResting = 15,
};
// Slots of the logic's data block: the hidden-applied mark, the fade start and the fade end.
enum : int { kZanGuiHiddenMarkSlot = 0, kZanGuiFadeStartSlot = 1, kZanGuiFadeEndSlot = 2 };

// The control's sprite; null without a valid root and dynamic manager, without a serial, while
// the root is not active and once the sprite is gone.
CSprite* ZanGuiFindSprite(CZanKel* kel, uint32_t serial);
// Flags the sprite for deletion and takes the control out of its logic, even while the root is
// not active: a sprite left behind would run its logic on a deleted control later.
void ZanGuiReleaseSprite(CZanKel* kel, uint32_t serial);
// Registers the logic under its name unless the root's logic manager already holds the name.
bool ZanGuiEnsureLogic(CZanKel* kel, KelLogicFn function, const char* name);
// The named set of the root's image manager; null without a root, a name or such a set.
CImageSet* ZanGuiFindSet(CZanKel* kel, const char* name);
// The rectangle of the set's first image centred on (x, y); false without a root, a set or a
// first image.
bool ZanGuiRectAround(CZanKel* kel, CImageSet* set, int32_t x, int32_t y, RECT* rect);
// A sprite bound to the named logic, showing the frame of the set, with the control as its
// logic's user pointer and the control role in the draw report; null when it cannot be made.
CSprite* ZanGuiMakeSprite(CZanKel* kel, const char* logicName, int32_t id, int32_t x, int32_t y,
                          int32_t layer, CImageSet* set, int32_t frame, void* user);
// The source stamped into the image with its hot spot at (x, y); false when either is missing.
bool ZanGuiBlit(CImage* target, CImage* source, int32_t x, int32_t y);
// The sprite's current picture stamped into the image at (x, y); false without a valid root,
// the sprite or its picture.
bool ZanGuiDrawSpriteTo(CZanKel* kel, uint32_t serial, CImage* image, int32_t x, int32_t y);
// The sprite shows that frame of the set; nothing without the set or the sprite.
void ZanGuiShowFrame(CZanKel* kel, uint32_t serial, CImageSet* set, int32_t frame);
// Moves a logic on from its first call to its resting phase; whether it rests now.
bool ZanGuiResting(CLogic* logic);

// The control a logic's sprite serves; null (the logic then does nothing) when the sprite is
// being deleted or the logic has no control.
void* ZanGuiLogicUser(CDynamic* dynamic);

// The hidden step every control logic ends with: the control's hidden flag (0x4000) hides the
// sprite once, and clearing it shows the sprite again.
void ZanGuiApplyHidden(CDynamic* dynamic, bool hidden);
