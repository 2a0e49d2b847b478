#pragma once

#include <cstdint>

// The missing-item report: while it is on, every failed lookup of a named item the game uses (a
// set, a frame of a set, a sound, an animation, a string, an archive item) writes one log line
// "Missing item: <kind> <name>", so a walk over the screens shows what the pack lacks. Off in
// normal runs; switched on by the environment variable ZAN_REPORT_MISSING_ITEMS (anything but ""
// or "0") or the setting ReportMissingItems=1 in [Internal]. Probes that expect an absence (the
// optional items) look up without reporting. Reporting changes nothing else.
void ZanSetMissingItemReport(bool on);
bool ZanMissingItemReportOn();
// True when the environment asks for the report.
bool ZanMissingItemReportWanted();

void ZanReportMissingItem(const char* kind, const char* name);
// A frame of a set: the name is the set's, followed by the frame number.
void ZanReportMissingFrame(const char* setName, int32_t frame);
