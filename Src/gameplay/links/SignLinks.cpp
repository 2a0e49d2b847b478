/*
 * Reaches the play state for the perfect number and the input flag; while its pointer is null the
 * answers are null and false, and clearing does nothing.
 */
#include "gameplay/links/GameplayLinks.h"

namespace links {

CDynamic* GetPerfectNumber() {
  return g_GameplayLinks.pPlayState != nullptr ? g_GameplayLinks.pPlayState->GetPerfectNumber()
                                               : nullptr;
}

void ClearPerfectNumber() {
  if (g_GameplayLinks.pPlayState != nullptr) {
    g_GameplayLinks.pPlayState->ClearPerfectNumber();
  }
}

bool IsInputSeen() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->IsInputSeen();
}

}  // namespace links
