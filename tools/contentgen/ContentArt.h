#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A text baked into a panel picture: its box (inclusive, picture pixels), what it says and, for a
// label, '<' set left, '>' set right or 0 centred.
struct ContentBakedText {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
  char align = 0;
};

// The labels naming the values a screen prints over the picture, each in its own box, shrunk to
// fit: "notes=38,120,83,142:RANK|109,120,381,142:<NAME"; "noteframes" limits them to some frames
// (all by default).
std::vector<ContentBakedText> ContentPanelNotes(const ContentItem& item, int32_t frame);
// Paragraphs that say what a screen's choices do, wrapped in their boxes and shrunk to fit:
// "paras=30,170,340,420:No clock...|..." in the menu font, "paraink", from "parapx" down.
std::vector<ContentBakedText> ContentPanelParagraphs(const ContentItem& item);
// The size of one frame: its "sizeN", else the item's size, else the default.
int32_t ContentFrameWidth(const ContentItem& item, int32_t frame, int32_t def);
int32_t ContentFrameHeight(const ContentItem& item, int32_t frame, int32_t def);
