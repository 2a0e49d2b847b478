#include "ScreenVisits.h"

#include "ScreenDriver.h"

namespace {

constexpr int kStartMs = 120000;
constexpr int kArriveMs = 30000;

// Clicks the control, then waits for the item that shows the next screen.
std::function<bool(CScreenDriver&)> ClickTo(const char* control, const char* role,
                                            const char* arrives) {
  return [=](CScreenDriver& d) {
    return d.WaitFor("control", control, kArriveMs) && d.Click("control", control) &&
           d.WaitFor(role, arrives, kArriveMs);
  };
}

std::function<bool(CScreenDriver&)> KeyTo(const char* keys, const char* role, const char* arrives) {
  return [=](CScreenDriver& d) {
    d.Key(keys);
    return d.WaitFor(role, arrives, kArriveMs);
  };
}

}  // namespace

const std::vector<ScreenVisit>& ScreenVisits() {
  static const std::vector<ScreenVisit> visits = {
      {"logo", [](CScreenDriver& d) { return d.WaitForFrame(kStartMs); }},
      {"title",
       [](CScreenDriver& d) {
         d.ClickAt(5, 5);
         return d.WaitFor("control", "TITLE_BUTTONS_EXIT", kArriveMs);
       }},
      {"options", ClickTo("TITLE_BUTTONS_OPTIONS", "panel", "")},
  };
  return visits;
}
