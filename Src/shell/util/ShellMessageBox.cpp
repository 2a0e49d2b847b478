/*
 * Looks up two localized texts and shows them in one message box.
 */
#include "shell/util/ShellMessageBox.h"

#include <string>

#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/WinMessageBox.h"
#include "presentation/util/ShellText.h"
#include "shell/common/GameGlobals.h"

int ShowLocalizedMessageBox(const char* textId, const char* captionId, UINT type) {
  // Both strings are kept in locals so their c_str pointers stay valid while the box is open.
  const std::string text = LocalizedText(textId, "", 509);
  const std::string caption = LocalizedText(captionId, kGameTitle, 126);
  return MessageBoxA(g_hWnd, text.c_str(), caption.c_str(), type);
}
