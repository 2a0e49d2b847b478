#pragma once

#include "graphics/display/ZanDisplayRenderBase.h"

// A whole screen one draws into: the device view over the window, or the render-view frame that
// stands for it in work coordinates.
class CZanDisplayRenderView : public CZanDisplayRenderBase {};
