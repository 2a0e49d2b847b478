#pragma once

#include <functional>
#include <string>
#include <vector>

class CScreenDriver;

// One screen or dialog of the walk, reached from the one before: false when it did not come.
struct ScreenVisit {
  const char* screen;
  std::function<bool(CScreenDriver&)> reach;
};

// The screens and dialogs one walk of the game reaches, in order, each walk from the program's
// start: "start" (the first minutes) and "progress" (a game played on); null for another name.
const std::vector<ScreenVisit>* ScreenWalk(const std::string& name);
