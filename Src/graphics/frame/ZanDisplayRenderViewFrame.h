#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics/display/ZanDisplayRenderView.h"
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"
#include "graphics/frame/ZanDisplayRenderViewFrameLayout.h"
#include "graphics/frame/ZanDisplayRenderViewFrameTransitionFunc.h"

class CZanDisplayMgrD3DWin;
class CZanDisplayRenderSurfD3DWin;
class CZanDisplayRenderViewD3DWin;
class CZanTex;

// The virtual screen: the game draws in a fixed work area in work coordinates; the frame places
// it inside an optional back-frame picture, renders each frame into a work surface the size of
// the visible part, draws border strips around the work area, and at the end scales the work
// surface onto the device view and presents it. A snapshot surface keeps the last screen for the
// screen transitions, which compose the old and the new screen while presenting.
class CZanDisplayRenderViewFrame : public CZanDisplayRenderView {
public:
  // Transition flags.
  static constexpr uint32_t kTransitionKeepSnapshot = 1;
  static constexpr uint32_t kTransitionReleaseFunc = 2;
  static constexpr uint32_t kTransitionShowNewFirst = 4;

  // A strip of the border around the work area: a texture cut from the back frame and drawn at
  // a place, and a fill where the view passes the back frame (view coordinates).
  struct BorderStrip {
    CZanTex* m_pTex = nullptr;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    bool m_bFill = false;
    RECT m_rcFill{};
    uint32_t m_nFillColor = 0;
    CZanDisplayRenderViewFrame* m_pOwner = nullptr;
    bool m_bValid = false;
  };

  explicit CZanDisplayRenderViewFrame(CZanDisplayMgrD3DWin* mgr);
  CZanDisplayRenderViewFrame(const CZanDisplayRenderViewFrame&) = delete;
  CZanDisplayRenderViewFrame& operator=(const CZanDisplayRenderViewFrame&) = delete;
  ~CZanDisplayRenderViewFrame() override;

  ZAN_DECLARE_CLASS_NAME();

  bool BeginDrawing(bool clear) override;
  void EndDrawing() override;
  // x and y of the drawing calls are work coordinates.
  void DrawTexEx(CZanTex* tex, float x, float y, float scaleX, float scaleY, float rotation,
                 const ZanRenderPoint* center, uint32_t argb, const RECT* source) override;
  void DrawTex(CZanTex* tex, float x, float y, const ZanRenderPoint* center, uint32_t argb,
               const RECT* source) override;
  void DrawSurfEx(CZanDisplayRenderSurfD3DWin* surf, float x, float y, float scaleX,
                  float scaleY, float rotation, const ZanRenderPoint* center, uint32_t argb,
                  const RECT* source) override;
  void DrawSurf(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                const ZanRenderPoint* center, uint32_t argb, const RECT* source) override;
  void DrawPoint(float x, float y, uint32_t argb) override;
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) override;
  void FillRect(float left, float top, float right, float bottom, uint32_t argb) override;
  // Work coordinates; null: the default clip.
  bool SetClip(const RECT* rect) override;
  // In work coordinates.
  const RECT& GetClip() const override;
  int GetWidth() const override { return m_nViewWidth; }
  int GetHeight() const override { return m_nViewHeight; }
  bool IsFullScreen() const override;
  bool SaveDeviceState() override { return false; }
  bool RestoreDeviceState() override { return false; }

  bool Change(bool fullScreen, int width, int height);
  // Init with a copy of the record's fields; false for null.
  bool ReInit(const CZanDisplayRenderViewFrameInit* init);
  bool Init(CZanDisplayMgrD3DWin* mgr, int workWidth, int workHeight, int outputWidth,
            int outputHeight, CZanTex* backFrame, const RECT* maxArea, const RECT* workPlacement,
            uint32_t initFlags, const RECT* keepArea, float toleranceX, float toleranceY);
  void Term();
  // A back frame of the same size as the current one; the strips are cut again from it.
  bool SetBackFrame(CZanTex* tex);
  void ResetClip() { SetClip(nullptr); }
  bool SetClipToBackFrame();
  bool SetClipToView();
  bool SetClipToWork();
  bool SetDefaultClip(const RECT* rect);
  bool SetDefaultClipToBackFrame();
  bool SetDefaultClipToView();
  void ResetDefaultClip() { SetDefaultClip(nullptr); }
  // Duration in milliseconds; type 1 to 8; the function is the caller's (released at the end
  // with kTransitionReleaseFunc), null for the default one.
  bool StartTransition(int64_t durationMs, int type, uint32_t flags,
                       CZanDisplayRenderViewFrameTransitionFunc* func, void* reserved);
  // Copies the work surface as last drawn into the snapshot surface.
  bool SnapshotScreen();
  // Paints the snapshot into the work surface while the frame draws.
  bool DrawSnapshot();
  int GetOutputWidth() const { return m_nOutputWidth; }
  int GetOutputHeight() const { return m_nOutputHeight; }
  int GetWorkWidth() const { return m_nWorkWidth; }
  int GetWorkHeight() const { return m_nWorkHeight; }
  int GetViewWidth() const { return m_nViewWidth; }
  int GetViewHeight() const { return m_nViewHeight; }
  int GetBackFrameWidth() const;
  int GetBackFrameHeight() const;
  // 0 when the view lies wholly beside the back frame.
  int GetBackFrameVisibleWidth() const { return std::max(0, Width(m_rcVisibleBackFrame)); }
  int GetBackFrameVisibleHeight() const { return std::max(0, Height(m_rcVisibleBackFrame)); }
  // Nothing reserves a part of the view.
  int GetReservedWidth() const { return 0; }
  int GetReservedHeight() const { return 0; }
  int GetKeepAreaWidth() const { return Width(m_rcKeepAreaInWork); }
  int GetKeepAreaHeight() const { return Height(m_rcKeepAreaInWork); }
  bool BuildBorderStrips();

  // Ends a running transition whose time is over, whatever kept the frame from presenting it.
  void EndTransitionIfDue();
  bool IsInit() const { return m_bInit; }
  bool IsDrawing() const { return m_bDrawing; }
  bool IsPresentOnly() const { return m_bPresentOnly; }
  void SetPresentOnly(bool presentOnly) { m_bPresentOnly = presentOnly; }
  // How many frames the frame has composed onto the device view and presented.
  uint64_t GetPresentCount() const { return m_nPresentCount; }
  CZanDisplayRenderSurfD3DWin* GetWorkSurface() const { return m_pWorkSurface; }
  CZanDisplayRenderSurfD3DWin* GetSnapshotSurface() const { return m_pSnapshotSurface; }
  const BorderStrip& GetBorderStrip(int index) const { return m_Strips[index]; }
  const ZanFrameLayout& GetLayout() const { return m_Layout; }
  float GetScaleX() const { return m_Layout.scaleX; }
  float GetScaleY() const { return m_Layout.scaleY; }
  int GetWorkOriginX() const { return m_Layout.workInView.left; }
  int GetWorkOriginY() const { return m_Layout.workInView.top; }

  static int Width(const RECT& r) { return r.right - r.left + 1; }
  static int Height(const RECT& r) { return r.bottom - r.top + 1; }

  // Strip order: left, right, top, bottom.
  enum : int { kStripLeft, kStripRight, kStripTop, kStripBottom, kStripCount };

  bool m_bTransitionActive = false;
  bool m_bHoldPresentation = false;
  std::unique_ptr<CZanDisplayRenderViewFrameInit> m_pInit;

