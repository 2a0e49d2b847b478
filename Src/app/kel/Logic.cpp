/*
 * Runs the binding, clean-up and save format of a logic. OnEvent carries a logic through a save in
 * four steps: prepare turns the linked dynamic into its serial, save writes the fields, restore
 * reads them back, and relink turns the serial into a pointer again. Relink has to wait until the
 * linked dynamic can be found in the dynamic manager.
 */
#include "app/kel/Logic.h"

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/KelStream.h"
#include "app/kel/ZanKel.h"

ZAN_DEFINE_CLASS_NAME(CLogic, "CLogic")

CLogic::~CLogic() { CLogic::Free(); }

// Name, state and data slots stay; the linked dynamic is not owned here, so its pointer is just
// cleared.
void CLogic::Free() {
  m_pfnLogic = nullptr;
  m_pExtra.reset();
  m_nExtraSize = 0;
  m_pHandler.reset();
  m_pLinked = nullptr;
}

bool CLogic::Set(KelLogicFn function, uint32_t logicFlags) {
  if (function == nullptr) {
    // Refused before anything changes, so the old binding stays intact.
    return false;
  }
  m_pfnLogic = function;
  // The blocks a new binding drops belonged to the old one; nothing else frees them.
  m_pExtra.reset();
  m_nExtraSize = 0;
  m_pHandler.reset();
  m_nDelay = 0;
  m_nSkip = 0;
  for (int i = 0; i < 5; ++i) {
    m_aData[i] = 0;
  }
  m_pUser = nullptr;
  m_nUser = 0;
  m_dwKelFlags = logicFlags;
  return true;
}

void CLogic::SetExtra(std::unique_ptr<uint8_t[]> block, uint32_t size) {
  m_pExtra = std::move(block);
  // Without a block the size is forced to 0, so a size never stands for memory that is not there.
  m_nExtraSize = m_pExtra ? size : 0;
}

bool CLogic::Save(CKelStream* stream) const {
  // The layout is state, delay, skip, 80 data slots, linked serial and extra size: 85 words or 340
  // bytes, then the extra block. Load must read the same order.
  bool ok = stream->WriteWord(m_nState) && stream->WriteWord(m_nDelay) &&
            stream->WriteWord(m_nSkip);
  for (int i = 0; ok && i < kDataSlots; ++i) {
    ok = stream->WriteWord(m_aData[i]);
  }
  ok = ok && stream->WriteWord(m_nLinkedSerial) && stream->WriteWord(m_nExtraSize);
  if (ok && m_nExtraSize > 0 && m_pExtra) {
    ok = stream->Write(m_pExtra.get(), m_nExtraSize);
  }
  return ok;
}

bool CLogic::Load(CKelStream* stream) {
  // Everything is read into locals first, so a short or damaged stream leaves the logic unchanged.
  uint32_t state = 0;
  uint32_t data[kDataSlots];
  uint32_t delay = 0;
  uint32_t skip = 0;
  uint32_t serial = 0;
  uint32_t extraSize = 0;
  bool ok = stream->ReadWord(&state) && stream->ReadWord(&delay) && stream->ReadWord(&skip);
  for (int i = 0; ok && i < kDataSlots; ++i) {
    ok = stream->ReadWord(&data[i]);
  }
  ok = ok && stream->ReadWord(&serial) && stream->ReadWord(&extraSize);
  // Checked before allocating: 1048576 bytes pass, 1048577 fail.
  if (!ok || extraSize > kMaxExtraSize) {
    return false;
  }
  std::unique_ptr<uint8_t[]> extra;
  if (extraSize > 0) {
    // The nothrow form turns a lack of memory into a false result instead of an exception.
    extra.reset(new (std::nothrow) uint8_t[extraSize]);
    if (!extra || !stream->Read(extra.get(), extraSize)) {
      return false;
    }
  }
  m_nState = static_cast<int32_t>(state);
  m_nDelay = delay;
  m_nSkip = skip;
  for (int i = 0; i < kDataSlots; ++i) {
    m_aData[i] = static_cast<int32_t>(data[i]);
  }
  m_nLinkedSerial = serial;
  if (extraSize > 0) {
    SetExtra(std::move(extra), extraSize);
  }
  return true;
}

bool CLogic::OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b) {
  if (stream == nullptr) {
    return false;
  }
  bool ok = true;
  switch (type) {
    case CDynamic::kEventPrepare:
      // A pointer means nothing in a later run, so the serial is what gets saved; 0 stands for no
      // link.
      m_nLinkedSerial = m_pLinked != nullptr ? m_pLinked->m_Brand.m_nSerial : 0;
      break;
    case CDynamic::kEventSave:
      ok = Save(stream);
      break;
    case CDynamic::kEventRestore:
      ok = Load(stream);
      break;
    case CDynamic::kEventRelink:
      // With serial 0 there is nothing to look up and m_pLinked keeps its value.
      if (m_nLinkedSerial != 0) {
        CDynamicMgr* mgr = m_pKel != nullptr ? m_pKel->m_pDynamicMgr : nullptr;
        m_pLinked = mgr != nullptr ? mgr->LookupBrand(m_nLinkedSerial) : nullptr;
      }
      break;
    default:
      break;
  }
  if (!ok) {
    return false;
  }
  // The handler comes after the logic's own part has succeeded, so its bytes follow the logic's in
  // the stream, on saving as on restoring.
  return m_pHandler ? m_pHandler->OnEvent(stream, type, a, b) : true;
}
