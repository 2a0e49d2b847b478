/*
 * Draws score boards into an image that a sprite shows on the screen. DrawBoard resets the canvas
 * frame and picks the rows, DrawBoardRow lays out a row's columns, and DrawBoardText writes one
 * text into the canvas. The board's type selects both the image set and the table, and it is
 * stored in the sprite's logic so that the board can be found again from there. The sprite itself
 * is held by serial number and looked up when needed, not kept as a pointer.
 */
#include "shell/scoresscreen/Board.h"

#include <cstdio>
#include <cstring>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "graphics/text/TextStyle.h"
#include "presentation/format/NumberFormat.h"
#include "presentation/util/ShellImages.h"
#include "shell/kel/KelRoot.h"
#include "shell/scores/HighScoreInsert.h"
#include "shell/scores/HighScoreTable.h"

namespace {

constexpr uint32_t kAlignRight = 8;
constexpr uint32_t kAlignLeft = 4;
constexpr uint32_t kTextFlags = 0xC10;
constexpr int32_t kRowPitch = 28;
constexpr int32_t kInsertedRowOffset = -50;
constexpr int32_t kCanvasFrame = 1;

// Half a pixel added, then cut toward zero, as the game places every sprite from a float
// position: a board left of the screen's origin sits a pixel nearer to it than floor rounding.
int32_t Rounded(float value) { return PixelOf(value + 0.5f); }

RECT Shifted(RECT rect, int32_t dy) {
  rect.top += dy;
  rect.bottom += dy;
  return rect;
}

}  // namespace

// The target starts at the position, so a new board has no distance to travel.
CBoard::CBoard(int32_t boardType, float startX, float startY)
    : type(boardType), x(startX), y(startY), targetX(startX), targetY(startY) {}

CBoard::~CBoard() {
  // GetSprite answers null when the sprite manager is gone or the sprite no longer exists, so the
  // manager is used here only after it was found to be there.
  if (CSprite* sprite = GetSprite()) {
    g_ZanKel.m_pDynamicMgr->DeleteDynamic(sprite);
  }
}

const char* CBoard::TypeName(int32_t type) {
  static constexpr const char* kNames[] = {"DELIVERY_LOCAL", "DELIVERY_NET", "RELAX_LOCAL",
                                           "RELAX_NET"};
  // Types count from 1 and the names from 0: type 3 gives kNames[2], "RELAX_LOCAL".
  return type >= kDeliveryLocal && type <= kRelaxNet ? kNames[type - 1] : nullptr;
}

std::string CBoard::ImageSetName(int32_t type) {
  const char* name = TypeName(type);
  if (name == nullptr) {
    return {};
  }
  char text[64];
  // Type 1 gives "SCORES_BOARDS_DELIVERY_LOCAL", 28 characters, which is the longest of the names
  // and fits the buffer well.
  std::snprintf(text, sizeof text, "SCORES_BOARDS_%s", name);
  return text;
}

CImageSet* CBoard::GetImageSet() const {
  CImageMgr* images = g_ZanKel.m_pImageMgr;
  return images != nullptr ? images->FindImageSet(ImageSetName(type).c_str()) : nullptr;
}

CSprite* CBoard::GetSprite() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  // Serial 0 stands for no sprite, so the search is skipped for it.
  return spriteSerial != 0 && dynamics != nullptr ? dynamics->FindSpriteByBrand(spriteSerial)
                                                  : nullptr;
}

int32_t CBoard::RoundedX() const { return Rounded(x); }

int32_t CBoard::RoundedY() const { return Rounded(y); }

bool CreateBoardSprite(CBoard* board) {
  if (CSprite* old = board->GetSprite()) {
    g_ZanKel.m_pDynamicMgr->DeleteDynamic(old);
  }
  // Cleared before anything can fail, so a board whose new sprite is not made holds no serial of
  // the deleted one.
  board->spriteSerial = 0;
  if (!IsKelUp()) {
    return false;
  }
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
      "BoardLogic", CBoard::kSpriteId, board->RoundedX(), board->RoundedY(), CBoard::kLayer);
  if (sprite == nullptr) {
    return false;
  }
  if (sprite->m_pLogic != nullptr) {
    // RunForBoard hands this number to FindBoard; a sprite whose number finds no board is marked
    // for deletion.
    sprite->m_pLogic->m_nUser = static_cast<uint32_t>(board->type);
  }
  board->spriteSerial = sprite->GetSerial();
  return true;
}

