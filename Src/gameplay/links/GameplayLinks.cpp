/*
 * Defines the one shared set of link slots and the two functions that return a group of them to
 * their absent implementations, whichever object was bound.
 */
#include "gameplay/links/GameplayLinks.h"

GameplayLinks g_GameplayLinks;

void UnbindPresentationSlots() {
  g_GameplayLinks.tweens.Unbind();
  g_GameplayLinks.numbers.Unbind();
  g_GameplayLinks.monitors.Unbind();
  g_GameplayLinks.layout.Unbind();
  g_GameplayLinks.shop.Unbind();
  g_GameplayLinks.tablet.Unbind();
  g_GameplayLinks.tips.Unbind();
  g_GameplayLinks.deder.Unbind();
}

void UnbindPlayStateSlots() {
  g_GameplayLinks.playScreen.Unbind();
  g_GameplayLinks.playInput.Unbind();
  g_GameplayLinks.playSigns.Unbind();
  g_GameplayLinks.playActions.Unbind();
}
