#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

// The base of every screen and modal dialog. Created by the state manager when entered, deleted
// by it when left. Input operations return true when the state handled the input; mouse
// coordinates arrive already mapped by the game manager.
class CZanGameState {
public:
  CZanGameState() = default;
  CZanGameState(const CZanGameState&) = delete;
  CZanGameState& operator=(const CZanGameState&) = delete;
  virtual ~CZanGameState();

  // Stores the id and the parameters; false aborts the change that created the state.
  virtual bool Init(int32_t id, int32_t a, int32_t b, int32_t c);
  virtual void Term();
  virtual void Reset();
  // prevId: the state left behind, or -1.
  virtual bool Enter(int32_t prevId);
  // nextId: the state that will become current.
  virtual bool Exit(int32_t nextId);
  virtual bool Update();
  // modalId: the state opened over this one.
  virtual bool Pause(int32_t modalId);
  // modalId: the modal state that closed.
  virtual bool Resume(int32_t modalId);
  virtual bool OnCommand(int32_t code, int32_t id, LPARAM lParam);
  // True when the state painted the window itself.
  virtual bool OnPaint();
  virtual bool OnChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnImeChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnUniChar(WPARAM wParam, LPARAM lParam);
  virtual bool OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnImeStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnImeEndComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  virtual bool OnKeyDown(WPARAM wParam, LPARAM lParam);
  virtual bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnRButtonUp(WPARAM wParam, int32_t x, int32_t y);

  int32_t GetId() const { return m_nId; }
  int32_t GetA() const { return m_nA; }
  int32_t GetB() const { return m_nB; }
  int32_t GetC() const { return m_nC; }

protected:
  int32_t m_nId = -1;
  int32_t m_nA = 0;
  int32_t m_nB = 0;
  int32_t m_nC = 0;
};
