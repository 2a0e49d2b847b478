#pragma once

#include <cstdint>

#include "gameplay/links/LinkSlot.h"
#include "gameplay/links/PlayStateLinks.h"
#include "gameplay/links/PresentationLinks.h"

class CSound;

class CCueLink {
public:
  virtual ~CCueLink() = default;
  virtual void PlayCue(const char* name) = 0;
  // The cues that take a value, the game-over fanfare's fade and the music tracks.
  virtual void PlaySound_PiecesDrop(int32_t x) = 0;
  virtual void PlaySound_PiecesTouchBonus(int32_t streak) = 0;
  virtual void FadeOutGameOverFanfare(uint32_t fadeMs) = 0;
  virtual void PlayMusicTrack(uint32_t fadeMs, int32_t track) = 0;
  virtual void FadeOutMusicTrack(uint32_t fadeMs) = 0;
  virtual void RestoreMusicTrackVolume() = 0;
  virtual CSound* LoadMusicSound(const char* itemName, const char* soundName) = 0;
  virtual bool UnqueueTitleMusic() = 0;
  virtual void SetCurrentMusicTrack(int32_t track) = 0;
  // The named-sound rule with a pan of its own (-100 left .. +100 right).
  virtual void PlayCueEx(const char* name, int32_t pan) = 0;
};

// The game's sound cues and music player, bound unless something else is.
CCueLink* DefaultCuePlayer();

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
  CCueLink* pCue = DefaultCuePlayer();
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

// The calls gameplay makes into its own managers, each answering as the owner's absence would
// while it is unbound.
namespace links {
void PlayCue(const char* name);
// The cues that take a value, the game-over fanfare's fade and the music tracks: silent, null,
// false and track 0 while unbound.
void PlaySound_PiecesDrop(int32_t x);
void PlaySound_PiecesTouchBonus(int32_t streak);
void FadeOutGameOverFanfare(uint32_t fadeMs);
void PlayMusicTrack(uint32_t fadeMs, int32_t track);
void FadeOutMusicTrack(uint32_t fadeMs);
void RestoreMusicTrackVolume();
CSound* LoadMusicSound(const char* itemName, const char* soundName);
bool UnqueueTitleMusic();
void SetCurrentMusicTrack(int32_t track);
void PlayCueEx(const char* name, int32_t pan);
}  // namespace links
