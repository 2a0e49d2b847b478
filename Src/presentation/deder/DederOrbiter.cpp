/*
 * Moves a deder along a list of timed points. Load has the base read the fields, then builds the
 * list from the record's point keys; each Move evaluates it at the manager's elapsed time. Save
 * and Restore put the list's state right after the base block, so both must keep that order.
 */
#include "presentation/deder/DederOrbiter.h"

#include <cstdio>
#include <string_view>

#include "foundation/info/ZanInfoRecord.h"
#include "foundation/string/ZanAsciiCase.h"
#include "presentation/deder/DederMgr.h"

namespace {

std::string_view Trimmed(const char* text) {
  std::string_view view = text != nullptr ? text : "";
  while (!view.empty() && static_cast<unsigned char>(view.front()) <= ' ') {
    view.remove_prefix(1);
  }
  while (!view.empty() && static_cast<unsigned char>(view.back()) <= ' ') {
    view.remove_suffix(1);
  }
  return view;
}

}  // namespace

void CDederOrbiter::Init() {
  m_pPoints = std::make_unique<CZanFuncPointList>();
  CDederBase::Init();
}

void CDederOrbiter::Reset() {
  m_pPoints = std::make_unique<CZanFuncPointList>();
  CDederBase::Reset();
}

bool CDederOrbiter::Load(const char* typeName, const ZanInfoRecord& record) {
  if (!CDederBase::Load(typeName, record)) {
    return false;
  }
  ReadPoints(record);
  return true;
}

// A delay of 500 at elapsed 2000 gives the list 2500, on the same clock that Move uses. The base
// load must have run, as the delay and speed come from its fields.
void CDederOrbiter::ReadPoints(const ZanInfoRecord& record) {
  const bool loop = ZanAsciiEqualNoCase(Trimmed(record.GetString("PointLoop", "")), "true");
  const double elapsed = m_pMgr->m_nElapsed;
  m_pPoints->Init(static_cast<double>(m_nStartDelay) + elapsed, 0.0, loop);
  for (int n = 1; n <= kMaxPoints; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "Point%d", n);
    int x = 0;
    int y = 0;
    const char* value = record.GetString(key, nullptr);
    // The first missing or malformed key ends the list, so Point3 is ignored without Point2. %i
    // also takes hex and octal: "010" reads as 8.
    if (value == nullptr || std::sscanf(value, "%i %i", &x, &y) != 2) {
      break;
    }
    if (n == 1) {
      m_pPoints->AddPoint(0.0, x, y);
    } else {
      m_pPoints->AddPointBySpeed(m_fMoveSpeed, x, y);
    }
  }
  // Places the deder on its path at once; if Evaluate fails, the position stays as loaded.
  double x = m_fX;
  double y = m_fY;
  if (m_pPoints->Evaluate(elapsed, x, y)) {
    m_fX = static_cast<float>(x);
    m_fY = static_cast<float>(y);
  }
}

void CDederOrbiter::Update() {
  if (m_pImageSet != nullptr) {
    CDederBase::Update();
  }
}

void CDederOrbiter::Move() {
  if (m_fMoveSpeed == 0.0f) {
    return;
  }
  double x = m_fX;
  double y = m_fY;
  if (m_pPoints->Evaluate(static_cast<double>(m_pMgr->m_nElapsed), x, y)) {
    m_fX = static_cast<float>(x);
    m_fY = static_cast<float>(y);
  }
  if (m_pPoints->IsDone()) {
    m_bArrived = true;
  }
}

uint8_t* CDederOrbiter::Save(uint8_t* ptr, uint8_t* end) const {
  uint8_t* next = CDederBase::Save(ptr, end);
  return next != nullptr ? m_pPoints->SaveState(next, static_cast<size_t>(end - next)) : nullptr;
}

const uint8_t* CDederOrbiter::Restore(const uint8_t* ptr, const uint8_t* end) {
  // Starts from a fresh list before the saved state is read into it.
  Reset();
  const uint8_t* next = CDederBase::Restore(ptr, end);
  return next != nullptr ? m_pPoints->LoadState(next, static_cast<size_t>(end - next)) : nullptr;
}
