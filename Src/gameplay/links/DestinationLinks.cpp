#include "gameplay/links/GameplayLinks.h"

// The calls the destination map makes into the action queue.
namespace links {

void ClearActions() {
  if (g_GameplayLinks.pAction != nullptr) {
    g_GameplayLinks.pAction->ClearActions();
  }
}

void UpdateActions() {
  if (g_GameplayLinks.pAction != nullptr) {
    g_GameplayLinks.pAction->UpdateActions();
  }
}

}  // namespace links
