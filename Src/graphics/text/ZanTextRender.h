#pragma once

#include "graphics/text/ZanTextRenderParams.h"

class CZanImageBase;
class CZanInfo;
class CZanRez;
class CZanTex;
class CZanText;

// Prints a text onto a 32-bit image in layers: text, shadow and outline are drawn into masks of
// the whole target and composited onto every pixel by the block's mode. A plain-mode text clipped
// to its rectangle, without an outline, is drawn and composited in that rectangle alone: no pixel
// outside it could change. With lookUpById the text is the "val" of the "text" record of that id
// in the database.
bool ZanTextRender(CZanText* text, CZanImageBase* target, const char* textOrId, CZanRez* rez,
                   CZanInfo* info, const ZanTextRenderParams* params, bool lookUpById);

// ZanTextRender onto a texture through a view of it, with the engine's text system, provider
// and string database; the texture stays with its owner, and only the part of it the text may
// change is locked.
bool ZanTextRenderToTexture(const char* text, CZanTex* texture, const ZanTextRenderParams* params);

// The resource provider the game's texture printing passes on.
extern CZanRez* g_pZanRez;
