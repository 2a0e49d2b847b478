/*
 * Owns a list of child sprites and passes drawing calls on to each in list order. AddChild makes
 * the children, and they live until RemoveAllChildren, which Init and Free both call. Their logics
 * run when RunChildLogics is called.
 */
#include "app/kel/MultiSprite.h"

ZAN_DEFINE_CLASS_NAME(CMultiSprite, "CMultiSprite")

CMultiSprite::~CMultiSprite() { CMultiSprite::Free(); }

template <class Visit>
void CMultiSprite::ForEachChild(Visit visit) {
  // The next element is read after the visit, so a visit, a child's logic included, must not
  // remove children from this list.
  for (auto* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    visit(static_cast<CSprite*>(elem->GetObject()));
  }
}

void CMultiSprite::Free() {
  RemoveAllChildren();
  m_pAttachment.reset();
  CSprite::Free();
}

bool CMultiSprite::Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) {
  // Using the sprite again starts it without the children of its earlier use.
  RemoveAllChildren();
  return CDynamic::Init(x, y, layer, logicTemplate);
}

void CMultiSprite::Draw(CPage* target) {
  ForEachChild([target](CSprite* child) { child->Draw(target); });
}

void CMultiSprite::RememberDrawRect(int32_t a, int32_t b) {
  ForEachChild([=](CSprite* child) { child->RememberDrawRect(a, b); });
}

void CMultiSprite::Reserved1(int32_t a, int32_t b, int32_t c) {
  ForEachChild([=](CSprite* child) { child->Reserved1(a, b, c); });
}

void CMultiSprite::Reserved2(int32_t a, int32_t b, int32_t c) {
  ForEachChild([=](CSprite* child) { child->Reserved2(a, b, c); });
}

CSprite* CMultiSprite::AddChild(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) {
  auto* child = new CSprite(m_pKel, kChildId);
  // A child whose Init fails never reaches the list, and one the list refuses is not in it, so
  // deleting it here leaves no dangling entry.
  if (!child->Init(x, y, layer, logicTemplate) || !m_List.AddTail(child)) {
    delete child;
    return nullptr;
  }
  return child;
}

void CMultiSprite::RemoveAllChildren() {
  while (CZanObject* child = m_List.TakeHead()) {
    child->Release();
    delete static_cast<CSprite*>(child);
  }
}

int32_t CMultiSprite::RunChildLogics() {
  int32_t count = 0;
  ForEachChild([&count](CSprite* child) {
    if (child->m_pLogic != nullptr) {
      child->m_pLogic->Call(child);
    }
    // Children without a logic count too: three children of which one has none give 3.
    ++count;
  });
  return count;
}
