#pragma once

#include "platform/gfx/GfxTypes.h"

// The standard description of a device result code; null for a code that has none.
const char* DXGetErrorDescription(HRESULT hr);
