#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "shell/play/PlayState.h"
#include "support/SimPlayer.h"

// A level played by the scripted player through the window's input, from the tween on, until the
// next level's tween shows or the frames run out; the sub-states it passed, each once, in order.
// Game: a headless game with Send, Click, MouseMove and RunFrames (ShellSim and the content run).
template <class Game>
std::vector<int32_t> PlayFromTween(Game& game, int maxFrames, SimPlayer player = SimPlayer(false)) {
  std::vector<int32_t> passed;
  const int32_t next = g_CurrentLevel + 1;
  game.Send(40286);
  for (int frame = 0; frame < maxFrames && g_pPlayState != nullptr; ++frame) {
    const int32_t sub = g_pPlayState->Fields().subState;
    if (passed.empty() || passed.back() != sub) {
      passed.push_back(sub);
    }
    if (g_CurrentLevel == next && sub == kPlaySubStateLevelTween) {
      break;
    }
    if (sub == kPlaySubStatePlay) {
      for (const SimInput& input : player.At(frame)) {
        if (input.kind == SimInput::Kind::LeftClick) {
          game.Click(input.x, input.y);
        } else if (input.kind == SimInput::Kind::RightClick) {
          g_pPlayState->OnRButtonDown(0, input.x, input.y);
        } else if (input.kind == SimInput::Kind::MouseMove) {
          game.MouseMove(input.x, input.y);
        } else if (input.kind == SimInput::Kind::Command) {
          game.Send(static_cast<int32_t>(input.nId));
        }
      }
    }
    game.RunFrames(1);
  }
  return passed;
}
