/*
 * Keeps an object's logics, draw records and saved fields. Init fills the object from a template,
 * and the main logic can be joined by three further ones attached from templates. OnEvent drives
 * saving and loading: prepare turns the link pointer into a serial, save and restore stream the
 * fields in one fixed order, and relink turns the serial back into a pointer. The main logic is
 * called at these four stages through NotifyLogic and then gets the event itself, so anything it
 * writes follows the object's own data in the stream.
 */
#include "app/kel/Dynamic.h"

#include <bit>
#include <cstring>

#include "app/kel/DynamicMgr.h"
#include "app/kel/KelClock.h"
#include "app/kel/KelStream.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"

ZAN_DEFINE_CLASS_NAME(CDynamic, "CDynamic")

CDynamic::CDynamic(CZanKel* kel, int32_t id) : CVisual(kel, id) {
  m_pLogic = new CLogic(kel, id);
  m_Brand.m_nSerial = g_KelBrandSerial++;
}

CDynamic::~CDynamic() { DeleteLogics(); }

CZanString* CDynamic::ToString(CZanString* out, bool clearFirst) {
  return m_sName.ToString(out, clearFirst);
}

// Free deletes the main logic, so a freed object is no longer valid.
bool CDynamic::IsValid() { return m_pLogic != nullptr && CKelObj::IsValid(); }

void CDynamic::DeleteLogics() {
  for (CLogic** slot : {&m_pLogic, &m_pHitLogic, &m_pTouchLogic, &m_pThirdLogic}) {
    // Deleting a null slot does nothing, and nulling the slots lets the destructor run after Free
    // without a double delete.
    delete *slot;
    *slot = nullptr;
  }
}

void CDynamic::Free() {
  DeleteLogics();
  m_nX = kKelUnset;
  m_Drawn.rc.left = kKelUnset;
  m_PrevDrawn.rc.left = kKelUnset;
  m_Drawn.marker = -1;
  m_PrevDrawn.marker = -1;
}

bool CDynamic::Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) {
  InitVisual(x, y);
  m_nStartX = x;
  m_nStartY = y;
  m_nStartLayer = layer;
  m_nLayer = layer;
  m_nUser12 = m_nUser13 = 10;
  m_nUser1 = m_nUser2 = m_nUser3 = m_nUser4 = m_nUser5 = 0;
  m_nUser6 = m_nUser7 = m_nUser8 = m_nUser9 = 0;
  m_nDamage = m_nHitPoints = m_nUser10 = 0;
  // On failure the position, layer and user values are already set, but the further logics, masks
  // and rectangles still hold their old contents.
  if (logicTemplate == nullptr || m_pLogic == nullptr ||
      !m_pLogic->Set(logicTemplate->m_pfnLogic, logicTemplate->m_dwKelFlags)) {
    return false;
  }
  m_pHitBy = m_pTouched = m_pThirdOther = nullptr;
  // A reused object drops its further logics here; the main one is kept and only given new
  // settings.
  delete m_pHitLogic;
  delete m_pTouchLogic;
  delete m_pThirdLogic;
  m_pHitLogic = m_pTouchLogic = m_pThirdLogic = nullptr;
  m_dwGroupMask = m_dwHitMask = m_dwTouchMask = m_dwMask4 = 0;
  m_rcExtra.left = m_rcHit.left = m_rcTouch.left = kKelUnset;
  // Bit 1 wins over bit 2: template flags of 3 set kLogicFlag1 alone.
  if ((logicTemplate->m_dwKelFlags & 1) != 0) {
    m_dwKelFlags |= kLogicFlag1;
  } else if ((logicTemplate->m_dwKelFlags & 2) != 0) {
    m_dwKelFlags |= kLogicFlag2;
  }
  return true;
}

void CDynamic::RememberDrawRect(int32_t a, int32_t b) {
  m_PrevDrawn = m_Drawn;
  // -1 marks the new record as not drawn yet; CAniProg::RunSound reads it to hold back gated
  // sounds.
  m_Drawn.marker = -1;
}

