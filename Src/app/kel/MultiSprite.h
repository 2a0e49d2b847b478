#pragma once

#include <memory>

#include "app/kel/Sprite.h"
#include "foundation/collection/ZanCollectionList.h"

// A sprite that owns child sprites and draws them instead of itself. The children never enter a
// dynamic manager: the parent's logic runs theirs.
class CMultiSprite : public CSprite {
public:
  static constexpr int32_t kChildId = 89654;

  CMultiSprite(CZanKel* kel, int32_t id) : CSprite(kel, id) {}
  ~CMultiSprite() override;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pLogic != nullptr; }
  void Free() override;
  int32_t TypeId() override { return kTypeMultiSprite; }
  bool Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) override;
  using CSprite::Init;
  void Draw(CPage* target) override;
  void RememberDrawRect(int32_t a, int32_t b) override;
  void Reserved1(int32_t a, int32_t b, int32_t c) override;
  void Reserved2(int32_t a, int32_t b, int32_t c) override;

  CSprite* AddChild(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate);
  void RemoveAllChildren();
  // Runs every child's logic once; the number of children.
  int32_t RunChildLogics();

  CZanCollectionList m_List;
  std::unique_ptr<CZanObject> m_pAttachment;

private:
  template <class Visit>
  void ForEachChild(Visit visit);
};
