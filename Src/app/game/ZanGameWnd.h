#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

class CZanGameApp;
class CZanGameMgr;

// The window object: owns the one top-level window. The static window procedure reaches the
// object through s_pGameWnd and turns each message into one virtual operation; the base versions
// pass input on to the game manager (mouse messages excepted).
class CZanGameWnd {
public:
  CZanGameWnd();
  CZanGameWnd(const CZanGameWnd&) = delete;
  CZanGameWnd& operator=(const CZanGameWnd&) = delete;
  virtual ~CZanGameWnd();

  virtual bool Create(const CREATESTRUCTA* createParams, CZanGameApp* app, bool show);
  virtual void Destroy();
  virtual void Reset();
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool OnCommand(int32_t code, int32_t id, LPARAM lParam);
  virtual bool OnCreate(LPARAM lParam);
  virtual bool OnClose();
  virtual bool OnMove(int32_t x, int32_t y);
  virtual bool OnSize(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnPaint();
  virtual bool OnChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnImeChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnImeStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnImeEndComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnUniChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnKeyDown(WPARAM wParam, LPARAM lParam);
  virtual bool OnKeyUp(WPARAM wParam, LPARAM lParam);
  virtual bool OnSysKeyDown(WPARAM wParam, LPARAM lParam);
  virtual bool OnSysCommand(WPARAM wParam);
  virtual bool OnActivateApp(WPARAM wParam, LPARAM lParam);
  virtual bool OnDestroy();
  virtual bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnRButtonUp(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnLButtonDblClk(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnRButtonDblClk(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnWmCommand(WPARAM wParam, LPARAM lParam);

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The live window object; null when none.
  static CZanGameWnd* GetGameWnd() { return s_pGameWnd; }

  HWND GetHwnd() const { return m_hWnd; }
  CZanGameApp* GetApp() const { return m_pApp; }
  CZanGameMgr* GetMgr() const { return m_pMgr; }
  // The application releases the manager; the window must not reach it afterwards.
  void ForgetMgr() { m_pMgr = nullptr; }
  bool IsClosing() const { return m_bClosing; }

protected:
  HWND m_hWnd = nullptr;
  CZanGameApp* m_pApp = nullptr;
  CZanGameMgr* m_pMgr = nullptr;
  bool m_bClosing = false;

private:
  // Runs the operation for a message; false when it has none or it did not handle it.
  bool Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* known);
  bool RouteMouse(UINT message, WPARAM wParam, LPARAM lParam, bool* known);

  static CZanGameWnd* s_pGameWnd;
};
