#pragma once

#include "app/kel/AniProg.h"
#include "app/kel/Dynamic.h"

class CAni;
class CImage;
class CImageSet;

// A dynamic that shows one frame of an image set.
class CSprite : public CDynamic {
public:
  CSprite(CZanKel* kel, int32_t id) : CDynamic(kel, id), m_AniProg(kel, id) {}
  ~CSprite() override;

  ZAN_DECLARE_CLASS_NAME();

  void Free() override;
  int32_t TypeId() override { return kTypeSprite; }
  bool Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) override;
  using CDynamic::Init;
  void Draw(CPage* target) override;
  // Sprites are not saved through events.
  bool OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b) override { return false; }

  // Each frame operation does nothing while the sprite has no image set.
  CImageSet* SetImageSet(CImageSet* set, int32_t frame);
  // An unknown name leaves the sprite without a set but with its old picture.
  CImageSet* SetImageSetByName(const char* name, int32_t frame);
  CImageSet* SetImageSetByNameFirst(const char* name);
  void SetFrame(int32_t n);
  void NextFrame();
  void PrevFrame();
  void FirstFrame();
  void LastFrame();
  void AdvanceFrames(int32_t k);
  void RewindFrames(int32_t k);
  // Starts the animation on this sprite; null, or one without commands, leaves it idle.
  void SetAni(CAni* ani);
  // False when the root's animation manager has no animation of that name, or it has no commands.
  bool SetAniByName(const char* name);
  // The image set's name.
  const char* DrawnName() const override;

  int32_t m_nFrame = -1;
  CImageSet* m_pImageSet = nullptr;
  CImage* m_pImage = nullptr;
  uint32_t m_nSpriteUser = 0;
  CAniProg m_AniProg;

private:
  CImage* Lookup(int32_t n);
};
