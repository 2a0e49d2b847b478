#pragma once

#include <cstdint>
#include <vector>

struct GfxSpriteCopy;
struct SDL_Renderer;
struct SDL_Texture;

// Turned sprite copies for SDL's software renderer, which truncates where it puts them and
// covers fewer pixels than their quads hold. Here a turned copy covers exactly the pixels whose
// centres lie inside its quad, each showing the texel under its centre: the texels are read
// back once through a scratch target, the covered pixels are worked out on the CPU with the
// colour applied, and the result goes to the screen as one blended copy.
class CGfxSdlTurnedCopy {
public:
  CGfxSdlTurnedCopy() = default;
  CGfxSdlTurnedCopy(const CGfxSdlTurnedCopy&) = delete;
  CGfxSdlTurnedCopy& operator=(const CGfxSdlTurnedCopy&) = delete;
  ~CGfxSdlTurnedCopy() { Release(); }

  // Frees the scratch textures; due before their renderer goes.
  void Release();

  bool Draw(SDL_Renderer* renderer, SDL_Texture* texture, const GfxSpriteCopy& copy);

private:
  struct Scratch {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // A scratch texture at least width by height, made anew when it is smaller.
  static SDL_Texture* Reserve(SDL_Renderer* renderer, Scratch& scratch, int access, int width,
                              int height);
  static void Free(Scratch& scratch);
  bool ReadTexels(SDL_Renderer* renderer, SDL_Texture* texture, const GfxSpriteCopy& copy);

  Scratch m_Texels;  // a target the source rectangle is copied into to be read back
  Scratch m_Cover;   // the covered pixels, uploaded and copied onto the screen
  std::vector<uint32_t> m_TexelPixels;
  std::vector<uint32_t> m_CoverPixels;
};
