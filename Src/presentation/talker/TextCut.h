#pragma once

#include <cstddef>

class SaveReader;
class SaveWriter;

// Copies at most capacity - 1 bytes of the text (up to its terminator or length bytes), never
// the first part of a character's bytes, and terminates; the rest of the buffer is zeroed.
void CopyTextCut(char* buffer, size_t capacity, const char* text, size_t length);

// A text field of size bytes, cut so that it always ends in a terminator.
void WriteText(SaveWriter& out, const char* text, size_t size);
// A field of size bytes into a buffer of capacity bytes, terminated whatever the field held.
void ReadText(SaveReader& in, char* buffer, size_t capacity, size_t size);
