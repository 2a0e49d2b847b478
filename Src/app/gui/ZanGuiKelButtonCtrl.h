#pragma once

#include "app/gui/ZanGuiButtonCtrl.h"

class CDynamic;
class CImageSet;
class CSprite;
class CZanKel;

// A push button drawn by a Kel sprite: the sprite stays on the button's centre, shows its state
// as a frame of the image set, can fade in and out, and the button plays click and hover sounds.
class CZanGuiKelButtonCtrl : public CZanGuiButtonCtrl {
public:
  static constexpr const char* kLogicName = "ZanGuiSpriteButtonLogic";
  static constexpr uint32_t kDefaultFadeDelay = 100;
  static constexpr uint32_t kDefaultFadeDuration = 350;

  CZanGuiKelButtonCtrl() = default;
  ~CZanGuiKelButtonCtrl() override { ResetOwn(); }

  // The sprite runs the caller's logic, which gets the button as its user pointer.
  bool CreateWithLogic(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t commandId,
                       CZanKel* kel, const char* setName, const char* logicName, uint32_t flags);
  bool CreateFromImageSetName(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t commandId,
                              CZanKel* kel, const char* setName, uint32_t flags);
  bool CreateFromImageSet(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t commandId,
                          CZanKel* kel, CImageSet* set, uint32_t flags);
  using CZanGuiButtonCtrl::Create;
  void Reset() override;
  // With 0x10000 only opaque pixels of the sprite's picture hit.
  bool HitTest(int32_t x, int32_t y) override;
  bool Update() override;
  bool DrawTo(CImage* image, int32_t x, int32_t y) override;
  bool Feedback(int32_t kind) override;

  CSprite* GetSprite();
  // The logic "ZanGuiSpriteButtonLogic".
  static int Logic(CDynamic* dynamic);

  CZanKel* m_pKel = nullptr;
  CImageSet* m_pImageSet = nullptr;
  uint32_t m_nSpriteSerial = 0;
  uint32_t m_nFadeDelay = kDefaultFadeDelay;
  uint32_t m_nFadeDuration = kDefaultFadeDuration;

private:
  bool Build(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t commandId, CZanKel* kel,
             CImageSet* set, const char* logicName, uint32_t flags);
  // The resting phase: on the centre, and a fade begins when asked for.
  void Rest(CDynamic* dynamic, uint32_t now);
  void Fade(CDynamic* dynamic, uint32_t now, bool in);
  void ResetOwn();
};
