#pragma once

// Attention signals for development reports: a warning beep and a warning box without owner.
void ZanAudioAlertBeep();
void ZanAudioAlertBox(const char* caption, const char* text);
