#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/special/SpecialMgr.h"
#include "support/SpecialsFixture.h"

namespace {

// Every pick is an accepted order that its id finds again.
void CheckPick(const CSpecial* special) {
  if (special != nullptr &&
      (!special->IsAccepted() || g_SpecialMgr.FindSpecial(special->m_nId) != special)) {
    std::abort();
  }
}

std::vector<uint8_t> Saved() {
  std::vector<uint8_t> bytes(12 + 16 * static_cast<size_t>(g_SpecialMgr.GetCount()));
  if (g_SpecialMgr.Save(bytes.data(), bytes.data() + bytes.size()) !=
      bytes.data() + bytes.size()) {
    std::abort();
  }
  return bytes;
}

}  // namespace

// The input is the archive's "SPECIALS_SPECIALS": loaded, made into orders, picked for every
// destination, and its section saved and loaded back alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> archive =
      specialsfix::Archive(std::string(reinterpret_cast<const char*>(data), size));
  g_SpecialMgr.Clear();
  g_RezMgr.Term();
  if (g_RezMgr.OpenFromMemory(archive.data(), archive.size()) && g_SpecialMgr.LoadInfo()) {
    g_SpecialMgr.CreateSpecials();
  }
  for (int32_t round = 0; round < 3; ++round) {
    for (int32_t destination = -1; destination <= 8; ++destination) {
      CheckPick(g_SpecialMgr.PickSpecial(destination, 0));
      CheckPick(g_SpecialMgr.PickSpecial(destination, 13 + destination));
    }
  }
  CheckPick(g_SpecialMgr.GetTutorialSpecial());
  CheckPick(g_SpecialMgr.GetCurrentSpecial());
  const std::vector<uint8_t> bytes = Saved();
  g_SpecialMgr.Reset();
  if (g_SpecialMgr.Load(bytes.data(), bytes.data() + bytes.size()) !=
          bytes.data() + bytes.size() ||
      Saved() != bytes) {
    std::abort();
  }
  g_RezMgr.Term();
  return 0;
}
