#pragma once

struct ImDrawData;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// Draws a dialog box's widget lists into its window with SDL's renderer: triangles with the
// widget library's colours and font atlas, clipped per command.
class CWinDialogRenderer {
public:
  ~CWinDialogRenderer();
  CWinDialogRenderer() = default;
  CWinDialogRenderer(const CWinDialogRenderer&) = delete;
  CWinDialogRenderer& operator=(const CWinDialogRenderer&) = delete;

  // False when the window is not on a real display (SDL's dummy or offscreen driver) or no
  // renderer can be made; the box then runs headless.
  bool Open(void* nativeWindow);
  // Uploads the current widget context's font atlas and hands it its texture.
  bool UploadFont();
  void Draw(const ImDrawData& data);

private:
  SDL_Renderer* m_pRenderer = nullptr;
  SDL_Texture* m_pFont = nullptr;
};
