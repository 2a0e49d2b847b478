#pragma once

#include <string>
#include <vector>

#include "DrawReport.h"

// What a player would find wrong with one presented frame, from its draw report and the size of
// the window's capture: each finding names the item and its rectangles.
//  - the frame is drawn for the window's real size;
//  - no control, panel, edge item, text box or number is cut by the clip or the visible area (one
//    wholly outside it is away, not cut; a glimpse of a panel at the screen's side shows partly
//    by design);
//  - a veil that shows (with the veils right after it that meet it) covers all that shows;
//  - no two controls overlap, no panel or edge item is drawn over a control, a control whose
//    centre lies on a panel lies wholly on it, and no text is covered by a control, panel or text
//    drawn after it, each among the items over the same modal veil (one that shows);
//  - every text fits its box, and a number keeps to the panel or edge item it is drawn on, clear
//    of its sides;
//  - every slider and check box on a panel has a text beside it or a heading right above it,
//    saying what it sets.
// Whether the item shows only in part while part of it lies within the shown area.
bool IsCut(const ReportItem& item, const DrawReport& report);

std::vector<std::string> JudgeScreen(const DrawReport& report, int captureWidth,
                                     int captureHeight);
