#pragma once

#include <cstdint>

#include "app/gui/ZanGui.h"
#include "gameplay/grid/CargoGrid.h"
#include "shell/state/BaseState.h"

// The developer's cargo layout editor (state 84): a 20 x 14 grid of cargo codes painted with the
// mouse and the number keys, written to and read from the developer's cargo layout file.
class CCargoState : public CBaseState {
public:
  static constexpr int32_t kColumns = 20;
  static constexpr int32_t kRows = 14;
  static constexpr int32_t kLeft = 172;
  static constexpr int32_t kTop = 88;
  // The read takes files from a header and one cell up to a whole 48 x 48 grid.
  static constexpr int64_t kMinFileSize = 9;
  static constexpr int64_t kMaxFileSize = 2336;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  void Reset() override;
  bool Update() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRePaint(int) override;

  // The developer's cargo layout file; false outside developer mode, and the grid kept when the
  // file is refused.
  static bool WriteEditorCargoLayout();
  static bool ReadEditorCargoLayout();
  // The developer files, resolved below the developer data folder; empty outside developer mode.
  static std::string CargoLayoutPath();
  static std::string DefaultBlockerLayoutPath();

  // The cell under the work-space point; false outside the grid.
  static bool CellAt(int32_t x, int32_t y, int32_t* column, int32_t* row);
  static const CargoGrid& Grid() { return s_Grid; }
  uint32_t GetTime() const { return m_nTime; }

private:
  static void SetUpGrid();
  static void WriteDefaultBlockerLayout();
  void EnterScreen();
  void Paint();
  void SetCell(int32_t column, int32_t row, uint8_t code);
  // The grid's tiles queued and painted into the background page.
  static void RedrawGrid();
  static void DrawScreen();

  static CargoGrid s_Grid;
  uint32_t m_nTime = 0;
};

// The editor's control manager; the exit steps clear it.
extern CZanGui g_CargoGui;
