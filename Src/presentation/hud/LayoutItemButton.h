#pragma once

#include <cstdint>

#include "presentation/layout/LayoutItemBase.h"

class CZanGuiKelButtonCtrl;

// An item with a button of the layout's GUI container that travels with it: the button's
// centre keeps its offset from the item's anchor, and its id is the command it posts.
class CLayoutItemButton : public CLayoutItemBase {
 public:
  ~CLayoutItemButton() override;

  // The base Create, then the button centred at the offset on layer z + 2; false without a GUI
  // container or when the button cannot be made.
  bool CreateButton(int32_t id, const CZanInfo& info, const char* name, int32_t offsetX,
                    int32_t offsetY, const char* setName, int32_t commandId, uint32_t controlFlags);
  void Term() override;
  void Reset() override;
  // The travel step, then the button follows.
  void Update() override;
  CZanGuiKelButtonCtrl* GetButton() const { return FindButton(m_nCommandId); }

  // A button of the layout's GUI container (id and command alike) centred at (x, y); null, with
  // nothing left behind, without a container or when it cannot be made.
  static CZanGuiKelButtonCtrl* AddButton(int32_t commandId, int32_t x, int32_t y, int32_t layer,
                                         const char* setName, uint32_t controlFlags);
  static CZanGuiKelButtonCtrl* FindButton(int32_t commandId);
  // Takes the button out of the container, which deletes it.
  static void RemoveButton(int32_t commandId);
  static void SetButtonEnabled(CZanGuiKelButtonCtrl* button, bool enabled);
  // The centre moved, the hit rectangle along.
  static void MoveButton(CZanGuiKelButtonCtrl* button, int32_t x, int32_t y);

 protected:
  int32_t m_nButtonOffsetX = 0;
  int32_t m_nButtonOffsetY = 0;
  int32_t m_nCommandId = 0;
};
