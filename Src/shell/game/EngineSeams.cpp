/*
 * Keeps a volume and a list of media requests in memory; loading and removing only append to that
 * list and report 0 items.
 */
#include "shell/game/EngineSeams.h"

namespace {

struct SoundStandIn {
  int soundVolume = 100;
  std::vector<std::string> mediaRequests;
};

// Built on first use, so it is ready even when called while other globals are still being
// constructed.
SoundStandIn& Tables() {
  static SoundStandIn s_Tables;
  return s_Tables;
}

}  // namespace

int SeamGetSoundVolume() { return Tables().soundVolume; }

void SeamSetSoundVolume(int volume) { Tables().soundVolume = volume; }

int SeamLoadMedia(ESeamMedia kind, CZanRezDir*, const char* prefix) {
  const char* folder = kind == ESeamMedia::Sounds ? "SOUNDS" : "ANIS";
  Tables().mediaRequests.push_back(std::string("load ") + folder + " " + prefix);
  return 0;
}

int SeamRemoveMediaByPrefix(const char* prefix) {
  Tables().mediaRequests.push_back(std::string("remove ") + prefix);
  return 0;
}

const std::vector<std::string>& SeamMediaRequests() { return Tables().mediaRequests; }

void SeamClearMediaRequests() { Tables().mediaRequests.clear(); }
