#pragma once

#include <cstdint>

#include "platform/win32/WinAccelerators.h"
#include "platform/win32/WinMessages.h"

class CZanGameWnd;
class CZanGameMgr;

// Start flags of ZanGameAppStartInfo.
inline constexpr uint32_t kZanAppWindowed = 0x001;
inline constexpr uint32_t kZanAppNoMinMaxBox = 0x002;
inline constexpr uint32_t kZanAppCentred = 0x004;
inline constexpr uint32_t kZanAppDoubleClicks = 0x008;
inline constexpr uint32_t kZanAppOwnDC = 0x010;
inline constexpr uint32_t kZanAppNoMenu = 0x020;
inline constexpr uint32_t kZanAppBorderedPopup = 0x040;
inline constexpr uint32_t kZanAppHidden = 0x080;
inline constexpr uint32_t kZanAppNoSizingBorder = 0x100;

inline constexpr uint32_t kZanAppStartInfoSize = 788;

// The start record handed to CZanGameApp::Init, 788 bytes. The instance handle travels in a
// 32-bit slot (see ZanHandleTo32).
struct ZanGameAppStartInfo {
  uint32_t dwSize;
  uint32_t dwFlags;
  uint32_t hInstance32;
  char szCmdLine[256];
  char szResName[128];
  char szTitle[256];
  char szClassName[128];
  int32_t nWidth;
  int32_t nHeight;
};
static_assert(sizeof(ZanGameAppStartInfo) == kZanAppStartInfoSize);

// The application: registers the window class, creates the one window and the game manager
// through its factory operations, runs the polling message loop and one frame per idle pass.
class CZanGameApp {
public:
  CZanGameApp() = default;
  CZanGameApp(const CZanGameApp&) = delete;
  CZanGameApp& operator=(const CZanGameApp&) = delete;
  virtual ~CZanGameApp();

  // windowClass and createParams replace the defaults when given.
  virtual bool Init(const ZanGameAppStartInfo* startInfo, const WNDCLASSA* windowClass,
                    const CREATESTRUCTA* createParams);
  virtual bool InitFromArgs(HINSTANCE instance, const char* title, const char* resName,
                            const char* cmdLine, uint32_t flags, int32_t width, int32_t height);
  virtual bool InitDefault(HINSTANCE instance, const char* name);
  virtual void Term();
  virtual void Reset();
  // 1 when WM_QUIT arrives, 0 without a window.
  virtual int Run();
  virtual void Quit(int32_t a, int32_t b);
  virtual void OnIdle();
  virtual void ReleaseMgr();
  virtual bool OnCommand(int32_t code, int32_t id, LPARAM lParam);
  virtual bool LoadAccelerators(const char* resName);
  virtual void OnExit();
  virtual CZanGameWnd* NewWnd();
  virtual CZanGameMgr* NewMgr();
  virtual void DeleteWnd();
  virtual void DeleteMgr();
  virtual void InitWindowClass();
  virtual void InitCreateParams();

  // One pass of Run's loop: every waiting message, then one idle pass; false at WM_QUIT.
  bool RunPass(HWND hwnd);

  CZanGameWnd* GetWnd() const { return m_pWnd; }
  CZanGameMgr* GetMgr() const { return m_pMgr; }
  HINSTANCE GetInstance() const { return m_hInstance; }
  HACCEL GetAccelerators() const { return m_hAccel; }
  const ZanGameAppStartInfo& GetStartInfo() const { return m_StartInfo; }
  const WNDCLASSA& GetWndClass() const { return m_WndClass; }
  const CREATESTRUCTA& GetCreateParams() const { return m_CreateParams; }
  bool IsActive() const { return m_bActive; }
  void SetActive(bool active) { m_bActive = active; }
  bool IsRunning() const { return m_bRunning; }
  bool IsQuitting() const { return m_bQuitting; }
  int32_t GetQuitA() const { return m_nQuitA; }
  int32_t GetQuitB() const { return m_nQuitB; }

protected:
  // Deletes the manager and makes sure the window no longer reaches it.
  void DropMgr();

  CZanGameWnd* m_pWnd = nullptr;
  CZanGameMgr* m_pMgr = nullptr;
  HINSTANCE m_hInstance = nullptr;
  HACCEL m_hAccel = nullptr;
  ZanGameAppStartInfo m_StartInfo{};
  WNDCLASSA m_WndClass{};
  CREATESTRUCTA m_CreateParams{};
  bool m_bActive = false;
  bool m_bRunning = false;
  bool m_bQuitting = false;
  int32_t m_nQuitA = 0;
  int32_t m_nQuitB = 0;
};
