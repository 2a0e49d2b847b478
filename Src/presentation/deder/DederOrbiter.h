#pragma once

#include <memory>

#include "foundation/util/ZanFuncPointList.h"
#include "presentation/deder/DederBase.h"

// Something circling a loop of points, driven by the set's elapsed time.
class CDederOrbiter : public CDederBase {
public:
  static constexpr int kMaxPoints = 100;

  using CDederBase::CDederBase;
  bool Load(const char* typeName, const ZanInfoRecord& record) override;
  void Reset() override;
  void Init() override;
  // Only an orbiter with an image set runs.
  void Update() override;
  void Move() override;
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const override;
  const uint8_t* Restore(const uint8_t* ptr, const uint8_t* end) override;

  std::unique_ptr<CZanFuncPointList> m_pPoints = std::make_unique<CZanFuncPointList>();

private:
  void ReadPoints(const ZanInfoRecord& record);
};
