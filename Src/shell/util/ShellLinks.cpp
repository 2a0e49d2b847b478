/*
 * Wraps the platform's links, files, clipboard, message boxes and window title for the shell. Most
 * calls check their arguments, then report success as a bool. FileExists also serves
 * FindPartnerImage, and the message boxes and the title act on the main window g_hWnd.
 */
#include "shell/util/ShellLinks.h"

#include <cstdio>

#include "foundation/info/ZanInfo.h"
#include "foundation/string/ZanStringUtf.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/file/FileSystem.h"
#include "platform/win32/UrlLauncher.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinWindow.h"
#include "platform/win32/WinQueue.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "presentation/util/ShellText.h"

namespace {

constexpr int32_t kMaxTitleUnits = 255;

bool IsPrintableAscii(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    // Bytes from 0x80 up fail either way: negative where char is signed, above 126 where it is
    // not.
    if (*p < 32 || *p > 126) {
      return false;
    }
  }
  return true;
}

// A title beyond plain ASCII must be valid UTF-8 of at most 255 UTF-16 units, the most a
// window title holds.
bool FitsWideTitle(const char* text) {
  // One slot beyond the limit: each code point needs at least one unit, so 256 decoded points
  // already exceed 255 units and are refused.
  char32_t points[kMaxTitleUnits + 1];
  const int32_t count = ZanDecodeUtf8(points, text, kMaxTitleUnits + 1);
  if (count < 0) {
    return false;
  }
  int32_t units = 0;
  for (int32_t i = 0; i < count; ++i) {
    // Points above U+FFFF take a surrogate pair: 127 of them make 254 units and pass, 128 make 256
    // and fail.
    units += points[i] > 0xFFFF ? 2 : 1;
  }
  return units <= kMaxTitleUnits;
}

}  // namespace

bool OpenUrl(const char* text) { return OpenUrlWithBrowser(text); }

bool OpenUrlWithBrowser(const char* text) { return LaunchUrlHandler(text); }

bool FileExists(const char* path) { return path != nullptr && IsReadableRegularFile(path); }

bool ReadClipboardText(std::string* text) {
  if (text == nullptr || !GetClipboardTextUtf8(text)) {
    return false;
  }
  // Only the cut text's length is used, so the string is shortened in place.
  text->resize(CutUtf8(*text, 255).size());
  return true;
}

bool WriteClipboardText(const char* text) { return SetClipboardTextUtf8(text); }

bool CopyFileToClipboard(const char* path) {
  std::string text;
  // A file that is unreadable or empty leaves the clipboard as it was.
  return path != nullptr && ZanReadWholeFile(path, text) && !text.empty() &&
         WriteClipboardText(text.c_str());
}

bool FindPartnerImage(const char* name, std::string* path) {
  // Cleared first, so every false return leaves an empty path; path itself must not be null.
  path->clear();
  // The limit is tested before the ending is added: 255 characters pass and become a candidate of
  // 259.
  if (name == nullptr || g_sExePath.size() + std::string(name).size() >= 256) {
    return false;
  }
  for (const char* type : {".png", ".jpg", ".jp2"}) {
    const std::string candidate = g_sExePath + name + type;
    if (FileExists(candidate.c_str())) {
      *path = candidate;
      return true;
    }
  }
  return false;
}

void ShowStartupError(const char* text) {
  // Written before the box, which waits for an answer.
  std::fprintf(stderr, "%s: %s\n", kGameTitle, text);
  MessageBoxA(g_hWnd, text, kGameTitle, MB_ICONERROR);
}

void ShowSpecialMessage(const char* text) {
  static int s_nShown = 0;
  if (!g_bSpecialDebug) {
    return;
  }
  const std::string caption = "Special Message #" + std::to_string(++s_nShown);
  MessageBoxA(g_hWnd, text != nullptr ? text : "", caption.c_str(), MB_OK);
}

bool SetWindowTitleText(const char* text) {
  // Plain ASCII skips the decoding; only other texts go through FitsWideTitle.
  return text != nullptr && (IsPrintableAscii(text) || FitsWideTitle(text)) &&
         SetWindowTextA(g_hWnd, text) != FALSE;
}

bool SetGameWindowTitle() {
  const bool set = SetWindowTitleText(LocalizedText("ZNS_GAME_TITLE", kGameTitle, 99).c_str());
  // The command is posted, so it is handled later from the message queue. It goes out even when
  // setting the title failed; the result reports the title alone.
  if (GetCurrentStateId() == kStateTitle) {
    PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdTitle), 0);
  }
  return set;
}
