#pragma once

#include <cstdint>

class CZanImageBase;
class CZanImageGray8Generic;

// The sizes an outline works at, checked before anything is allocated or drawn: outline width
// and factor come from scripts, so the disc kernel (and its oversampled drawing) and the
// enlarged mask must all fit the picture cap.
struct ZanOutlinePlan {
  double scaledWidth = 0;  // outline width times factor, in enlarged pixels
  int32_t kernelSide = 0;
  int32_t bigWidth = 0;
  int32_t bigHeight = 0;
};

// False (with a log line naming who) when the arguments are out of range or a size is refused.
bool ZanPlanOutline(CZanImageBase* src, double width, int32_t factor, const char* who,
                    ZanOutlinePlan* plan);
// The disc kernel of the plan, drawn with radius scaledWidth / 2.
bool ZanMakeOutlineKernel(const ZanOutlinePlan& plan, CZanImageGray8Generic* kernel);
