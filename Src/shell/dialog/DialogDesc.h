#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/text/TextStyle.h"
#include "platform/win32/WinMessages.h"

// How a caller describes a dialog before pushing it: pane, position, buttons, pictures and texts
// in pane coordinates, and the command posted when it has closed. One dialog is open at a time,
// so one global description serves; the dialog state reads and updates it for its whole life.

struct DialogButtonDesc {
  std::string imageSet;
  int32_t commandId = 0;
  int32_t x = 0;
  int32_t y = 0;
  bool disabled = false;
  uint32_t flags = 0;
};

struct DialogImageDesc {
  std::string imageSet;
  int32_t frame = 0;
  int32_t x = 0;
  int32_t y = 0;
};

struct DialogTextDesc {
  std::string text;  // UTF-8, at most kMaxText bytes
  std::string textId;
  TextStyle style;
  RECT rect{};
  int32_t styleNo = 0;
  uint32_t flags = 0;
};

struct DialogDesc {
  static constexpr int32_t kMaxButtons = 16;
  static constexpr int32_t kMaxImages = 16;
  static constexpr int32_t kMaxTexts = 8;
  static constexpr size_t kMaxText = 511;
  static constexpr size_t kMaxName = 255;
  // The button flags of the standard buttons: hover-capable, keeping the highlight.
  static constexpr uint32_t kStandardButtonFlags = 640;
  static constexpr uint32_t kTextFlags = 2048;
  static constexpr int32_t kDefaultX = 512;
  static constexpr int32_t kDefaultY = 350;

  int32_t stateId = 0;
  std::string paneSet;
  int32_t paneFrame = 0;
  bool darken = false;
  bool waitCursor = false;
  int32_t x = kDefaultX;
  int32_t y = kDefaultY;
  int32_t buttonCount = 0;
  std::array<DialogButtonDesc, kMaxButtons> buttons{};
  int32_t imageCount = 0;
  std::array<DialogImageDesc, kMaxImages> images{};
  int32_t textCount = 0;
  std::array<DialogTextDesc, kMaxTexts> texts{};
  int32_t resultCommand = 0;
  int32_t resultParam = 0;
  bool noEscape = false;
  bool noEnter = false;
};

extern DialogDesc g_DialogDesc;

// Standard buttons spread along the bottom of the pane, the given non-zero ids left to right;
// false when no id is given or the pane's canvas frame is not loaded.
bool AddDialogButtons(DialogDesc* description, int32_t first, int32_t second, int32_t third);
// A button of g_DialogDesc at (x, 478); false when 16 are there.
bool AddDialogButtonAt(int32_t x, int32_t commandId, const char* imageSet);
// The same at (x, y).
bool AddDialogButtonAtXY(int32_t x, int32_t y, int32_t commandId, const char* imageSet);
// False for a null text or when 8 texts are there.
bool AddDialogText(const char* text, DialogDesc* description, int32_t styleNo, const RECT& rect);
// Frame 1 of the set; false for a null name or when 16 images are there.
bool AddDialogImage(const char* imageSet, DialogDesc* description, int32_t x, int32_t y);
void GetDialogTextStyle(int32_t styleNo, TextStyle* style);
const char* GetDialogButtonImage(int32_t commandId);
