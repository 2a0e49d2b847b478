#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZanInfoRecord;

// The shape id of a cargo kind or order shape name (any case), 0 for any other name.
int32_t GetSpecialShape(const char* name);

// One special order: a customer at a destination wants pieces of one of the seven big shapes.
class CSpecial {
public:
  static constexpr int32_t kMaxReminders = 99;
  static constexpr const char* kDefaultThankYou = "Thank you for loading our special order!";

  // Reads the record; refuses an empty intro or an unknown shape or destination, keeping what it
  // read. An accepted order takes the next id.
  bool Load(const ZanInfoRecord& record, int32_t& idCounter);
  void Clear();
  bool IsAccepted() const { return m_bAccepted; }

  int32_t m_nId = 0;
  int32_t m_nPickOrder = 0;
  int32_t m_nDestination = 0;
  int32_t m_nShape = 0;
  std::string m_sIntro;
  std::string m_sThankYou;
  std::vector<std::string> m_Reminders;
  int32_t m_nSpare = 0;
  bool m_bTutorial = false;

private:
  bool m_bAccepted = false;
};
