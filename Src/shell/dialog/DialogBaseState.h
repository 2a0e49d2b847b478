#pragma once

#include <cstdint>

#include "app/gui/ZanGui.h"
#include "app/kel/ZanKel.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/state/BaseState.h"

class CImage;
class CImageSet;
class CSprite;
class CZanGuiCtrl;
struct DialogDesc;

// The button that closed the last dialog; 0 while one is open.
extern int32_t g_LastDialogButton;

// The control's highlight switches on and off every periodMs for forMs of real time (a press
// ends it); nothing for null.
void BlinkControl(CZanGuiCtrl* control, uint32_t forMs, uint32_t periodMs);

// The base of the in-game dialogs: a modal state over the frozen screen beneath, with its pane,
// veil and buttons in a sprite root of its own. It moves through phases 1 (animating in, the
// buttons painted into the pane), 2 (open: controls live, the only phase that takes input or
// closes), 3 (animating out) and 4 (closed), every step posted through the main window, and
// ends by posting its result command (g_DialogDesc) after it has been popped.
class CDialogBaseState : public CBaseState {
public:
  enum : int32_t {
    kPhaseNone = 0,
    kPhaseShow = 1,
    kPhaseOpen = 2,
    kPhaseClosing = 3,
    kPhaseClosed = 4
  };
  static constexpr int32_t kPaneSpriteId = 7201;
  static constexpr int32_t kVeilSpriteId = 7202;
  static constexpr int32_t kPaneLayer = 2001;
  static constexpr int32_t kVeilLayer = 2000;
  static constexpr int32_t kButtonLayer = 2011;

  CDialogBaseState() = default;
  ~CDialogBaseState() override;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  void Reset() override;
  bool Update() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnPaint() override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRePaint(int flag) override;
  void Render() override;

  virtual void OnOk() {}
  virtual void OnCancel() {}
  virtual void SetResult(int32_t command, int32_t param);
  virtual bool SetPhase(int32_t phase);
  virtual int32_t GetPhase() { return m_nPhase; }
  virtual bool IsOpen() { return m_nPhase == kPhaseOpen; }
  virtual bool RedrawPane();
  virtual bool BindPaneImage(CSprite* sprite);
  virtual bool CloseWithButton(int32_t buttonId);
  virtual CImage* GetPaneFrame();
  virtual int32_t GetPaneWidth();
  virtual int32_t GetPaneHeight();
  virtual CSprite* GetDialogSprite();
  virtual int32_t GetX();
  virtual int32_t GetY();
  virtual bool AddButton(int32_t commandId, int32_t x, int32_t y, const char* imageSet,
                         bool disabled, uint32_t flags);
  virtual bool ShowButtons();
  virtual bool PlaceButtons();
  virtual bool HideButtons();
  virtual bool PlaceControl(CZanGuiCtrl* control);
  virtual const char* GetPaneName() { return "DIALOGS_BASE"; }
  virtual int32_t GetDefaultCommand() { return kCmdDialogAnswered; }
  virtual bool OnCreate() { return true; }
  virtual void OnDescribe(DialogDesc*) {}
  virtual bool DrawImages();
  virtual bool DrawTexts();
  virtual bool CreateButtons();

  CZanKel& GetKel() { return m_Kel; }
  CZanGui& GetGui() { return m_Gui; }
  uint32_t GetOpenTime() const { return m_dwOpenTime; }

protected:
  // The offset from pane to screen coordinates: pane sprite less the canvas hot spot.
  bool PaneOffset(int32_t* dx, int32_t* dy);

private:
  bool CanDraw();
  bool CreatePaneSprites();
  // The pane and veil logics forget this dialog, so that deleting their sprites posts nothing.
  void DetachLogics();
  void CompleteDescription();
  void FillTexts();
  // Every control moved by (dx, dy) and shown or hidden.
  bool MoveButtons(int32_t dx, int32_t dy, bool hidden);
  void ResetOwn();

  CZanKel m_Kel;
  CZanGui m_Gui;
  int32_t m_nPhase = kPhaseNone;
  CImageSet* m_pPaneImages = nullptr;
  uint32_t m_nPaneSprite = 0;
  uint32_t m_dwOpenTime = 0;
};
