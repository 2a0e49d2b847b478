#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

class CImage;
class CImageSet;
struct TextStyle;

// Text printed into the sprite library's pictures, and frames of image sets copied over each
// other. Each answers false or null while what it needs is missing.

// Onto the background page inside the rectangle; false for an empty text.
bool DrawTextOnScreen(const TextStyle& style, const char* text, const RECT& rect);
// Into the image's texture inside the rectangle; false for an empty text or a missing image.
bool DrawTextOnImage(const TextStyle& style, const char* text, CImage* image, const RECT& rect);
// The style with its size lowered in steps of 50 (down to 600 per mille, the width size in
// proportion) until the measured text lies inside the rectangle.
TextStyle FittedStyle(const TextStyle& style, const char* text, const RECT& rect);
// Like DrawTextOnImage, the size first lowered in steps of 50 (down to 600 per mille, the width
// size in proportion) until the measured text lies inside the rectangle.
bool DrawTextOnImageFitted(const RECT& rect, const TextStyle& style, CImage* image,
                           const char* text);
// Frame 0 of the named set copied over the frame at index: a blank canvas to print on.
CImage* ResetImageFrame(const char* setName, int32_t index);
// One frame of the set copied over another; null when an index lies outside the set.
CImage* CopyImageFrame(int32_t sourceIndex, CImageSet* set, int32_t destIndex);
// The source stamped into the destination with its hot spot at x 488 and the given y.
bool DrawRowIcon(CImage* source, int32_t y, CImage* dest);
