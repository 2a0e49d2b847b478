#pragma once

#include "app/gui/ZanGuiSliderCtrl.h"

class CDynamic;
class CImageSet;
class CSprite;
class CZanDisplayRenderViewFrame;
class CZanKel;

// A slider whose knob is a Kel sprite (made at its first update). With a value image set the
// sprite instead sits on the control's centre and shows the value's frame of that set. Cursor
// clipping converts through the render-view frame of the root's display manager.
class CZanGuiKelSliderCtrl : public CZanGuiSliderCtrl {
public:
  static constexpr const char* kLogicName = "ZanGuiSpriteSliderKnobLogic";

  CZanGuiKelSliderCtrl() = default;
  ~CZanGuiKelSliderCtrl() override { ResetOwn(); }

  bool CreateFromImageSetName(int32_t id, int32_t pressId, int32_t dragId, int32_t releaseId,
                              CZanKel* kel, const char* knobSetName, int32_t startX,
                              int32_t startY, int32_t endX, int32_t endY, int32_t minimum,
                              int32_t maximum, int32_t initial, int32_t knobLayer,
                              HWND clipWindow, int32_t user, uint32_t flags);
  bool CreateFromImageSet(int32_t id, int32_t pressId, int32_t dragId, int32_t releaseId,
                          CZanKel* kel, CImageSet* knobSet, int32_t startX, int32_t startY,
                          int32_t endX, int32_t endY, int32_t minimum, int32_t maximum,
                          int32_t initial, int32_t knobLayer, HWND clipWindow, int32_t user,
                          uint32_t flags);
  using CZanGuiSliderCtrl::Create;
  void Reset() override;
  bool Update() override;
  bool DrawTo(CImage* image, int32_t x, int32_t y) override;
  void ClientToGame(int32_t* x, int32_t* y) override;
  void GameToClient(int32_t* x, int32_t* y) override;

  // Ignored for null.
  void SetValueImageSet(CImageSet* set);
  void SetValueImageSetByName(const char* name);
  bool HasValueImageSet() const { return m_pValueSet != nullptr; }
  CImageSet* GetValueImageSet() const { return m_pValueSet; }
  // The frame of the value image set that shows the value; 0 without one.
  int32_t GetValueFrame() const;

  CSprite* GetSprite();
  // The logic "ZanGuiSpriteSliderKnobLogic".
  static int Logic(CDynamic* dynamic);

  CZanKel* m_pKel = nullptr;
  CImageSet* m_pKnobSet = nullptr;
  uint32_t m_nKnobSerial = 0;
  int32_t m_nKnobLayer = 0;
  CImageSet* m_pValueSet = nullptr;

private:
  void ShowKnob(int32_t frame);
  // The frame with usable sizes; null without a valid root or with a size of 0.
  CZanDisplayRenderViewFrame* Frame() const;
  void ResetOwn();
};
