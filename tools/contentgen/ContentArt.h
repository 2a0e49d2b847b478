#pragma once

#include <cstdint>
#include <string>

#include "ContentCanvas.h"
#include "ContentContext.h"
#include "ContentManifest.h"

// Draws one frame of an image item by its recipe.
using ContentArtRecipe = ContentCanvas (*)(const ContentItem& item, int32_t frame,
                                           ContentContext& context);

// The image recipe of that name, or null.
ContentArtRecipe ContentFindArtRecipe(const std::string& name);

// The piece colours by their names (BLUE ... GREEN, SINGLE, SPECIAL); grey for others.
uint32_t ContentPieceColour(const std::string& name);
