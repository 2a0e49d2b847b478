#pragma once

#include "presentation/deder/DederBase.h"

// Something flying its path once; a reset keeps its fields.
class CDederProjectile : public CDederBase {
public:
  using CDederBase::CDederBase;
  void Init() override {}
  // Only a projectile with an image set runs.
  void Update() override {
    if (m_pImageSet != nullptr) {
      CDederBase::Update();
    }
  }
};
