/*
 * Keeps a GUI button beside a layout item. CreateButton makes the item and then the button, Update
 * moves the button after the item's travel step, and Term removes it before the base is torn down.
 * The item holds the command id rather than a pointer and searches the container by it at each
 * use, so a button that is gone is simply not found.
 */
#include "presentation/hud/LayoutItemButton.h"

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/ZanKel.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/layout/LayoutPlacement.h"

CLayoutItemButton::~CLayoutItemButton() {
  // The call is qualified because any derived part is already gone when this destructor runs.
  if (IsCreated()) {
    CLayoutItemButton::Term();
  }
}

bool CLayoutItemButton::CreateButton(int32_t id, const CZanInfo& info, const char* name,
                                     int32_t offsetX, int32_t offsetY, const char* setName,
                                     int32_t commandId, uint32_t controlFlags) {
  m_nButtonOffsetX = offsetX;
  m_nButtonOffsetY = offsetY;
  m_nCommandId = commandId;
  if (!CLayoutItemBase::Create(id, info, name)) {
    return false;
  }
  // When only the button fails, the base item has already been created and is left standing.
  return AddButton(commandId, ClampedSum(m_nX, offsetX), ClampedSum(m_nY, offsetY),
                   ClampedSum(GetZ(), 2), setName, controlFlags) != nullptr;
}

void CLayoutItemButton::Term() {
  // The button is found by its command id, so it must go before Reset clears the id.
  if (m_nCommandId > 0) {
    RemoveButton(m_nCommandId);
  }
  CLayoutItemBase::Term();
}

void CLayoutItemButton::Reset() {
  CLayoutItemBase::Reset();
  m_nButtonOffsetX = m_nButtonOffsetY = 0;
  m_nCommandId = 0;
}

void CLayoutItemButton::Update() {
  TravelTick();
  MoveButton(GetButton(), ClampedSum(m_nX, m_nButtonOffsetX), ClampedSum(m_nY, m_nButtonOffsetY));
}

CZanGuiKelButtonCtrl* CLayoutItemButton::AddButton(int32_t commandId, int32_t x, int32_t y,
                                                   int32_t layer, const char* setName,
                                                   uint32_t controlFlags) {
  CZanGui* gui = g_LayoutMgr.GetGui();
  if (gui == nullptr) {
    return nullptr;
  }
  auto* button = new CZanGuiKelButtonCtrl;
  // Until AddCtrl succeeds the button belongs to this method, which deletes it on either failure.
  if (!button->CreateFromImageSetName(commandId, x, y, layer, commandId, &g_ZanKel, setName,
                                      controlFlags) ||
      !gui->AddCtrl(button)) {
    delete button;
    return nullptr;
  }
  return button;
}

CZanGuiKelButtonCtrl* CLayoutItemButton::FindButton(int32_t commandId) {
  CZanGui* gui = g_LayoutMgr.GetGui();
  // The cast gives null when the control with this id is of another class.
  return gui != nullptr && commandId > 0
             ? dynamic_cast<CZanGuiKelButtonCtrl*>(gui->FindCtrl(commandId))
             : nullptr;
}

void CLayoutItemButton::RemoveButton(int32_t commandId) {
  if (CZanGuiKelButtonCtrl* button = FindButton(commandId)) {
    g_LayoutMgr.GetGui()->RemoveCtrl(button);
  }
}

void CLayoutItemButton::SetButtonEnabled(CZanGuiKelButtonCtrl* button, bool enabled) {
  if (button == nullptr) {
    return;
  }
  if (enabled) {
    button->m_dwFlags &= ~CZanGuiCtrl::kDisabled;
  } else {
    button->m_dwFlags |= CZanGuiCtrl::kDisabled;
  }
}

void CLayoutItemButton::MoveButton(CZanGuiKelButtonCtrl* button, int32_t x, int32_t y) {
  if (button != nullptr) {
    button->SetCentre(x, y, true);
  }
}
