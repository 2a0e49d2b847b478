#pragma once

#include "app/kel/Dynamic.h"

class CZanDisplayRenderSurfD3DWin;

// A dynamic that draws a render surface its logic fills during the root's render passes.
class CRenderSprite : public CDynamic {
public:
  CRenderSprite(CZanKel* kel, int32_t id) : CDynamic(kel, id) {}
  ~CRenderSprite() override;

  ZAN_DECLARE_CLASS_NAME();

  void Free() override;
  int32_t TypeId() override { return kTypeRenderSprite; }
  bool Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) override;
  using CDynamic::Init;
  bool Render() override;
  void Draw(CPage* target) override;
  bool OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b) override;

  virtual bool SaveExtra(CKelStream* stream) { return true; }
  virtual bool LoadExtra(CKelStream* stream) { return true; }
  virtual void RenderNormal() { CallLogicWithState(CLogic::kStateRenderNormal); }
  virtual void RenderSaved() { CallLogicWithState(CLogic::kStateRenderSaved); }
  virtual void DrawSurface(CPage* target);

  // A surface of that size in format 2, made anew unless the current one already is.
  bool CreateSurface(int32_t width, int32_t height);

  CZanDisplayRenderSurfD3DWin* m_pSurface = nullptr;
  int32_t m_nPass = 0;
  bool m_bRendered = false;

private:
  void CallLogicWithState(int32_t state);
  void ReleaseSurface();
  // Counts the sprite into its pass (or out again) at most once.
  void CountIntoPass(bool in);
  void DrawOnScreen(int32_t x, int32_t y, int32_t width, int32_t height);

  // The pass the sprite counted itself into; -1 while it counts in none.
  int32_t m_nCountedPass = -1;
};
