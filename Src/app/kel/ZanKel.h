#pragma once

#include <cstdint>
#include <memory>

#include "app/kel/KelWindowMode.h"
#include "foundation/object/ZanObject.h"

class CDynamicMgr;
class CFixedMgr;
class CImageMgr;
class CLogicMgr;
class CPageMgr;
class CZanDirectSoundMgr;
class CZanDisplayMgrBase;
class CZanDisplayRenderViewFrameInit;
class CZanRezItem;
class CZanTexMgr;
class ZanLogFile;

// One record of the render-pass table.
struct KelRenderPass {
  bool m_bEnabled = false;
  int32_t m_nSpriteCount = 0;
  bool m_bSaveDeviceState = false;
  bool m_bDisableOnFailure = false;
};

// The root of the sprite library: ties one window to the library, owns its managers (a child
// root shares all but its dynamic and fixed managers with its parent) and the display manager,
// keeps the first error met while starting, switches the window between full screen and
// windowed, and runs the render passes.
class CZanKel : public CZanObject {
public:
  // Init flags (m_dwFlags).
  enum : uint32_t {
    kFlagOnePage = 0x1,
    kFlagNoSound = 0x4,
    kFlagSoundRequired = 0x8,
    kFlagAniOption = 0x40,
    kFlagPrioritySound = 0x80,
    kFlagOneImagePerSet = 0x100,
    kFlagWindowed = 0x200,
    kFlagIgnoreLazy = 0x800,
    kFlagCapLogicDelta = 0x1000,
    kFlagChild = 0x2000,
    kFlagProgressPerImage = 0x4000,
    kFlagPumpMessages = 0x8000,
  };
  // Error codes (m_nError).
  enum : uint32_t {
    kErrorDynamicMgr = 1001,
    kErrorFixedMgr = 1002,
    kErrorImageMgr = 1003,
    kErrorLogicMgr = 1004,
    kErrorPageMgr = 1008,
    kErrorSoundRequired = 1009,
    kErrorDisplay = 1011,
    kErrorFrame = 1012,
    kErrorViewPage = 2001,
    kErrorPage1 = 2002,
    kErrorPage2 = 2003,
    kErrorPage1Size = 4001,
    kErrorPage2Size = 4002,
  };
  // Frame states.
  enum : int32_t {
    kFrameNotStarted = 0,
    kFrameIdle = 1,
    kFrameDrawing = 2,
    kFrameInPass = 3,
    kFrameInSavedPass = 4,
  };
  using LoadProgressFn = void (*)(CZanKel*);

  CZanKel();
  CZanKel(const CZanKel&) = delete;
  CZanKel& operator=(const CZanKel&) = delete;
  ~CZanKel() override;

  ZAN_DECLARE_CLASS_NAME();

  virtual bool IsValid();
  virtual bool Init(HWND hwnd, int32_t width, int32_t height, int32_t depth, uint32_t flags,
                    CZanDisplayRenderViewFrameInit* frameInit, const RECT* windowRect);
  virtual void Free();
  virtual bool InitChild(CZanKel* parent);
  virtual void FreeChild();

  bool BeginFrame();
  void DrawBackgroundPage();
  bool SetWindowed(CZanDisplayRenderViewFrameInit* frameInit);
  bool SetFullScreen(CZanDisplayRenderViewFrameInit* frameInit);
  bool ResizeWindow(int32_t width, int32_t height, int32_t viewWidth, int32_t viewHeight);
  void SetDetailLevel(int32_t level);
  bool SetRenderPassCount(int32_t count);
  bool BeginRenderPass(int32_t index);
  void DrawRenderPasses();

  // Keeps the code unless an earlier one is recorded.
  void RecordError(uint32_t code);
  bool IsChild() const { return (m_dwFlags & kFlagChild) != 0; }
  // The texture manager of the display manager; null without one.
  CZanTexMgr* GetTexMgr() const;
  // The pass record at index, null outside the table.
  KelRenderPass* GetRenderPass(int32_t index);

  CPageMgr* m_pPageMgr = nullptr;
  CDynamicMgr* m_pDynamicMgr = nullptr;
  CFixedMgr* m_pFixedMgr = nullptr;
  CImageMgr* m_pImageMgr = nullptr;
  CLogicMgr* m_pLogicMgr = nullptr;
  CZanDisplayMgrBase* m_pDisplayMgr = nullptr;
  CZanDirectSoundMgr* m_pDirectSoundMgr = nullptr;
  KelWindowMode m_WindowMode;
  ZanLogFile* m_pLog = nullptr;
  HWND m_hWnd = nullptr;
  uint32_t m_dwFlags = 0;
  uint32_t m_nError = 0;
  int32_t m_nDepth = 0;
  bool m_bBusy = false;
  bool m_bActive = false;
  int32_t m_nDetailLevel = 1000;
  uint64_t m_qwDetailChangeTime = 0;
  int32_t m_nFrameState = kFrameNotStarted;
  int32_t m_nRenderPassCount = 0;
  int32_t m_nCurRenderPass = -1;
  std::unique_ptr<KelRenderPass[]> m_pRenderPasses;
  LoadProgressFn m_pfnLoadProgress = nullptr;
  CZanRezItem* m_pLoadItem = nullptr;

protected:
  // Where each manager comes from; a test root may hand out managers that fail.
  virtual CPageMgr* NewPageMgr();
  virtual CDynamicMgr* NewDynamicMgr();
  virtual CFixedMgr* NewFixedMgr();
  virtual CImageMgr* NewImageMgr();
  virtual CLogicMgr* NewLogicMgr();
  virtual CZanDisplayMgrBase* NewDisplayMgr();

private:
  bool Fail(uint32_t code);
  void CreateManagers(CZanDisplayRenderViewFrameInit* frameInit);
  bool StartDisplay(int32_t width, int32_t height);
  bool InitManagers(int32_t width, int32_t height, int32_t depth);
  bool StartSound();
  void DeleteManagers();
  // SetFullScreen and SetWindowed: the styles and flag 0x200 go back when the frame refuses.
  bool ChangeMode(bool fullScreen, CZanDisplayRenderViewFrameInit* frameInit);
  // Flag 0x200 and the window's styles, menu and place for each mode.
  void UseFullScreenStyles();
  void UseWindowedStyles();
  void SetActive(bool active);
};

// The game's main root.
extern CZanKel g_ZanKel;
