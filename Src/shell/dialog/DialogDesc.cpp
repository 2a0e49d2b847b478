/*
 * Fills a dialog description with buttons, pictures and texts, and turns style numbers and button
 * ids into fonts and image sets. Each adder takes the next free slot of a fixed array and raises
 * its count, so entries keep the order of the calls. Some adders work on the description passed
 * in. The two that place a button at given coordinates write straight to g_DialogDesc, which
 * OpenDialogDesc overwrites whole, so those calls belong after that copy.
 */
#include "shell/dialog/DialogDesc.h"

#include <cstring>
#include <string_view>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ZanKel.h"
#include "presentation/util/ShellText.h"
#include "shell/dialog/DialogCommands.h"

DialogDesc g_DialogDesc;

namespace {

constexpr int32_t kButtonRowY = 478;
constexpr int32_t kBottomMargin = 45;

struct ButtonImage {
  int32_t commandId;
  const char* imageSet;
};

// kButtonClose has no row because the fallback of GetDialogButtonImage already yields its picture;
// a new button id left out of this table would show the close picture too.
constexpr ButtonImage kButtonImages[] = {
    {kButtonResume, "GAME_DIALOGS_BUTTONS_RESUME"},
    {kButtonOptions, "GAME_DIALOGS_BUTTONS_OPTIONS"},
    {kButtonHelp, "GAME_DIALOGS_BUTTONS_HELP"},
    {kButtonOk, "GAME_DIALOGS_BUTTONS_OK"},
    {kButtonCancel, "GAME_DIALOGS_BUTTONS_CANCEL"},
    {kButtonYes, "GAME_DIALOGS_BUTTONS_YES"},
    {kButtonNo, "GAME_DIALOGS_BUTTONS_NO"},
    {kButtonNext, "GAME_DIALOGS_BUTTONS_NEXT"},
    {kButtonPrev, "GAME_DIALOGS_BUTTONS_PREV"},
    {kButtonSend, "GAME_DIALOGS_BUTTONS_SEND"},
    {kButtonSubmit, "GAME_DIALOGS_BUTTONS_SUBMIT"},
    {kButtonContinue, "GAME_DIALOGS_BUTTONS_CONTINUE"},
    {kButtonQuit, "GAME_DIALOGS_BUTTONS_QUIT"},
    {kButtonNoThanks, "GAME_DIALOGS_BUTTONS_NOTHANKS"},
    {kButtonNew, "GAME_DIALOGS_BUTTONS_NEW"},
    {kButtonDelete, "GAME_DIALOGS_BUTTONS_DELETE"},
    {kButtonBigOk, "GAME_DIALOGS_BUTTONS_BIGOK"},
    {kButtonTipsContinue, "GAME_DIALOGS_BUTTONS_TIPS_CONTINUE"},
    {kButtonTipsDisable, "GAME_DIALOGS_BUTTONS_TIPS_DISABLE"},
};

struct StyleRow {
  const char* font;
  int32_t size;
  uint32_t colour;
  int32_t shadow;
  uint32_t flags;
};

// Styles 1 to 6; any other number is style 1.
constexpr StyleRow kStyles[] = {
    {"Menu", 1100, 0x72231A, 0, 0},     {"Menu", 950, 0x72231A, 0, 0},
    {"Menu", 2000, 0xFFFFFF, 1, 0},     {"Title", 1400, 0xD2D2D2, 0, 3092},
    {"Title", 1400, 0xFFFFFF, 0, 3092}, {"Menu", 1100, 0xF4DE8E, 0, 3072},
};

// A null text becomes an empty string, since a std::string cannot be built from a null pointer.
std::string Bounded(const char* text, size_t maxBytes) {
  return std::string(CutUtf8(text != nullptr ? text : "", maxBytes));
}

}  // namespace