void DrawBoard(CBoard* board) {
  // The reset wipes the texts of the previous drawing; without it new rows would be drawn over the
  // old ones. It comes before the table lookup, so a type and period without a table leave an
  // empty canvas.
  if (board->GetImageSet() == nullptr ||
      ResetImageFrame(CBoard::ImageSetName(board->type).c_str(), kCanvasFrame) == nullptr) {
    return;
  }
  HighScoreTable* table = GetHighScoreTable(board->type, board->period);
  if (table == nullptr) {
    return;
  }
  const LastInsertedHighScore& last = g_LastInsertedHighScore;
  // True when both sides are relax or both are not, so the row appears on the local and the
  // network board of its kind alike.
  if (last.bValid && board->IsRelax() == (last.nPlayMode == kPlayModeRelax)) {
    DrawBoardRow(CBoard::kInsertedRow, last.row, board);
  }
  for (int32_t n = 1; n <= CBoard::kRowsShown; ++n) {
    // A table with fewer than 15 rows answers null for the rest, and those lines stay blank.
    if (const CHighScoreEntry* row = GetHighScoreEntry(n - 1, table)) {
      DrawBoardRow(n, *row, board);
    }
  }
}

void DrawBoardRow(int32_t rowNo, const CHighScoreEntry& row, CBoard* board) {
  // The rectangles below are those of row 1, with their top at 154. Row 15 moves down by 28 * 14 =
  // 392 to 546, and the inserted row moves up by 50 to 104.
  const int32_t dy = rowNo == CBoard::kInsertedRow ? kInsertedRowOffset : kRowPitch * (rowNo - 1);
  std::string text;
  FormatNumberSeparated(rowNo, &text);
  DrawBoardText(board, rowNo, text.c_str(), Shifted(RECT{38, 154, 83, 176}, dy), kAlignRight);
  DrawBoardText(board, rowNo, row.name.c_str(), Shifted(RECT{109, 154, 381, 176}, dy),
                kAlignLeft);
  FormatNumber64Separated(&text, row.score, nullptr);
  // Relax boards have no level column, so their score field runs on to 590 instead of ending at
  // 522.
  const RECT scoreRect = board->IsRelax() ? RECT{388, 154, 590, 176} : RECT{388, 154, 522, 176};
  DrawBoardText(board, rowNo, text.c_str(), Shifted(scoreRect, dy), kAlignRight);
  if (!board->IsRelax()) {
    FormatNumberSeparated(row.level, &text);
    DrawBoardText(board, rowNo, text.c_str(), Shifted(RECT{533, 154, 589, 176}, dy), kAlignRight);
  }
}

bool DrawBoardText(CBoard* board, int32_t rowNo, const char* text, const RECT& rect,
                   uint32_t alignFlags) {
  CImageSet* set = board->GetImageSet();
  CImage* canvas = set != nullptr ? set->GetImage(kCanvasFrame) : nullptr;
  // DrawBoardRow does not look at the answer, so a text that fails does not keep the row's other
  // columns from being tried.
  if (canvas == nullptr) {
    return false;
  }
  TextStyle style;
  std::strncpy(style.szFontName, "Menu", sizeof style.szFontName - 1);
  style.nSizeX = 0;
  style.nSizeY = 1300;
  style.dwColor = rowNo == CBoard::kInsertedRow ? CBoard::kInsertedRowColour : CBoard::kRowColour;
  style.nOpacity = 255;
  style.dwShadowColor = 0;
  style.nShadowOpacity = 128;
  style.nFlags = alignFlags | kTextFlags;
  style.nLineSpacing = 22;
  style.nCharSpacing = 0;
  return DrawTextOnImageFitted(rect, style, canvas, text);
}