void CDynamic::SetLayer(int32_t layer) {
  if (layer != m_nLayer) {
    m_nLayer = layer;
    m_dwKelFlags |= kResortMe;
  }
}

bool CDynamic::AttachLogic(CLogic** slot, CLogic* logicTemplate) {
  if (logicTemplate == nullptr) {
    return false;
  }
  // A logic already in the slot is freed and reused rather than replaced, so the slot's pointer
  // stays the same.
  if (*slot != nullptr) {
    (*slot)->Free();
  } else {
    *slot = new CLogic(m_pKel, m_nId);
  }
  // The name goes with it so that a saved dynamic can find its template again.
  (*slot)->m_sName.Set(&logicTemplate->m_sName);
  // The flags are passed as 0 here, while Init hands over the template's.
  return (*slot)->Set(logicTemplate->m_pfnLogic, 0);
}

bool CDynamic::NotifyLogic(int32_t state) {
  if (m_pLogic == nullptr) {
    return false;
  }
  // The callback sees the event as its state. Afterwards the old state returns unless the callback
  // chose another: a logic in state 3 ends at 3 if the callback changes nothing, and at 7 if it
  // sets 7.
  const int32_t old = m_pLogic->m_nState;
  m_pLogic->m_nState = state;
  m_pLogic->Call(this);
  // The pointer is tested again because the callback receives this object and may have removed its
  // logic.
  if (m_pLogic != nullptr && m_pLogic->m_nState == state) {
    m_pLogic->m_nState = old;
  }
  return true;
}

bool CDynamic::OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b) {
  if (stream == nullptr) {
    return false;
  }
  bool ok = true;
  switch (type) {
    case kEventPrepare:
      // 0 stands for no link, and relinking skips the lookup for it.
      m_LinkedBrand.m_nSerial = m_pLinked != nullptr ? m_pLinked->GetSerial() : 0;
      ok = NotifyLogic(CLogic::kStatePrepareSave);
      break;
    case kEventSave:
      // The fields go out before the logic is told, and a failed write skips the call.
      ok = SaveState(stream) && NotifyLogic(CLogic::kStateSaved);
      break;
    case kEventRestore:
      ok = LoadState(stream) && NotifyLogic(CLogic::kStateRestored);
      break;
    case kEventRelink: {
      CDynamicMgr* mgr = m_pKel != nullptr ? m_pKel->m_pDynamicMgr : nullptr;
      const uint32_t serial = m_LinkedBrand.m_nSerial;
      // Looking the serial up in a separate stage lets a link point at an object that is restored
      // after this one.
      m_pLinked = serial != 0 && mgr != nullptr ? mgr->LookupBrand(serial) : nullptr;
      ok = NotifyLogic(CLogic::kStateRelinked);
      break;
    }
    default:
      break;
  }
  // Other event types go straight to the main logic; after a failed stage it does not get the
  // event.
  return ok && m_pLogic != nullptr && m_pLogic->OnEvent(stream, type, a, b);
}

