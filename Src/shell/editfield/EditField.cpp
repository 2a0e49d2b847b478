/*
 * Holds one entry field's text, changes it for typed and pasted input, and paints it. Both kinds
 * of input end in field->text, whose size in bytes stays below maxLength, and both mark the field
 * dirty. DrawEditField paints frame and text into the owner's pane and clears the mark. It lays
 * the text out in paneRect, which InitEditField leaves empty, so that has to be filled in before
 * drawing.
 */
#include "shell/editfield/EditField.h"

#include <cstring>
#include <vector>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/string/ZanStringUtf.h"
#include "graphics/text/TextStyle.h"
#include "platform/win32/Clock.h"
#include "shell/editfield/DialogEditBase.h"
#include "presentation/util/ShellImages.h"
#include "shell/common/ShellLog.h"
#include "presentation/util/ShellText.h"

namespace {

constexpr char32_t kBackspace = 8;

// One byte of maxLength is held back, so 512 leaves 511 for text. maxLength must be at least 1, as
// 0 would become a huge unsigned size.
size_t Room(const EditField& field) { return static_cast<size_t>(field.maxLength - 1); }

// The bytes of the last character of a valid UTF-8 text.
size_t LastCharacterSize(const std::string& text) {
  // The text must not be empty, or the subtraction wraps; EditFieldKey checks that first.
  size_t start = text.size() - 1;
  // Bytes of the form 10xxxxxx continue a character, so the walk goes back to its first byte: for
  // C3 A9 it steps from A9 to C3 and the size is 2.
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
  }
  return text.size() - start;
}

bool IsControl(char32_t c) { return c < 32 || c == 127; }

TextStyle FieldStyle() {
  TextStyle style;
  std::strncpy(style.szFontName, "Title", sizeof(style.szFontName) - 1);
  style.nSizeX = 0;
  style.nSizeY = 1400;
  style.dwColor = 0xD2D2D2;
  style.nOpacity = 255;
  style.dwShadowColor = 0;
  style.nShadowOpacity = 128;
  style.nFlags = 3092;
  return style;
}

void Tick() {
  if (g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->Play("GAME_TICK");
  }
}

}  // namespace

bool InitEditField(EditField* field, int32_t id, int32_t x, int32_t y) {
  if (field == nullptr) {
    return false;
  }
  // The reset clears the whole struct, so the owner has to be saved and put back.
  CDialogEditBase* owner = field->owner;
  ResetEditField(field);
  field->owner = owner;
  field->id = id;
  field->x = x;
  field->y = y;
  field->centreX = x;
  field->centreY = y;
  // Blink times are compared by their difference, so the first one starts from now.
  field->nextBlink = timeGetTime();
  field->dirty = true;
  return true;
}

void ResetEditField(EditField* field) {
  if (field != nullptr) {
    *field = EditField{};
  }
}

const std::string& GetEditFieldDisplayText(EditField* field) {
  field->display = field->text + "_";
  return field->display;
}

bool EditFieldAppendChar(EditField* field, char32_t character) {
  // With 510 bytes held, a two-byte character would make 512 and is refused whole, while a
  // one-byte one still fits in 511.
  char bytes[4];
  const int64_t size = ZanEncodeUtf8(&character, 1, bytes, sizeof(bytes));
  if (size <= 0 || field->text.size() + static_cast<size_t>(size) > Room(*field)) {
    return false;
  }
  field->text.append(bytes, static_cast<size_t>(size));
  return true;
}

bool EditFieldKey(char32_t key, EditField* field) {
  if (field == nullptr) {
    return false;
  }
  if (key == kBackspace) {
    if (field->text.empty()) {
      return false;
    }
    // A whole character goes, so a pasted accented letter never leaves half of itself.
    field->text.resize(field->text.size() - LastCharacterSize(field->text));
  } else if (key < 32 || key > 126 || !EditFieldAppendChar(field, key)) {
    return false;
  }
  // The blink period starts over, which keeps the caret visible while keys keep coming.
  field->caretOn = true;
  field->nextBlink = timeGetTime() + static_cast<uint32_t>(field->blinkPeriod);
  field->dirty = true;
  Tick();
  return true;
}

bool EditFieldPaste(EditField* field, std::string_view pasted) {
  if (field == nullptr) {
    return false;
  }
  const std::string source(pasted);
  std::vector<char32_t> points(source.size() + 1);
  const int32_t count =
      ZanDecodeUtf8(points.data(), source.c_str(), static_cast<int32_t>(points.size()));
  if (count < 0) {
    LogPrintf("The pasted text is not valid UTF-8 and was left out\n");
    return false;
  }
  std::string kept = field->text;
  for (int32_t i = 0; i < count; ++i) {
    if (!IsControl(points[i])) {
      char bytes[4];
      const int64_t size = ZanEncodeUtf8(&points[i], 1, bytes, sizeof(bytes));
      kept.append(bytes, static_cast<size_t>(size > 0 ? size : 0));
    }
  }
  // The old text stands first, so a cut takes the end of the pasted part: 509 bytes plus "ab" and
  // a three-byte character make 514, and what stays is the 511 up to "ab".
  field->text = std::string(CutUtf8(kept, Room(*field)));
  field->dirty = true;
  return true;
}

bool DrawEditField(EditField* field) {
  CImage* canvas = field != nullptr && field->owner != nullptr ? field->owner->GetPaneFrame()
                                                               : nullptr;
  if (canvas == nullptr) {
    return false;
  }
  if (CImage* frame =
          g_ZanKel.m_pImageMgr->GetImage("GAME_DIALOGS_EDITS", field->focused ? 2 : 1)) {
    canvas->BlitFrom(frame, field->x, field->y);
  }
  const RECT inner{field->paneRect.left + 1, field->paneRect.top + 3, field->paneRect.right - 1,
                   field->paneRect.bottom - 1};
  const std::string& shown =
      field->focused && field->caretOn ? GetEditFieldDisplayText(field) : field->text;
  DrawTextOnImage(FieldStyle(), shown.c_str(), canvas, inner);
  field->dirty = false;
  return true;
}
