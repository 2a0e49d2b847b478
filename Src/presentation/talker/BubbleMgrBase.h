#pragma once

#include <array>
#include <cstdint>
#include <memory>

class SaveReader;
class SaveWriter;

// One side's speech bubbles: up to five bubble shapes, the text style, and the last text shown
// with its arguments, all carried by the play save. Nothing in this game gives a manager shapes
// or shows a text, so only its bookkeeping runs.
class CBubbleMgrBase {
public:
  static constexpr int32_t kMaxShapes = 5;
  static constexpr size_t kImageSetNameSize = 128;
  static constexpr size_t kTextStyleSize = 124;
  static constexpr size_t kLastTextSize = 1024;
  static constexpr size_t kHeaderSize = 1184;
  static constexpr size_t kShapeSize = 160;

  struct Shape {
    char sImageSet[kImageSetNameSize] = {};
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nRight = 0;
    int32_t nBottom = 0;
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nValue = 0;
    int32_t nButtonKind = 0;
    int32_t nMeasure = 0;
  };
  // The six arguments the last text was shown with.
  struct LastArgs {
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nValue = 0;
    int32_t nButtonKind = 0;
    int32_t nCommandId = 0;
    int32_t nContext = 0;
  };

  CBubbleMgrBase() { Reset(); }
  CBubbleMgrBase(const CBubbleMgrBase&) = delete;
  CBubbleMgrBase& operator=(const CBubbleMgrBase&) = delete;
  virtual ~CBubbleMgrBase() = default;

  // The display sprite removed, every shape freed, then Reset.
  virtual void Term();
  virtual void Reset();
  virtual void ClearLastText();
  // The header and a record per shape; null for a null pointer or when the bytes do not fit.
  virtual uint8_t* Save(uint8_t* ptr, uint8_t* end);
  // Term, then the block; null, leaving the manager reset, for a null pointer, bytes that end
  // early or a shape count outside 0..5.
  virtual const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
  // The display sprite by its logic; false when that logic or the sprite cannot be made.
  virtual bool CreateDisplaySprite();
  virtual void RemoveDisplaySprite();

  int32_t GetCount() const { return m_nCount; }
  int32_t GetCurrentBubble() const { return m_nCurrent; }
  uint32_t GetDisplaySprite() const { return m_nDisplaySprite; }

private:
  bool LoadBlock(SaveReader& in);
  static void LoadShape(SaveReader& in, Shape& shape);
  static void SaveShape(SaveWriter& out, const Shape& shape);

  int32_t m_nCount = 0;
  std::array<std::unique_ptr<Shape>, kMaxShapes> m_Shapes;
  std::array<uint8_t, kTextStyleSize> m_TextStyle = {};
  int32_t m_nCurrent = -1;
  int32_t m_nContext = 0;
  uint32_t m_nDisplaySprite = 0;
  char m_sLastText[kLastTextSize] = {};
  LastArgs m_Last;
};

// The talker's managers, one a side.
class CTalkerBubbleMgr : public CBubbleMgrBase {};
