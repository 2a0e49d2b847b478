#pragma once

#include <bit>
#include <cstdint>
#include <memory>

#include "app/kel/KelObj.h"
#include "foundation/string/ZanString.h"

class CDynamic;
class CKelStream;

// The per-frame behaviour of a dynamic; the engine ignores the result.
using KelLogicFn = int (*)(CDynamic*);

// An event handler a logic may own; nothing in the engine makes one.
class CKelLogicHandler {
public:
  virtual ~CKelLogicHandler() = default;
  virtual bool OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b) = 0;
};

// A logic function with the state it keeps between calls. Registered logics are templates; each
// dynamic owns a logic set from one, with its own state, delay, skip and data.
class CLogic : public CKelObj {
public:
  // State numbers the engine sets.
  enum : int32_t {
    kStateKilled = 28,
    kStateDeleting = 29,
    kStateRenderSaved = 32,
    kStateRenderNormal = 33,
    kStatePrepareSave = 80,
    kStateSaved = 81,
    kStateRestored = 82,
    kStateRelinked = 83,
  };
  static constexpr int kDataSlots = 80;
  // Extra blocks read from a stream may be no larger; a damaged size asks for no more.
  static constexpr uint32_t kMaxExtraSize = 1u << 20;

  CLogic(CZanKel* kel, int32_t id) : CKelObj(kel, id) {}
  ~CLogic() override;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pfnLogic != nullptr; }
  void Free() override;
  int32_t TypeId() override { return kTypeLogic; }

  // Binds the function; the state and the linked dynamic stay. False for a null function.
  virtual bool Set(KelLogicFn function, uint32_t logicFlags);
  // The logic's part of a dynamic's save events.
  bool OnEvent(CKelStream* stream, int32_t type, int32_t a, int32_t b);

  int Call(CDynamic* dynamic) { return m_pfnLogic != nullptr ? m_pfnLogic(dynamic) : 0; }
  float GetDataFloat(int slot) const { return std::bit_cast<float>(m_aData[slot]); }
  void SetDataFloat(int slot, float value) { m_aData[slot] = std::bit_cast<int32_t>(value); }
  void SetExtra(std::unique_ptr<uint8_t[]> block, uint32_t size);
  void SetHandler(std::unique_ptr<CKelLogicHandler> handler) { m_pHandler = std::move(handler); }

  CZanStringIgnoreCase m_sName;
  int32_t m_aData[kDataSlots] = {};
  void* m_pUser = nullptr;
  uint32_t m_nUser = 0;
  CDynamic* m_pLinked = nullptr;
  KelLogicFn m_pfnLogic = nullptr;
  std::unique_ptr<uint8_t[]> m_pExtra;
  std::unique_ptr<CKelLogicHandler> m_pHandler;
  int32_t m_nState = 0;
  uint32_t m_nDelay = 0;
  uint32_t m_nSkip = 0;
  uint32_t m_nLinkedSerial = 0;
  uint32_t m_nExtraSize = 0;

private:
  bool Save(CKelStream* stream) const;
  bool Load(CKelStream* stream);
};
