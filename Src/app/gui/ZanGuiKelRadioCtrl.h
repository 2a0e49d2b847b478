#pragma once

#include "app/gui/ZanGuiRadioCtrl.h"

class CDynamic;
class CImageSet;
class CSprite;
class CZanKel;

// A two-state control drawn by a Kel sprite that stays on its centre and shows its state as a
// frame of the image set; switching plays the click sound.
class CZanGuiKelRadioCtrl : public CZanGuiRadioCtrl {
public:
  static constexpr const char* kLogicName = "ZanGuiSpriteRadioLogic";

  CZanGuiKelRadioCtrl() = default;
  ~CZanGuiKelRadioCtrl() override { ResetOwn(); }

  // The sprite runs the caller's logic, which gets the control as its user pointer.
  bool CreateWithLogic(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t offId,
                       int32_t onId, CZanKel* kel, const char* setName, const char* logicName,
                       uint32_t flags);
  bool CreateFromImageSetName(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t offId,
                              int32_t onId, CZanKel* kel, const char* setName, uint32_t flags);
  bool CreateFromImageSet(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t offId,
                          int32_t onId, CZanKel* kel, CImageSet* set, uint32_t flags);
  using CZanGuiRadioCtrl::Create;
  void Reset() override;
  bool Update() override;
  bool DrawTo(CImage* image, int32_t x, int32_t y) override;
  bool Feedback(int32_t kind) override;

  CSprite* GetSprite();
  // The logic "ZanGuiSpriteRadioLogic".
  static int Logic(CDynamic* dynamic);

  CZanKel* m_pKel = nullptr;
  CImageSet* m_pImageSet = nullptr;
  uint32_t m_nSpriteSerial = 0;

private:
  bool Build(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t offId, int32_t onId,
             CZanKel* kel, CImageSet* set, const char* logicName, uint32_t flags);
  void ResetOwn();
};