private:
  // What EndDrawing draws: the colour and offsets of the work surface and the snapshot draws
  // around it.
  struct Composition {
    uint32_t color = 0xffffffff;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool snapshotFirst = false;
    bool snapshotInstead = false;
    bool snapshotAfter = false;
    float snapshotX = 0.0f;
    float snapshotY = 0.0f;
  };

  void ClearStrips();
  // Cuts the part of the source inside bounds (the visible back frame), drawn where that part
  // of the source would be.
  void CutStrip(BorderStrip& strip, const RECT& source, const RECT& bounds, int x, int y);
  void DrawStrips();
  void ApplyClip();
  bool MakeSurfaces(uint32_t initFlags);
  CZanDisplayRenderSurfD3DWin* MakeSurface(uint32_t fillColor);
  void ReleaseSurfaces();
  float OriginX() const { return static_cast<float>(m_Layout.workInView.left); }
  float OriginY() const { return static_cast<float>(m_Layout.workInView.top); }
  void EndTransition();
  void ReleaseTransitionFunc();
  // Advances the running transition for one presented frame.
  void Progress(Composition* comp);
  void Compose(CZanDisplayRenderViewD3DWin* view, const Composition& comp);
  static int64_t Now();

  CZanDisplayMgrD3DWin* m_pDisplayMgrLog;
  CZanDisplayMgrD3DWin* m_pDisplayMgr;
  bool m_bInit = false;
  ZanFrameLayout m_Layout;
  RECT m_rcVisibleBackFrame{};
  RECT m_rcKeepAreaInWork{};
  RECT m_rcDefaultClip{};
  RECT m_rcClip{};
  mutable RECT m_rcReturnedClip{};
  int m_nOutputWidth = 0;
  int m_nOutputHeight = 0;
  int m_nViewWidth = 0;
  int m_nViewHeight = 0;
  int m_nWorkWidth = 0;
  int m_nWorkHeight = 0;
  CZanTex* m_pBackFrame = nullptr;
  bool m_bDrawing = false;
  bool m_bPresentOnly = false;
  uint64_t m_nPresentCount = 0;
  // Transition state; times in 100-nanosecond units of the monotonic clock.
  int64_t m_nTransitionStart = 0;
  int64_t m_nTransitionEnd = 0;
  int64_t m_nTransitionDurationMs = 0;
  int m_nTransitionType = 0;
  uint32_t m_nTransitionFlags = 0;
  CZanDisplayRenderViewFrameTransitionFunc* m_pTransitionFunc = nullptr;
  CZanDisplayRenderViewFrameDefaultTransitionFunc m_DefaultTransitionFunc;
  CZanDisplayRenderSurfD3DWin* m_pWorkSurface = nullptr;
  CZanDisplayRenderSurfD3DWin* m_pSnapshotSurface = nullptr;
  CZanDisplayRenderBase* m_pCurrentTarget = nullptr;
  BorderStrip m_Strips[kStripCount];
};
