#pragma once

#include <functional>
#include <vector>

class CScreenDriver;

// One screen or dialog of the walk, reached from the one before: false when it did not come.
struct ScreenVisit {
  const char* screen;
  std::function<bool(CScreenDriver&)> reach;
};

// Every screen and dialog a player meets, in the order one walk reaches them.
const std::vector<ScreenVisit>& ScreenVisits();
