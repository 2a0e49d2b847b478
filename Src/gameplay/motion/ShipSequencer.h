#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "gameplay/motion/ShipMover.h"

class SaveReader;
class SaveWriter;

// The scripted flights of one ship: arrival, departure, wait-then-depart and the fail drift.
// Each frame it copies the mover's values to the ship and, when a flight ends, posts its command.
class CShipSequencer : public CZanObject {
public:
  enum Type : int32_t {
    kNone = 0,
    kArrive = 1,
    kDepart = 2,
    kWaitDepart = 3,
    kFail = 4,
  };
  static constexpr int32_t kWaitMs = 3000;
  static constexpr size_t kSavedSize = 120;

  void Init(int32_t shipId);
  // False when the ship or its type is gone or the type is unknown.
  bool Start(int32_t type, int32_t command, int32_t param);
  void Update();
  // A type set, the mover armed, and a wait left or the mover not done.
  bool IsRunning() const;

  void Save(SaveWriter& out) const;
  void Load(SaveReader& in);

  bool m_bActive = false;
  int32_t m_nType = kNone;
  CShipMover m_Mover;
  int32_t m_nShipId = 0;
  int32_t m_nCommand = 0;
  int32_t m_nParam = 0;
  int32_t m_nWait = 0;
};
