/*
 * Arbitrates between the monitors that share the one HUD screen. The specific Post functions build
 * a request and hand it to Post, which starts a show, merges into it, parks the request or refuses
 * it. Update steps the monitors and posts the parked request when the screen is free. The order of
 * m_Monitors is also the order of the saved section, so Save and Load depend on Init building the
 * same list.
 */
#include "presentation/monitor/MonitorMgr.h"

#include <string>

#include "foundation/log/ZanLogFile.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/special/Special.h"
#include "presentation/monitor/MonitorBonus.h"
#include "presentation/monitor/MonitorCharacter.h"
#include "presentation/monitor/MonitorLaunch.h"
#include "presentation/monitor/MonitorPowerup.h"

CMonitorMgr g_MonitorMgr;

namespace {

// A new monitor starts from its kind's reset values, the Powerup's ramp rates among them, which
// a restored show keeps as they are not saved.
template <class Kind>
std::unique_ptr<CMonitorType> Make() {
  auto monitor = std::make_unique<Kind>();
  // Reset clears the id and the controllers that Create sets, so it has to come first.
  monitor->Reset();
  monitor->Create();
  return monitor;
}

MonitorRequest TextRequest(int32_t type, int32_t destination, const std::string& text) {
  MonitorRequest request;
  request.nType = type;
  request.nDestination = destination;
  request.SetText(text.c_str());
  return request;
}

}  // namespace

void CMonitorMgr::Init() {
  m_Monitors.clear();
  m_bPending = false;
  m_Pending = MonitorRequest{};
  m_Monitors.push_back(Make<CMonitorBonus>());
  m_Monitors.push_back(Make<CMonitorCharacter>());
  m_Monitors.push_back(Make<CMonitorLaunch>());
  m_Monitors.push_back(Make<CMonitorPowerup>());
}

CMonitorType* CMonitorMgr::GetMonitor(size_t index) const {
  return index < m_Monitors.size() ? m_Monitors[index].get() : nullptr;
}

CMonitorType* CMonitorMgr::FindById(int32_t id) const {
  if (id == 0) {
    return nullptr;
  }
  for (const auto& monitor : m_Monitors) {
    if (monitor->GetId() == id) {
      return monitor.get();
    }
  }
  return nullptr;
}

CMonitorType* CMonitorMgr::FindBusy() const {
  for (const auto& monitor : m_Monitors) {
    if (monitor->IsBusy()) {
      return monitor.get();
    }
  }
  return nullptr;
}

void CMonitorMgr::Update() {
  for (const auto& monitor : m_Monitors) {
    monitor->Update();
  }
  if (m_bPending && AllIdle()) {
    const MonitorRequest parked = m_Pending;
    // With every monitor idle, Post either starts the show or finds no monitor for the type. It
    // cannot park again, so clearing the flag afterwards loses no newer request.
    Post(parked);
    m_bPending = false;
  }
}

void CMonitorMgr::Park(const MonitorRequest& request) {
  m_Pending = request;
  m_bPending = true;
}

// A parked request's type counts in the priority test, so nothing below it can push it out;
// a merge keeps the type that opened the show, so the show keeps its priority.
bool CMonitorMgr::Post(const MonitorRequest& request) {
  if (CMonitorType* busy = FindBusy()) {
    const int32_t ranking = m_bPending ? m_Pending.nType : busy->GetType();
    // Equal types pass. While a reminder (6) shows and nothing is parked, a bonus of type 4 is
    // refused, a thank-you (8) goes on to the merge, and a powerup profit (10) closes the show and
    // is parked.
    if (ranking > request.nType) {
      return false;
    }
    if (MonitorIdOfType(request.nType) != busy->GetId()) {
      busy->Close();
      Park(request);
      return true;
    }
  }
  CMonitorType* monitor = FindForRequest(request.nType);
  if (monitor == nullptr) {
    return false;
  }
  if (monitor->IsIdle()) {
    return monitor->Start(request);
  }
  if (!monitor->Merge(request)) {
    // A refused merge, as by a Character whose text is already leaving, turns the request into a
    // new show after this one has faded.
    monitor->Close();
    Park(request);
  }
  return true;
}

bool CMonitorMgr::PostBonus(int32_t kind, int32_t colour, int32_t amount) {
  MonitorRequest request;
  switch (kind) {
    case 1:
    case 2:
      request.nType = kind;
      break;
    case 4:
    case 5:
      // Kind 3 is refused, so the kinds above it move down by one: 4 becomes kCargoBonus (3) and 5
      // becomes kSpecialBonus (4).
      request.nType = kind - 1;
      break;
    default:
      return false;
  }
  request.nColour = colour;
  request.nAmount = amount;
  return Post(request);
}

bool CMonitorMgr::PostSpecialReminder(const CSpecial* special) {
  if (special == nullptr || special->m_Reminders.empty() || special->m_Reminders[0].empty()) {
    return false;
  }
  return Post(
      TextRequest(MonitorRequest::kReminder, special->m_nDestination, special->m_Reminders[0]));
}

bool CMonitorMgr::PostSpecialThankYou(const CSpecial* special) {
  if (special == nullptr || special->m_sThankYou.empty()) {
    return false;
  }
  return Post(
      TextRequest(MonitorRequest::kThankYou, special->m_nDestination, special->m_sThankYou));
}

bool CMonitorMgr::PostPowerupProfit() {
  MonitorRequest request;
  request.nType = MonitorRequest::kPowerupProfit;
  // The Powerup monitor does not merge, so a request during its show closes it and is parked; the
  // new show then draws the multiplier of that moment.
  return Post(request);
}

bool CMonitorMgr::PostLaunchCountdown() {
  for (const auto& monitor : m_Monitors) {
    if (monitor->IsBusy() && monitor->GetId() != CMonitorType::kLaunch) {
      // Post alone would fade the other show out and park the countdown behind it.
      monitor->CloseNow();
    }
  }
  MonitorRequest request;
  request.nType = MonitorRequest::kLaunchCountdown;
  return Post(request);
}

void CMonitorMgr::CloseAll() {
  for (const auto& monitor : m_Monitors) {
    monitor->CloseNow();
  }
}

uint8_t* CMonitorMgr::Save(uint8_t* ptr, uint8_t* end) {
  SaveWriter out(ptr, end);
  out.Int(m_bPending ? 1 : 0);
  m_Pending.Write(out);
  for (const auto& monitor : m_Monitors) {
    out.Run([&monitor](uint8_t* at, uint8_t* stop) { return monitor->Save(at, stop); });
  }
  return out.End();
}

const uint8_t* CMonitorMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  if (ptr == nullptr) {
    return nullptr;
  }
  // The ids have to be in place before the monitors load, as each checks the saved id against its
  // own. A null section has returned earlier and leaves the present shows untouched.
  Init();
  SaveReader in(ptr, end);
  m_bPending = in.Flag();
  m_Pending.Read(in);
  for (const auto& monitor : m_Monitors) {
    in.Run([&monitor](const uint8_t* at, const uint8_t* stop) { return monitor->Load(at, stop); });
  }
  if (!in.Ok()) {
    g_Log.PrintfAndKeep("CMonitorMgr::Load() - the monitors' section is cut short or damaged\n");
    // Monitors ahead of the damaged block have already taken their saved state, so the whole set
    // is built anew.
    Init();
    return nullptr;
  }
  return in.End();
}
