#pragma once

#include <array>
#include <cstdint>

#include "shell/dialog/DialogBaseState.h"
#include "shell/editfield/EditField.h"

// A dialog with up to 16 text-entry fields painted into its pane. Typed characters go to the
// focused field, Tab and Shift+Tab move the focus, a click inside a field focuses it and Ctrl+V
// (kCmdPaste) pastes; the carets blink on real time, so they go on while game time stands
// still under the dialog.
class CDialogEditBase : public CDialogBaseState {
public:
  static constexpr int32_t kMaxFields = 16;

  void Reset() override;
  bool Update() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnChar(WPARAM wParam, LPARAM lParam) override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool RedrawPane() override;

  // Sets up the field for this dialog at (x, y) of the pane; the caller counts it in.
  bool AddEditField(int32_t y, int32_t x, EditField* field, CDialogEditBase* dialog, int32_t id,
                    const char* initialText);
  EditField* FindFocusedField();
  EditField* FindFieldAt(int32_t y, int32_t x);
  EditField* FindFieldById(int32_t id);
  void FocusNext();
  void FocusPrev();
  void UpdateCarets();

  int32_t GetFieldCount() const { return m_nFieldCount; }
  EditField* GetField(int32_t index);

protected:
  // The next free field added at (x, y) with the id and counted in; the first one added takes
  // the focus. Null when the dialog is full or the field could not be set up.
  EditField* AddField(int32_t x, int32_t y, int32_t id, const char* initialText);

private:
  int32_t FocusedIndex();
  void FocusOnly(int32_t index);
  void Paste();

  int32_t m_nFieldCount = 0;
  std::array<EditField, kMaxFields> m_aFields{};
};
