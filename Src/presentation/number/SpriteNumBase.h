#pragma once

#include <cstdint>
#include <string>

#include "app/kel/MultiSprite.h"

// A number drawn with bitmap glyphs: an invisible parent holding the value and child sprites
// that each show one glyph of the parent's image set. Frames 0..9 are the digits, then the
// suffix, separator and prefix glyphs (the clock's colon is its separator). The three kinds of
// number share this layout and differ only in their value and its text.
class CSpriteNumBase : public CMultiSprite {
public:
  // Number flags (m_nFlags).
  enum : int32_t {
    kStarted = 0x1,
    kRightAligned = 0x2,
    kAllHidden = 0x4,
    kCentred = 0x8,
    kZeroPadded = 0x10,
    kSeparated = 0x20,
    kSuffix = 0x40,
    kPrefix = 0x80,
    kCurrency = 0x100,
    kAbsolute = 0x200,
    kDigitsClipped = 0x400,
  };
  static constexpr int32_t kSuffixFrame = 10;
  static constexpr int32_t kSeparatorFrame = 11;
  static constexpr int32_t kPrefixFrame = 12;
  static constexpr int32_t kRunningState = 15;

  CSpriteNumBase(CZanKel* kel, int32_t id) : CMultiSprite(kel, id) {}

  // Lays the glyphs out from the current value and flags.
  void Refresh();
  // Every glyph gets alpha mode and the transparency (0 opaque .. 255 invisible).
  void SetDigitAlpha(int32_t transparency);
  // The logic of a number's parent: refreshes it and runs its glyphs' logics every frame.
  static int RunParent(CDynamic* dynamic);

  int32_t m_nFlags = 0;
  int32_t m_nPadWidth = 0;
  int32_t m_nSpacing = 0;
  int32_t m_nSeparatorFrame = kSeparatorFrame;
  int32_t m_nSuffixFrame = kSuffixFrame;
  int32_t m_nPrefixFrame = kPrefixFrame;

private:
  bool m_bListed = false;

protected:
  struct LogicNames {
    const char* parent;
    KelLogicFn parentFn;
    const char* digit;
    KelLogicFn digitFn;
  };
  // The number's own text, before the suffix and prefix; zero tells whether the value shown is
  // 0 (its leading zeros then stay).
  virtual std::string ValueText(bool* zero) const = 0;

  // Adds the currency glyph's side to the flags when they ask for money.
  static int32_t WithCurrencyGlyph(int32_t flags);
  // The creation steps every kind shares; false leaves the sprite to be deleted by the caller.
  bool Build(const char* setName, int32_t x, int32_t y, int32_t layer, int32_t children,
             const LogicNames& logics);
  // The new number, or null after deleting it when it was not built.
  template <class Number>
  static Number* FinishCreate(Number* number, bool built) {
    if (built) {
      return number;
    }
    Discard(number);
    return nullptr;
  }

private:
  static void Discard(CSpriteNumBase* number);
  std::string Text(bool* zero) const;
  int32_t GlyphFrame(char c) const;
  int32_t GlyphWidth(char c) const;
  void PlaceGlyph(CSprite* child, char c, int32_t x, bool hiddenZero);
};

// The number's logic registered under the name unless the root's logic manager already has it
// (a restarted root starts without the earlier registrations); the template or null.
CLogic* EnsureNumberLogic(const char* name, KelLogicFn function);
