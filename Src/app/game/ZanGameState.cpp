/*
 * Supplies the neutral behaviour of a game state: it stores its id and three numbers, accepts
 * every transition and handles no input. The state manager calls Init before Enter, and Term
 * before deleting.
 */
#include "app/game/ZanGameState.h"

CZanGameState::~CZanGameState() { CZanGameState::Reset(); }

// The state manager later reads this id to tell other states who left or closed, so an overriding
// Init should call this one.
bool CZanGameState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  m_nId = id;
  m_nA = a;
  m_nB = b;
  m_nC = c;
  return true;
}

// Reaches a derived Reset, unlike the destructor, which runs only the one here.
void CZanGameState::Term() { Reset(); }

void CZanGameState::Reset() {
  m_nId = -1;
  m_nA = 0;
  m_nB = 0;
  m_nC = 0;
}

// The state manager ignores the results of Enter, Exit, Pause and Resume; only a false Init stops
// a change.
bool CZanGameState::Enter(int32_t) { return true; }
bool CZanGameState::Exit(int32_t) { return true; }
bool CZanGameState::Update() { return true; }
bool CZanGameState::Pause(int32_t) { return true; }
bool CZanGameState::Resume(int32_t) { return true; }
bool CZanGameState::OnCommand(int32_t, int32_t, LPARAM) { return false; }
bool CZanGameState::OnPaint() { return false; }
bool CZanGameState::OnChar(WPARAM, LPARAM) { return false; }
bool CZanGameState::OnImeChar(WPARAM, LPARAM) { return false; }
bool CZanGameState::OnUniChar(WPARAM, LPARAM) { return false; }
bool CZanGameState::OnImeComposition(HWND, WPARAM, LPARAM) { return false; }
bool CZanGameState::OnImeStartComposition(HWND, WPARAM, LPARAM) { return false; }
bool CZanGameState::OnImeEndComposition(HWND, WPARAM, LPARAM) { return false; }
bool CZanGameState::OnKeyDown(WPARAM, LPARAM) { return false; }
bool CZanGameState::OnMouseMove(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameState::OnLButtonDown(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameState::OnRButtonDown(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameState::OnLButtonUp(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameState::OnRButtonUp(WPARAM, int32_t, int32_t) { return false; }
