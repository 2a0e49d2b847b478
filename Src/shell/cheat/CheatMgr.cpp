/*
 * Collects typed keys in a buffer and, when the whole buffer equals a known code, posts that
 * code's command to the window. InitCodes must fill the list and SetWindow must name the window
 * first; Clear drops both, so they are needed again after it.
 */
#include "shell/cheat/CheatMgr.h"

#include <cstdio>
#include <cstring>

#include "gameplay/common/SaveCursor.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinQueue.h"
#include "shell/common/GameCommands.h"

CCheatMgr g_CheatMgr;

namespace {

struct CodeRow {
  const char* text;
  int32_t command;
  int32_t flags;
};

// Codes need capitals or digits, since OnKey stores virtual-key values, and at least
// kMinCodeLength characters. None may begin with another one, because the shorter would fire first
// and clear the buffer.
constexpr CodeRow kCodes[] = {
    {"VORMELK", kCmdLogo, 1},
    {"TRUNDEX", kCmdLogo, 1},
    {"MUVRAN", kCmdToggleFps, 1},
    {"ZUMPRAWEKIL", kCmdUnhandledCode, 1},
    {"QUASTEN", kCmdUnhandledCode, 1},
    {"MORTLUKE", kCmdTogglePauseScreen, 1},
    {"YARBLEDOVN", kCmdToggleDevMode, 0},
    {"FLOXTREMA", kCmdCheatCue, 0},
    {"DRUMBALEK", kCmdCheatPassLevel, 0},
    {"WENTROGU", kCmdCheatTokens, 0},
    {"BLASKOMERIV", kCmdColourCheat, 0},
    {"GRENFALDUMPIKOSV", kCmdDoubleCheat, 0},
};

constexpr int kMinCodeLength = 5;
constexpr int kMaxTypedLength = 200;

}  // namespace

void CCheatMgr::InitCodes() {
  for (const CodeRow& row : kCodes) {
    // Rows are appended, so a second call without Clear adds them again until the list is full.
    if (m_nCount > kMaxCodes - 1) {
      return;
    }
    CheatCode& code = m_Codes[m_nCount++];
    std::snprintf(code.text, sizeof code.text, "%s", row.text);
    code.commandId = row.command;
    code.flags = row.flags;
  }
}

const CheatCode* CCheatMgr::FindCode(const char* text) const {
  for (int i = 0; text != nullptr && i < m_nCount; ++i) {
    if (std::strcmp(m_Codes[i].text, text) == 0) {
      return &m_Codes[i];
    }
  }
  return nullptr;
}

void CCheatMgr::OnKey(int vk) {
  if (vk < '0' || vk > 'Z') {
    ClearTyped();
    return;
  }
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the clock wraps. A gap of 1500 ms still continues the
  // word and 1501 starts a new one. The length stops at 201, which fits the 256 byte buffer with
  // its terminator.
  if (now - m_dwLastKeyTime > kPauseMs || m_nLength > kMaxTypedLength) {
    ClearTyped();
  }
  m_dwLastKeyTime = now;
  m_szTyped[m_nLength++] = static_cast<char>(vk);
  m_szTyped[m_nLength] = '\0';
  if (m_nLength < kMinCodeLength) {
    return;
  }
  const CheatCode* code = FindCode(m_szTyped);
  if (code == nullptr || code->commandId <= 0) {
    return;
  }
  if (m_hWnd != nullptr) {
    PostMessageA(m_hWnd, WM_COMMAND, static_cast<WPARAM>(code->commandId), 0);
  }
  if ((code->flags & 1) == 0) {
    m_bCheated = true;
  }
  ClearTyped();
}

void CCheatMgr::ClearTyped() {
  m_szTyped[0] = '\0';
  m_nLength = 0;
}

void CCheatMgr::Clear() {
  m_hWnd = nullptr;
  ClearTyped();
  m_bCheated = false;
  m_nCount = 0;
}

uint8_t* CCheatMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bCheated ? 1 : 0);
  return out.End();
}

const uint8_t* CCheatMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  const bool cheated = in.Flag();
  // A failed read keeps the present flag.
  if (in.Ok()) {
    m_bCheated = cheated;
  }
  return in.End();
}
