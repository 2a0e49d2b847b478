#pragma once

#include <cstdint>

// The game's state ids. The name of each is also its archive folder and media prefix.
inline constexpr int32_t kStateLogo = 1;
inline constexpr int32_t kStateLogo2 = 2;
inline constexpr int32_t kStateTitle = 3;
inline constexpr int32_t kStatePlay = 4;
inline constexpr int32_t kStateLoading = 18;
inline constexpr int32_t kStateScores = 20;
inline constexpr int32_t kStateOptions = 61;
inline constexpr int32_t kStateCargo = 84;

// The name of an id, "Unknown" for ids outside the table.
const char* GetStateNameOf(int32_t id);
