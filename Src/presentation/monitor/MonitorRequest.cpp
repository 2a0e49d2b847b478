/*
 * Fills, saves and restores the message record and maps its type to the id of the monitor that
 * shows it.
 */
#include "presentation/monitor/MonitorRequest.h"

#include <cstring>
#include <initializer_list>

#include "gameplay/common/SaveCursor.h"
#include "presentation/talker/TextCut.h"

void MonitorRequest::SetText(const char* text) {
  CopyTextCut(sText, kTextSize, text != nullptr ? text : "",
              text != nullptr ? std::strlen(text) : 0);
}

void MonitorRequest::Write(SaveWriter& out) const {
  // Five integers of 4 bytes and 256 bytes of text make up the 276 of kBlockSize. Read takes them
  // in the same order, so the two lists have to change together.
  for (int32_t value : {nType, nColour, nReserved, nDestination, nAmount}) {
    out.Int(value);
  }
  WriteText(out, sText, kTextSize);
}

void MonitorRequest::Read(SaveReader& in) {
  for (int32_t* value : {&nType, &nColour, &nReserved, &nDestination, &nAmount}) {
    *value = in.Int();
  }
  ReadText(in, sText, kTextSize, kTextSize);
}

int32_t MonitorIdOfType(int32_t type) {
  switch (type) {
    case MonitorRequest::kTouchBonus:
    case MonitorRequest::kSectionBonus:
    case MonitorRequest::kCargoBonus:
    case MonitorRequest::kSpecialBonus:
      return 1;
    case MonitorRequest::kReminder:
    case MonitorRequest::kThankYou:
      return 2;
    case MonitorRequest::kPowerupProfit:
      return 4;
    case MonitorRequest::kLaunchCountdown:
      return 5;
    // The gaps in the enum, such as 5, 7 and 9, get 0 too, which FindById answers with null.
    default:
      return 0;
  }
}
