#pragma once

#include "shell/dialog/DialogBaseState.h"

// The picture of one destination with a big OK button; its frame of the pane set is loaded
// when the dialog opens.
class CDialogDestState : public CDialogBaseState {
public:
  const char* GetPaneName() override;
  void OnDescribe(DialogDesc* description) override;
  bool OnCreate() override;
};
