/*
 * Keeps the strip of boards and slides it to bring one board at a time to the middle. SelectBoard
 * sets only targets; UpdateBoards, called from the screen's Update, then moves each board by the
 * frame time and takes its scale from the position it has reached. The strip, its speed and the
 * middle index are globals that the screen reads too, and ClearBoards puts all three back to their
 * start values.
 */
#include "shell/scoresscreen/ScoresBoards.h"

#include <algorithm>
#include <cmath>

#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"

std::vector<std::unique_ptr<CBoard>> g_ScoresBoards;
float g_fBoardSlideSpeed = kFirstSlideSpeed;
int32_t g_nMiddleBoard = 0;

namespace {

constexpr float kSideScale = 0.75f;
constexpr int32_t kFarLeft = 62;
constexpr int32_t kMiddle = 512;
constexpr int32_t kFarRight = 962;

// The min and max stop the step at the target, so a long frame cannot overshoot and a board at
// rest stays put.
float StepToward(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

bool CreateBoards() {
  for (int32_t i = 0; i < CBoard::kTypeCount; ++i) {
    auto board = std::make_unique<CBoard>(
        i + 1, kBoardCentreX + kBoardSpacing * static_cast<float>(i), kBoardCentreY);
    // An early return skips the lines after the loop, so the slide speed keeps the value it had
    // before the call.
    if (board->GetImageSet() == nullptr) {
      return false;
    }
    CreateBoardSprite(board.get());
    DrawBoard(board.get());
    g_ScoresBoards.push_back(std::move(board));
  }
  g_fBoardSlideSpeed = kSlideSpeed;
  SelectBoard(0, false);
  UpdateBoards();
  return true;
}

void ClearBoards() {
  g_ScoresBoards.clear();
  g_fBoardSlideSpeed = kFirstSlideSpeed;
  g_nMiddleBoard = 0;
}

void UpdateBoards() {
  for (size_t i = 0; i < g_ScoresBoards.size(); ++i) {
    CBoard* board = g_ScoresBoards[i].get();
    MoveBoard(board);
    ScaleBoard(board);
    // The boards either side peek in from the screen's edges, there to be clicked in.
    if (CSprite* sprite = board->GetSprite()) {
      sprite->SetDrawRole(static_cast<int32_t>(i) == g_nMiddleBoard ? ZanDrawRole::Panel
                                                                    : ZanDrawRole::Glimpse);
    }
  }
}

// At 0.88 pixels per ms a 16 ms frame moves a board 14.08 pixels, and a whole spacing of 650 takes
// about 739 ms.
void MoveBoard(CBoard* board) {
  const float step = g_fBoardSlideSpeed * static_cast<float>(g_dwFrameTime);
  board->x = StepToward(board->x, board->targetX, step);
  board->y = StepToward(board->y, board->targetY, step);
}

// Scale follows position alone: 1 at x 512, falling to 0.75 at 62 and at 962. A neighbour resting
// at 1162 is past the far edge, so it stays at 0.75 until it has slid in to 962.
void ScaleBoard(CBoard* board) {
  const int32_t x = board->RoundedX();
  if (x < kFarLeft || x > kFarRight) {
    board->scale = kSideScale;
  } else if (x >= kMiddle) {
    board->scale = LerpClamped(kMiddle, kFarRight, 1.0f, kSideScale, static_cast<float>(x));
  } else {
    board->scale = LerpClamped(kFarLeft, kMiddle, kSideScale, 1.0f, static_cast<float>(x));
  }
}

void SelectBoard(int32_t index, bool withSound) {
  if (index < 0 || index >= static_cast<int32_t>(g_ScoresBoards.size()) ||
      index == g_nMiddleBoard) {
    return;
  }
  g_nMiddleBoard = index;
  for (size_t i = 0; i < g_ScoresBoards.size(); ++i) {
    CBoard* board = g_ScoresBoards[i].get();
    // Targets count from the new middle: for index 1, board 0 goes to 512 - 650 = -138 and board 2
    // to 1162. The inner cast keeps i - index signed.
    board->targetX =
        kBoardCentreX + kBoardSpacing * static_cast<float>(static_cast<int32_t>(i) - index);
    board->targetY = kBoardCentreY;
  }
  if (withSound) {
    PlayCue("SCORES_CHANGE");
  }
}

void NextBoard() { SelectBoard(g_nMiddleBoard + 1, true); }

CBoard* FindBoardAt(int32_t x, int32_t y) {
  for (const auto& board : g_ScoresBoards) {
    const CSprite* sprite = board->GetSprite();
    const CImage* image = sprite != nullptr ? sprite->m_pImage : nullptr;
    if (image == nullptr) {
      continue;
    }
    // The current scale is used, so the hit area matches the picture during a slide too: 400 wide
    // at 0.75 reaches 150 either side.
    const float halfWidth = static_cast<float>(image->m_nWidth) * board->scale / 2.0f;
    const float halfHeight = static_cast<float>(image->m_nHeight) * board->scale / 2.0f;
    const auto dx = static_cast<float>(x - board->RoundedX());
    const auto dy = static_cast<float>(y - board->RoundedY());
    if (std::fabs(dx) <= halfWidth && std::fabs(dy) <= halfHeight) {
      return board.get();
    }
  }
  return nullptr;
}

int32_t IndexOfBoard(int32_t type) {
  for (size_t i = 0; i < g_ScoresBoards.size(); ++i) {
    if (g_ScoresBoards[i]->type == type) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t GetCurrentBoardType() {
  return g_nMiddleBoard >= 0 && g_nMiddleBoard < static_cast<int32_t>(g_ScoresBoards.size())
             ? g_ScoresBoards[static_cast<size_t>(g_nMiddleBoard)]->type
             : 0;
}

CBoard* FindBoard(int32_t type) {
  const int32_t index = IndexOfBoard(type);
  return index >= 0 ? g_ScoresBoards[static_cast<size_t>(index)].get() : nullptr;
}
