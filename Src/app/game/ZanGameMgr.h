#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

class CZanGameApp;
class CZanGameWnd;

// The game-manager base: paces frames, measures the frame delta and the frames per second, and
// receives input as operations that return whether they handled it. Times are timeGetTime
// milliseconds.
class CZanGameMgr {
public:
  static constexpr uint32_t kMaxFrameDelta = 100;

  CZanGameMgr() = default;
  CZanGameMgr(const CZanGameMgr&) = delete;
  CZanGameMgr& operator=(const CZanGameMgr&) = delete;
  virtual ~CZanGameMgr();

  // cmdLine is for derived managers.
  virtual bool Init(CZanGameWnd* wnd, const char* cmdLine);
  virtual void Term();
  virtual void Reset();
  virtual bool IsInitialized();
  // One frame's pacing and counting; a derived manager calls it first in its own Update.
  virtual int Update();
  virtual int UpdateInactive();
  virtual bool OnCommand(int32_t code, int32_t id, LPARAM lParam);
  virtual bool OnPaint();
  virtual bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnRButtonUp(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnSysCommand(WPARAM wParam);
  virtual bool OnSysKeyDown(WPARAM wParam, LPARAM lParam);
  virtual bool OnKeyDown(WPARAM wParam, LPARAM lParam);
  virtual bool OnKeyUp(WPARAM wParam, LPARAM lParam);
  virtual bool OnChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnImeChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnUniChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnImeStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnImeEndComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  // Maps window client coordinates into the manager's own space; the base keeps them.
  virtual bool TransformPoint(int32_t& x, int32_t& y);

  CZanGameWnd* GetWnd() const { return m_pWnd; }
  CZanGameApp* GetApp() const { return m_pApp; }
  bool GetSleep() const { return m_bSleep; }
  void SetSleep(bool sleep) { m_bSleep = sleep; }
  uint32_t GetFps() const { return m_nFps; }
  uint32_t GetFrameCap() const { return m_nFrameCap; }
  void SetFrameCap(uint32_t cap) { m_nFrameCap = cap; }
  uint32_t GetMinFrameTime() const { return m_dwMinFrameTime; }
  void SetMinFrameTime(uint32_t ms) { m_dwMinFrameTime = ms; }
  uint32_t GetFrameDelta() const { return m_dwFrameDelta; }
  uint32_t GetLastUpdateTime() const { return m_dwLastUpdate; }
  uint32_t GetLastFrameEnd() const { return m_dwLastFrameEnd; }

protected:
  CZanGameWnd* m_pWnd = nullptr;
  CZanGameApp* m_pApp = nullptr;
  bool m_bSleep = false;
  uint32_t m_nFps = 0;
  uint32_t m_nFrameCap = 0;
  uint32_t m_nFrameCount = 0;
  uint32_t m_dwSecondStart = 0;
  uint32_t m_dwMinFrameTime = 0;
  uint32_t m_dwLastUpdate = 0;
  uint32_t m_dwFrameDelta = 0;
  uint32_t m_dwLastFrameEnd = 0;

private:
  // Waits out what is left of the minimum frame time and returns the frame's end.
  uint32_t PaceFrame(uint32_t now);
};
