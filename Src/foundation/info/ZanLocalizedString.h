#pragma once

#include <cstdint>

#include "foundation/info/ZanCommandLine.h"

class CZanInfo;
class CZanNamedVars;
class ZanInfoRecord;
class ZanStringFormatterContext;

// The database that holds the "string" records (ID = string id, val = text); null until the game
// points it at its info database.
extern CZanInfo* g_pStringTableInfo;
// The context of every localized-string formatting; null until the game sets it.
extern ZanStringFormatterContext* g_pStringFormatterContext;

// buffer holds the default text on entry. On success it receives the text of the string id (the
// default when the id is missing) with its variables filled in, as NUL-terminated UTF-8 cut at a
// sequence boundary to bufferSize bytes. False, leaving the buffer, without the two globals, a
// buffer, or room for the terminator, or when the text cannot be formatted.
bool GetLocalizedString(const char* id, char* buffer, CZanNamedVars* vars, int32_t bufferSize);

// The record's parameter as "R G B" over the default 0xAARRGGBB (ParseColor); the default for a
// null record or a missing parameter.
uint32_t ReadInfoColor(const char* paramName, uint32_t def, const ZanInfoRecord* record);
// *out receives the default (zeros when null), then the numbers the parameter holds.
void ReadInfoVector3(const char* paramName, ZanVector3* out, const ZanVector3* def,
                     const ZanInfoRecord* record);
// ReadInfoVector3 of "DirLightDir".
void ReadInfoDirLightDir(ZanVector3* out, const ZanVector3* def, const ZanInfoRecord* record);

// The largest size of the width-to-height ratio inside the area: the ratios are 32-bit floats,
// the computed side is truncated toward zero (4:3 gives 1600 x 1200 on 1920 x 1200 and
// 1280 x 959 on 1280 x 1024). False for an empty area, a ratio of 0.01 or less or outside the
// bounds, or a side of 1 or less.
bool FitSizeToAspectRatio(int32_t* width, int32_t* height, int32_t areaWidth, int32_t areaHeight,
                          float ratio, float minRatio, float maxRatio);
