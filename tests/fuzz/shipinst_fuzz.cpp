#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/ship/ShipInst.h"
#include "support/GameplayFuzzWorld.h"

// The input is read as one saved ship; one that reads fits back into what it was read from (pieces
// no longer there drop out) and answers the hold analyses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  CShipInst ship;
  const uint8_t* end = ship.Load(data, data + size);
  if (end == nullptr) {
    return 0;
  }
  std::vector<uint8_t> out(static_cast<size_t>(end - data));
  if (ship.Save(out.data(), out.data() + out.size()) == nullptr) {
    std::abort();
  }
  ship.GetFillPercentIgnoringHoles();
  ship.IsSequenceRunning();
  ship.m_Sequencer.Update();
  ship.UpdateRumble();
  return 0;
}
