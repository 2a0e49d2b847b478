#include "platform/audio/ZanAudioAlert.h"

#include <SDL.h>

#include <cstdio>

// The terminal bell stands in for the system's warning sound.
void ZanAudioAlertBeep() { std::fputc('\a', stderr); }

void ZanAudioAlertBox(const char* caption, const char* text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr);
}
