#pragma once

#include <cstdint>

#include "graphics/text/TextStyle.h"

// The between-level panels' texts: the "Menu" font with a half-opaque shadow under it.
TextStyle MenuTextStyle(int32_t size, uint32_t colour, uint32_t flags, int32_t lineSpacing);