// Zero ids are dropped before the count is taken, so (kButtonYes, 0, kButtonNo) is laid out as two
// buttons and not as three with a gap.
bool AddDialogButtons(DialogDesc* description, int32_t first, int32_t second, int32_t third) {
  int32_t ids[3] = {};
  int32_t count = 0;
  for (const int32_t id : {first, second, third}) {
    if (id != 0) {
      ids[count++] = id;
    }
  }
  if (description == nullptr || count == 0 || g_ZanKel.m_pImageMgr == nullptr) {
    return false;
  }
  // The layout is measured on this frame, so the pane must be loaded before its buttons are added.
  CImage* pane =
      g_ZanKel.m_pImageMgr->GetImage(description->paneSet.c_str(), description->paneFrame);
  if (pane == nullptr) {
    return false;
  }
  const int32_t spacing = count == 2 ? 165 : count == 3 ? 145 : 130;
  // The row is centred on (width - 5) / 2. For a pane 505 wide that is 250, so three buttons get x
  // 105, 250 and 395, and two get 168 and 333. With a single button the spacing is multiplied by
  // zero and has no effect.
  const int32_t firstX = (pane->m_nWidth - 5) / 2 - spacing * (count - 1) / 2;
  // A full array ends the loop early; the result is still true.
  for (int32_t i = 0; i < count && description->buttonCount < DialogDesc::kMaxButtons; ++i) {
    DialogButtonDesc& button = description->buttons[description->buttonCount++];
    button = DialogButtonDesc{GetDialogButtonImage(ids[i]), ids[i], firstX + spacing * i,
                              pane->m_nHeight - kBottomMargin, false,
                              DialogDesc::kStandardButtonFlags};
  }
  return true;
}

bool AddDialogButtonAt(int32_t x, int32_t commandId, const char* imageSet) {
  return AddDialogButtonAtXY(x, kButtonRowY, commandId, imageSet);
}

bool AddDialogButtonAtXY(int32_t x, int32_t y, int32_t commandId, const char* imageSet) {
  if (g_DialogDesc.buttonCount >= DialogDesc::kMaxButtons) {
    return false;
  }
  g_DialogDesc.buttons[g_DialogDesc.buttonCount++] =
      DialogButtonDesc{Bounded(imageSet, DialogDesc::kMaxName), commandId, x, y, false,
                       DialogDesc::kStandardButtonFlags};
  return true;
}

bool AddDialogText(const char* text, DialogDesc* description, int32_t styleNo, const RECT& rect) {
  if (text == nullptr || description == nullptr ||
      description->textCount >= DialogDesc::kMaxTexts) {
    return false;
  }
  DialogTextDesc& block = description->texts[description->textCount++];
  // Clearing the slot first leaves textId and style at their defaults; only the style number is
  // recorded here, for GetDialogTextStyle to resolve.
  block = DialogTextDesc{};
  block.text = Bounded(text, DialogDesc::kMaxText);
  block.rect = rect;
  block.styleNo = styleNo;
  block.flags = DialogDesc::kTextFlags;
  return true;
}

bool AddDialogImage(const char* imageSet, DialogDesc* description, int32_t x, int32_t y) {
  if (imageSet == nullptr || description == nullptr ||
      description->imageCount >= DialogDesc::kMaxImages) {
    return false;
  }
  // The frame is fixed at 1; a caller that wants another one changes the entry afterwards, as
  // ShowGenericDialog does.
  description->images[description->imageCount++] =
      DialogImageDesc{Bounded(imageSet, DialogDesc::kMaxName), 1, x, y};
  return true;
}

void GetDialogTextStyle(int32_t styleNo, TextStyle* style) {
  if (style == nullptr) {
    return;
  }
  // Style numbers count from 1 and rows from 0: style 3 reads row 2, white "Menu" at 2000 with a
  // shadow, while 0 or 7 falls back to row 0.
  const StyleRow& row = kStyles[styleNo >= 1 && styleNo <= 6 ? styleNo - 1 : 0];
  *style = TextStyle{};
  // strncpy adds no terminator when the name fills the space, so the last byte is left as the
  // reset above made it.
  std::strncpy(style->szFontName, row.font, sizeof(style->szFontName) - 1);
  style->nSizeX = 0;
  style->nSizeY = row.size;
  style->dwColor = row.colour;
  style->nOpacity = 255;
  style->nShadowX = row.shadow;
  style->nShadowY = row.shadow;
  style->dwShadowColor = 0;
  style->nShadowOpacity = 128;
  style->nFlags = row.flags;
}

const char* GetDialogButtonImage(int32_t commandId) {
  for (const ButtonImage& entry : kButtonImages) {
    if (entry.commandId == commandId) {
      return entry.imageSet;
    }
  }
  return "GAME_DIALOGS_BUTTONS_CLOSE";
}
