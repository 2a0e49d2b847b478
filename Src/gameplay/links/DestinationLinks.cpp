#include "gameplay/links/GameplayLinks.h"

// The calls the destination map makes into the level managers.
namespace links {

namespace {

void OnLevel(void (CLevelLink::*call)()) {
  if (g_GameplayLinks.pLevel != nullptr) {
    (g_GameplayLinks.pLevel->*call)();
  }
}

void OnLevel(void (CLevelLink::*call)(int32_t), int32_t value) {
  if (g_GameplayLinks.pLevel != nullptr) {
    (g_GameplayLinks.pLevel->*call)(value);
  }
}

int32_t AskLevel(int32_t (CLevelLink::*call)(int32_t), int32_t value) {
  return g_GameplayLinks.pLevel != nullptr ? (g_GameplayLinks.pLevel->*call)(value) : 0;
}

}  // namespace

void SetProgressLevel(int32_t level) { OnLevel(&CLevelLink::SetProgressLevel, level); }
void SetDeliveryDefaults() { OnLevel(&CLevelLink::SetDeliveryDefaults); }
void SetRelaxDefaults() { OnLevel(&CLevelLink::SetRelaxDefaults); }
void ClearFeatures() { OnLevel(&CLevelLink::ClearFeatures); }
void SetDestinationLevel(int32_t level) { OnLevel(&CLevelLink::SetDestinationLevel, level); }
void ClearDestination() { OnLevel(&CLevelLink::ClearDestination); }

int32_t PickDestination() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->PickDestination() : 0;
}

int32_t CountUnlocked(int32_t level) { return AskLevel(&CLevelLink::CountUnlocked, level); }

int32_t GetDestinationUnlockLevel(int32_t type) {
  return AskLevel(&CLevelLink::GetDestinationUnlockLevel, type);
}

const char* GetDestinationName(int32_t type) {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetDestinationName(type)
                                           : nullptr;
}

}  // namespace links
