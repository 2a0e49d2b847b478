#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shell/scoresscreen/Board.h"

// The scores screen's strip of boards: the boards side by side 650 apart, the middle one at
// (512, 410), sliding toward their targets at the slide speed (pixels per ms of frame time).
inline constexpr float kBoardSpacing = 650.0f;
inline constexpr float kBoardCentreX = 512.0f;
inline constexpr float kBoardCentreY = 410.0f;
inline constexpr float kFirstSlideSpeed = 1.0f;
inline constexpr float kSlideSpeed = 0.88f;

extern std::vector<std::unique_ptr<CBoard>> g_ScoresBoards;
extern float g_fBoardSlideSpeed;
extern int32_t g_nMiddleBoard;

// The four boards in order, each with its sprite and drawn canvas; stops (false) at the first
// whose image set is missing, keeping those made. Then the first board is the middle one.
bool CreateBoards();
// Every board deleted (with its sprite), the speed and middle board as at start.
void ClearBoards();
void UpdateBoards();
void MoveBoard(CBoard* board);
void ScaleBoard(CBoard* board);
// Nothing for an index past the boards or the middle one already.
void SelectBoard(int32_t index, bool withSound);
// The board after the middle one, when there is one.
void NextBoard();
// The board whose scaled picture, centred on its rounded position, holds the point (edges
// included); null for none.
CBoard* FindBoardAt(int32_t x, int32_t y);
// The index of the board of that type, or -1.
int32_t IndexOfBoard(int32_t type);
// The middle board's type, 0 without boards.
int32_t GetCurrentBoardType();
// The board of that type, or null.
CBoard* FindBoard(int32_t type);
