#pragma once

#include "gameplay/links/LinkSlot.h"
#include "gameplay/links/PlayStateLinks.h"
#include "gameplay/links/PresentationLinks.h"

// The absent implementations the slots fall back to.
CTweenLink& AbsentTweens();
CNumberLink& AbsentNumbers();
CMonitorLink& AbsentMonitors();
CLayoutLink& AbsentLayout();
CShopLink& AbsentShop();
CTabletLink& AbsentTablet();
CTipLink& AbsentTips();
CDederLink& AbsentDeder();
CPlayScreenLink& AbsentPlayScreen();
CPlayInputLink& AbsentPlayInput();
CPlaySignLink& AbsentPlaySigns();
CPlayActionLink& AbsentPlayActions();

// Where gameplay reaches the layers above it: the presentation's concerns, then the play
// state's. A call goes straight through its slot: g_GameplayLinks.tweens->TweenUpdate(sprite).
struct GameplayLinks {
  CLinkSlot<CTweenLink> tweens{AbsentTweens()};
  CLinkSlot<CNumberLink> numbers{AbsentNumbers()};
  CLinkSlot<CMonitorLink> monitors{AbsentMonitors()};
  CLinkSlot<CLayoutLink> layout{AbsentLayout()};
  CLinkSlot<CShopLink> shop{AbsentShop()};
  CLinkSlot<CTabletLink> tablet{AbsentTablet()};
  CLinkSlot<CTipLink> tips{AbsentTips()};
  CLinkSlot<CDederLink> deder{AbsentDeder()};
  CLinkSlot<CPlayScreenLink> playScreen{AbsentPlayScreen()};
  CLinkSlot<CPlayInputLink> playInput{AbsentPlayInput()};
  CLinkSlot<CPlaySignLink> playSigns{AbsentPlaySigns()};
  CLinkSlot<CPlayActionLink> playActions{AbsentPlayActions()};
};

extern GameplayLinks g_GameplayLinks;

// Every presentation slot bound to one object implementing them all, or back to the absence.
template <class View>
void BindPresentationSlots(View& view) {
  g_GameplayLinks.tweens.Bind(view);
  g_GameplayLinks.numbers.Bind(view);
  g_GameplayLinks.monitors.Bind(view);
  g_GameplayLinks.layout.Bind(view);
  g_GameplayLinks.shop.Bind(view);
  g_GameplayLinks.tablet.Bind(view);
  g_GameplayLinks.tips.Bind(view);
  g_GameplayLinks.deder.Bind(view);
}
void UnbindPresentationSlots();

// Every play-state slot bound to one object implementing them all, or back to the absence.
template <class State>
void BindPlayStateSlots(State& state) {
  g_GameplayLinks.playScreen.Bind(state);
  g_GameplayLinks.playInput.Bind(state);
  g_GameplayLinks.playSigns.Bind(state);
  g_GameplayLinks.playActions.Bind(state);
}
void UnbindPlayStateSlots();