namespace {

bool WriteRect(CKelStream* stream, const RECT& rc) {
  return stream->WriteWord(rc.left) && stream->WriteWord(rc.top) &&
         stream->WriteWord(rc.right) && stream->WriteWord(rc.bottom);
}

bool ReadRect(CKelStream* stream, RECT* rc) {
  return stream->ReadWord(&rc->left) && stream->ReadWord(&rc->top) &&
         stream->ReadWord(&rc->right) && stream->ReadWord(&rc->bottom);
}

bool WriteDrawRecord(CKelStream* stream, const KelDrawRecord& r) {
  return stream->WriteWord(r.x) && stream->WriteWord(r.y) && WriteRect(stream, r.rc) &&
         stream->WriteWord(r.width) && stream->WriteWord(r.height) && stream->WriteWord(r.marker);
}

bool ReadDrawRecord(CKelStream* stream, KelDrawRecord* r) {
  return stream->ReadWord(&r->x) && stream->ReadWord(&r->y) && ReadRect(stream, &r->rc) &&
         stream->ReadWord(&r->width) && stream->ReadWord(&r->height) &&
         stream->ReadWord(&r->marker);
}

bool WriteName(CKelStream* stream, const CZanString* name) {
  char field[CDynamic::kNameFieldSize] = {};
  if (name != nullptr) {
    // The zeroed field is written at full size whatever the name's length, so the layout stays
    // fixed; a null name becomes an empty field.
    name->GetUtf8(field, sizeof field);
  }
  return stream->Write(field, sizeof field);
}

bool ReadName(CKelStream* stream, char (&field)[CDynamic::kNameFieldSize]) {
  if (!stream->Read(field, sizeof field)) {
    return false;
  }
  // The stream's bytes need not be terminated, so the last one is forced to 0 before the field is
  // used as a string.
  field[sizeof field - 1] = 0;
  return true;
}

template <size_t N, class T>
bool WriteWords(CKelStream* stream, T* const (&words)[N]) {
  for (T* word : words) {
    if (!stream->WriteWord(*word)) {
      return false;
    }
  }
  return true;
}

template <size_t N, class T>
bool ReadWords(CKelStream* stream, T* const (&words)[N]) {
  for (T* word : words) {
    if (!stream->ReadWord(word)) {
      return false;
    }
  }
  return true;
}

bool WriteFloats(CKelStream* stream, std::initializer_list<float> values) {
  for (float value : values) {
    // The bits are stored unchanged, so 1.0f travels as 0x3F800000 and comes back exactly.
    if (!stream->WriteWord(std::bit_cast<uint32_t>(value))) {
      return false;
    }
  }
  return true;
}

bool ReadFloats(CKelStream* stream, std::initializer_list<float*> values) {
  for (float* value : values) {
    uint32_t word = 0;
    if (!stream->ReadWord(&word)) {
      return false;
    }
    *value = std::bit_cast<float>(word);
  }
  return true;
}

}  // namespace

// The stream carries no field tags, so the order here must match LoadState: swapping two fields on
// one side alone would load each into the other. The chain runs left to right and stops at the
// first failed write.
bool CDynamic::SaveState(CKelStream* stream) const {
  auto* self = const_cast<CDynamic*>(this);
  const uint32_t* masks[] = {&m_dwGroupMask, &m_dwHitMask, &m_dwTouchMask, &m_dwMask4};
  const int32_t* block4[] = {&m_nUser12, &m_nUser13,     &m_nUser14, &m_nStartX,
                             &m_nStartY, &m_nStartLayer, &m_nUser15};
  const int32_t* block5[] = {&m_nUser1,      &m_nUser2, &m_nUser3, &m_nDamage,
                             &m_nUser4,      &m_nHitPoints, &m_nUser5, &m_nUser6};
  const int32_t* block7[] = {&m_nUser7,     &m_nUser8,     &m_anUser[0], &m_anUser[1],
                             &m_anUser[2],  &m_anUser[3],  &m_anUser[4], &m_nUser9};
  const uint32_t* visual[] = {&m_dwVisualFlags, &m_nBlinkTimer, &m_nBlinkPeriod};
  return WriteDrawRecord(stream, m_PrevDrawn) && WriteName(stream, &self->m_sName) &&
         stream->WriteWord(m_nUser11) && WriteWords(stream, masks) &&
         WriteWords(stream, block4) && WriteWords(stream, block5) &&
         WriteRect(stream, m_rcExtra) && WriteRect(stream, m_rcHit) &&
         WriteRect(stream, m_rcTouch) && WriteWords(stream, block7) &&
         stream->WriteWord(m_nOffsetX) && stream->WriteWord(m_nOffsetY) &&
         WriteDrawRecord(stream, m_Drawn) && WriteWords(stream, visual) &&
         WriteRect(stream, m_rcClip) && stream->WriteWord(m_nId) &&
         stream->WriteWord(m_dwKelFlags) && stream->WriteWord(m_LinkedBrand.m_nSerial) &&
         WriteFloats(stream, {m_fX, m_fY, m_fRotation, m_fScaleX, m_fScaleY, m_fCenterX,
                              m_fCenterY}) &&
         SaveLogicNames(stream);
}

