#pragma once

#include "presentation/deder/DederBase.h"

// A twinkling star: without its own frame timer it picks one between 150 and 300 ms, and without
// an image set it shows the first star.
class CDederAniStar : public CDederBase {
public:
  using CDederBase::CDederBase;
  bool Load(const char* typeName, const ZanInfoRecord& record) override;
  // Only a star with an image set runs.
  void Update() override;
};
