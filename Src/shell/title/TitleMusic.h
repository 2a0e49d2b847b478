#pragma once

// The title music: started when the ship lands, stopped by the developer keys, faded out on
// leaving by a length that depends on where the player goes.

// Starts "MUSIC_TITLE" looped; false when it cannot be loaded or, with sound on, not started.
bool StartTitleMusic();
// "MUSIC_TITLE" stopped and rewound at once, its fades removed and its volume restored.
void StopTitleMusic();
bool IsTitleMusicStarted();
void ClearTitleMusicStarted();
