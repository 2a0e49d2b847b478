#pragma once

#include <cstdint>
#include <string>

#include "foundation/object/ZanObject.h"
#include "platform/win32/WinMessages.h"

class CHighScoreEntry;
class CImageSet;
class CSprite;

// One high-score board of the scores screen: a sprite showing frame 1 of the board's image set,
// a canvas redrawn from frame 0 with the rows of the board's table; frame 2 is its title.
class CBoard : public CZanObject {
public:
  enum : int32_t { kDeliveryLocal = 1, kDeliveryNet = 2, kRelaxLocal = 3, kRelaxNet = 4 };
  static constexpr int32_t kTypeCount = 4;
  static constexpr int32_t kSpriteId = 9001;
  static constexpr int32_t kTitleSpriteId = 97301;
  static constexpr int32_t kLayer = 100;
  static constexpr int32_t kPeriod = 2;
  static constexpr int32_t kRowsShown = 15;
  // The canvas's own rows are 1..15; the last game's row is drawn as row 0 above them.
  static constexpr int32_t kInsertedRow = 0;
  static constexpr uint32_t kRowColour = 0xFFFFFF;
  static constexpr uint32_t kInsertedRowColour = 0x2790FD;

  CBoard(int32_t type, float x, float y);
  ~CBoard() override;

  // "DELIVERY_LOCAL" .. "RELAX_NET", null for another type.
  static const char* TypeName(int32_t type);
  // The image set of the type: SCORES_BOARDS_ and the type's name.
  static std::string ImageSetName(int32_t type);
  bool IsRelax() const { return type == kRelaxLocal || type == kRelaxNet; }
  CImageSet* GetImageSet() const;
  // The board's sprite while it lives (a sprite deleted behind the board's back is not found).
  CSprite* GetSprite() const;
  int32_t RoundedX() const;
  int32_t RoundedY() const;

  int32_t type = 0;
  int32_t period = kPeriod;
  float x = 0;
  float y = 0;
  float scale = 0.75f;
  float targetX = 0;
  float targetY = 0;
  uint32_t spriteSerial = 0;
};

// The board's old sprite deleted and a new one made at its rounded position; false when the
// sprite library is down or refuses it.
bool CreateBoardSprite(CBoard* board);
// The canvas reset from frame 0, then the last game's row (on the boards of its mode) and the
// table's first 15 rows.
void DrawBoard(CBoard* board);
void DrawBoardRow(int32_t rowNo, const CHighScoreEntry& row, CBoard* board);
bool DrawBoardText(CBoard* board, int32_t rowNo, const char* text, const RECT& rect,
                   uint32_t alignFlags);
