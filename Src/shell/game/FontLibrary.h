#pragma once

// The process's one font library: made once when the game starts, before the text system, and
// released at shutdown only when the game made it (the text system makes one of its own only
// when none exists, and never releases it).
void StartFontLibrary();
void StopFontLibrary();
