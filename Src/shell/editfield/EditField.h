#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32/WinMessages.h"

class CDialogEditBase;

// One single-line text-entry field of an edit dialog: painted into the dialog's pane, with a
// caret that blinks on real time while the field has the focus. Its text is UTF-8 and always
// ends between characters; typing takes printable ASCII only, pasting any character but the
// control characters.
struct EditField {
  // The text buffer's size: a field holds at most 511 bytes.
  static constexpr int32_t kMaxLength = 512;
  static constexpr int32_t kBlinkPeriod = 250;
  static constexpr int32_t kHalfWidth = 180;
  static constexpr int32_t kHalfHeight = 18;

  int32_t id = 0;
  int32_t maxLength = kMaxLength;
  int32_t blinkPeriod = kBlinkPeriod;
  std::string text;
  std::string display;
  // Real time (timeGetTime) of the next caret toggle.
  uint32_t nextBlink = 0;
  bool caretOn = false;
  bool focused = false;
  bool dirty = false;
  int32_t centreX = 0;
  int32_t centreY = 0;
  CDialogEditBase* owner = nullptr;
  int32_t x = 0;
  int32_t y = 0;
  RECT paneRect{};
  RECT screenRect{};
};

bool InitEditField(EditField* field, int32_t id, int32_t x, int32_t y);
void ResetEditField(EditField* field);
// The text with the caret appended.
const std::string& GetEditFieldDisplayText(EditField* field);
// Appends one character; false when the field has no room for it.
bool EditFieldAppendChar(EditField* field, char32_t character);
// One typed character: Backspace (8) removes the last character, 32..126 are appended, the rest
// is ignored; an accepted key shows the caret and ticks. False when nothing changed.
bool EditFieldKey(char32_t key, EditField* field);
// Pasted text: control characters (below 32, and 127) are dropped, the rest appended, the whole
// cut to the field's size at a character boundary; false for invalid UTF-8 (nothing is added).
bool EditFieldPaste(EditField* field, std::string_view pasted);
bool DrawEditField(EditField* field);

// Whether now has reached the moment, for 32-bit millisecond clocks that wrap: the two are taken
// to lie within 2^31 ms of each other.
inline bool TimeReached(uint32_t now, uint32_t moment) {
  return static_cast<int32_t>(now - moment) >= 0;
}
