/*
 * Supplies the shared pieces of the game application tests: a clock that counts waits, and an
 * application whose factory methods build a forwarding window and a recording manager. Mouse input
 * goes from the window to the manager, which adds one line of text per event to a vector held by
 * the application, so the record and the deleted flag can still be read once the manager is gone.
 * The fixture resets the window layer and installs the fake clock at 50000 ms before a test, and
 * resets both afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameMgr.h"
#include "app/game/ZanGameWnd.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/Handle32.h"
#include "platform/win32/WinBackend.h"

// A fake clock that counts how it was asked to wait.
class CCountingClock : public CFakeClock {
public:
  void Sleep(uint32_t ms) override {
    ++m_nSleeps;
    CFakeClock::Sleep(ms);
  }
  void Spin() override {
    ++m_nSpins;
    CFakeClock::Spin();
  }
  int m_nSleeps = 0;
  int m_nSpins = 0;
};

// Records what reaches it; quits the application after a number of active frames.
class CRecordingMgr : public CZanGameMgr {
public:
  // Both pointers refer to storage the caller owns. The flag may be null, the event list may not,
  // and both must outlive the manager, since the destructor writes through the flag.
  CRecordingMgr(bool* deleted, std::vector<std::string>* events)
      : m_pDeleted(deleted), m_Events(*events) {}
  ~CRecordingMgr() override {
    if (m_pDeleted != nullptr) {
      *m_pDeleted = true;
    }
  }
  int Update() override {
    CZanGameMgr::Update();
    ++m_nFrames;
    // The equality test asks for Quit on a single frame: with 3, the third active frame calls it
    // and later ones do not. 0 turns it off.
    if (m_nQuitAfter > 0 && m_nFrames == m_nQuitAfter) {
      GetApp()->Quit(7, 8);
    }
    return 1;
  }
  int UpdateInactive() override {
    ++m_nInactiveFrames;
    return 0;
  }
  bool OnCommand(int32_t code, int32_t id, LPARAM) override {
    m_Events.push_back("command " + std::to_string(code) + " " + std::to_string(id));
    return true;
  }
  bool OnKeyDown(WPARAM wParam, LPARAM) override {
    m_Events.push_back("keydown " + std::to_string(wParam));
    return true;
  }
  bool OnLButtonDown(WPARAM, int32_t x, int32_t y) override {
    m_Events.push_back("lbuttondown " + std::to_string(x) + " " + std::to_string(y));
    return true;
  }
  bool OnMouseMove(WPARAM, int32_t x, int32_t y) override {
    m_Events.push_back("mousemove " + std::to_string(x) + " " + std::to_string(y));
    return true;
  }

  bool* m_pDeleted;
  int m_nQuitAfter = 0;
  int m_nFrames = 0;
  int m_nInactiveFrames = 0;
  std::vector<std::string>& m_Events;
};

// Passes mouse input on to the manager, as the game's window does.
class CForwardingWnd : public CZanGameWnd {
public:
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override {
    return GetMgr() != nullptr && GetMgr()->OnLButtonDown(wParam, x, y);
  }
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override {
    return GetMgr() != nullptr && GetMgr()->OnMouseMove(wParam, x, y);
  }
};

class CTestApp : public CZanGameApp {
public:
  CZanGameWnd* NewWnd() override { return new CForwardingWnd(); }
  CZanGameMgr* NewMgr() override {
    m_bMgrDeleted = false;
    return new CRecordingMgr(&m_bMgrDeleted, &m_Events);
  }
  void OnExit() override { ++m_nExits; }
  // The cast is unchecked, so an override of NewMgr must return a CRecordingMgr or a class derived
  // from it.
  CRecordingMgr* Mgr() const { return static_cast<CRecordingMgr*>(GetMgr()); }

  bool m_bMgrDeleted = false;
  int m_nExits = 0;
  // What the manager saw; kept here because WM_DESTROY deletes the manager.
  std::vector<std::string> m_Events;
};

class ZanGameAppFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResetWindowLayerForTests();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(50000);
  }
  void TearDown() override {
    ResetWindowLayerForTests();
    ResetClockForTests();
  }
  // Any non-null pointer serves as the program's instance handle.
  HINSTANCE Instance() { return reinterpret_cast<HINSTANCE>(&m_InstanceToken); }

  CCountingClock m_Clock;
  char m_InstanceToken = 0;
};
