#pragma once

#include <cstdint>

class CZanGui;

// The destination map's own controls: start, back and the two arrows.
extern CZanGui g_PatchGui;

inline constexpr int32_t kCmdPatchStart = 40279;
inline constexpr int32_t kCmdPatchBack = 40280;
inline constexpr int32_t kCmdPatchNext = 40281;
inline constexpr int32_t kCmdPatchPrevious = 40282;
inline constexpr int32_t kCmdPatchFirst = 40283;
inline constexpr int32_t kCmdPatchLast = 40284;
inline constexpr int32_t kCmdPatchButtons = 40285;
inline constexpr int32_t kPatchStartX = 908;
inline constexpr int32_t kPatchBackX = 115;

// Builds the controls again; a button that cannot be made ends the building there.
void CreatePatchButtons();
// The arrows disabled at the ends of the row, the start button while the selection is locked.
void UpdatePatchButtons();
// Whether the start button exists, is disabled and holds the point.
bool IsOnDisabledStart(int32_t x, int32_t y);
