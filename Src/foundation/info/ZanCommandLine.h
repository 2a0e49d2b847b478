#pragma once

#include <cstdint>
#include <string>

class CZanCollectionList;
class CZanParserToZanCollectionList;
class CZanString;

// A vector of three 32-bit floats (positions, directions) as info values give it.
struct ZanVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Command-line switches. A token is a switch when it is '-' or '/' followed by the switch's name
// (any case): a value switch continues with ':' or '=' and at least one character of value
// (-NAME:value, /NAME=value), a flag switch ends with the name.

// The program's arguments after its name joined with single spaces: the one command-line text
// that the readers below take, as the game's entry received it on its original platform.
std::string ZanJoinCommandLine(int argc, const char* const* argv);

// Parses the text with the parser (blank-separated tokens, one CZanString each) and returns the
// parser's token list; null for a null parser or text.
CZanCollectionList* TokenizeCommandLine(CZanParserToZanCollectionList* parser,
                                        const CZanString* commandLine);

// The first token that is longer than the name and starts with '-' or '/' and the name decides:
// true, with the rest of it in *value, when ':' or '=' and at least one character follow the
// name; false otherwise.
bool GetCmdLineSwitchValue(const char* name, CZanCollectionList* tokens, CZanString* value);
// True when some token is the flag switch "CRUDEZNMS".
bool HasCrudeZnmsSwitch(CZanCollectionList* tokens);
// For a default of 128 or more: *value = the switch's number raised to 128 and capped at the
// default (true); false, leaving *value, when the switch is missing or the default below 128.
bool GetCmdLineIntSwitch(const char* name, CZanCollectionList* tokens, int32_t* value,
                         int32_t def);
// "RESOLUTION" as WIDTHxHEIGHT: each raised to 0 and capped at its maximum, into
// g_nWindowWidth and g_nWindowHeight. False, changing nothing, for a negative maximum, a missing
// switch or a value that is not two numbers.
bool ReadResolutionSwitch(CZanCollectionList* tokens, int32_t maxWidth, int32_t maxHeight);
// "ASPECTRATIO" as W:H or a decimal ratio: the largest size of that ratio inside the area, when
// the ratio lies within the bounds and the size is at least 20 x 15, into g_nWindowWidth and
// g_nWindowHeight. False, changing nothing, otherwise or for an area below 20 x 15.
bool ReadAspectRatioSwitch(CZanCollectionList* tokens, int32_t areaWidth, int32_t areaHeight,
                           float minRatio, float maxRatio);

// Blank-separated numbers over defaults. ParseColor replaces red, green and blue of the default
// 0xAARRGGBB (each clamped to 0..255) and keeps its alpha; the vector forms start from the
// default (zeros when null). Each is true when the text held all its numbers.
bool ParseColor(const CZanString* text, uint32_t def, uint32_t* color);
bool ParseVector3(const ZanVector3* def, const CZanString* text, ZanVector3* out);
bool ParseFloat4(const float* def, const CZanString* text, float* out);
