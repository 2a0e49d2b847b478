#pragma once

#include "online/serverpost/ZanNetURLMgr.h"

// For posts whose host suffix is the host itself: every try goes there.
class CZanNetURLMgrFixed : public CZanNetURLMgr {
public:
  bool Init(const char* suffix) override;
  void Term() override;
  std::string GetURL(const std::string& current, const std::string& previous) override;
  void MarkGood(const std::string& host) override {}
  void MarkBad(const std::string& host) override {}
};