bool CDynamic::SaveLogicNames(CKelStream* stream) const {
  // An absent logic still writes an empty name, because LoadLogicNames reads three fields by
  // position.
  for (const CLogic* logic : {m_pHitLogic, m_pTouchLogic, m_pThirdLogic}) {
    if (!WriteName(stream, logic != nullptr ? &logic->m_sName : nullptr)) {
      return false;
    }
  }
  return true;
}

bool CDynamic::LoadState(CKelStream* stream) {
  char name[kNameFieldSize];
  uint32_t* masks[] = {&m_dwGroupMask, &m_dwHitMask, &m_dwTouchMask, &m_dwMask4};
  int32_t* block4[] = {&m_nUser12, &m_nUser13,     &m_nUser14, &m_nStartX,
                       &m_nStartY, &m_nStartLayer, &m_nUser15};
  int32_t* block5[] = {&m_nUser1, &m_nUser2,      &m_nUser3, &m_nDamage,
                       &m_nUser4, &m_nHitPoints, &m_nUser5, &m_nUser6};
  int32_t* block7[] = {&m_nUser7,    &m_nUser8,    &m_anUser[0], &m_anUser[1],
                       &m_anUser[2], &m_anUser[3], &m_anUser[4], &m_nUser9};
  uint32_t* visual[] = {&m_dwVisualFlags, &m_nBlinkTimer, &m_nBlinkPeriod};
  // A failed read leaves the fields before it already overwritten, while the object's name and its
  // further logics are untouched.
  const bool ok =
      ReadDrawRecord(stream, &m_PrevDrawn) && ReadName(stream, name) &&
      stream->ReadWord(&m_nUser11) && ReadWords(stream, masks) && ReadWords(stream, block4) &&
      ReadWords(stream, block5) && ReadRect(stream, &m_rcExtra) && ReadRect(stream, &m_rcHit) &&
      ReadRect(stream, &m_rcTouch) && ReadWords(stream, block7) &&
      stream->ReadWord(&m_nOffsetX) && stream->ReadWord(&m_nOffsetY) &&
      ReadDrawRecord(stream, &m_Drawn) && ReadWords(stream, visual) &&
      ReadRect(stream, &m_rcClip) && stream->ReadWord(&m_nId) &&
      stream->ReadWord(&m_dwKelFlags) && stream->ReadWord(&m_LinkedBrand.m_nSerial) &&
      ReadFloats(stream, {&m_fX, &m_fY, &m_fRotation, &m_fScaleX, &m_fScaleY, &m_fCenterX,
                          &m_fCenterY});
  if (!ok) {
    return false;
  }
  m_sName.SetUtf8(name);
  return LoadLogicNames(stream);
}

bool CDynamic::LoadLogicNames(CKelStream* stream) {
  using Attach = bool (CDynamic::*)(CLogic*);
  // The setters stand in the order SaveLogicNames writes: hit, touch, third.
  for (Attach attach : {&CDynamic::SetHitLogic, &CDynamic::SetTouchLogic,
                        &CDynamic::SetThirdLogic}) {
    char name[kNameFieldSize];
    if (!ReadName(stream, name)) {
      return false;
    }
    // An empty name is no error and leaves the slot as it is.
    if (name[0] == 0) {
      continue;
    }
    CLogicMgr* mgr = m_pKel != nullptr ? m_pKel->m_pLogicMgr : nullptr;
    // A setter that refuses its template fails the whole restore, and the names after it stay
    // unread.
    if (!(this->*attach)(KelFindByName(name, mgr))) {
      return false;
    }
  }
  return true;
}
