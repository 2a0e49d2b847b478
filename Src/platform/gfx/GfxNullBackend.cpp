/*
 * Stands in for a renderer: each texture is a CPU array of 32-bit words, and the drawing calls are
 * logged to a record list shared by the whole process. Uploads and fills change the words and
 * ReadPixels copies them back out, while draws and presents leave a record but no pixels. Fill
 * acts on the current target, so SetTarget has to come before it. Records and display mode outlive
 * any one backend, and GfxResetForTests returns both to their starting state.
 */
#include "platform/gfx/GfxNullBackend.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/Direct3D9.h"
#include "platform/gfx/GfxFaults.h"
#include "platform/win32/WinWindow.h"

namespace {

constexpr D3DDISPLAYMODE kDefaultMode{1024, 768, 60, D3DFMT_X8R8G8B8};

D3DDISPLAYMODE& NullMode() {
  static D3DDISPLAYMODE s_Mode = kDefaultMode;
  return s_Mode;
}

ZanGfxRecord Record(EGfxRecord kind, ZanGfxNativeTex tex = 0, const RECT* rect = nullptr) {
  ZanGfxRecord record{};
  record.kind = kind;
  record.tex = tex;
  if (rect != nullptr) {
    record.hasRect = true;
    record.rect = *rect;
  }
  return record;
}

// A clear fills the whole back buffer, often many times a frame: copying what is filled already
// onto the rest takes a few block copies where a store per pixel takes a million.
void FillRow(uint32_t* row, size_t count, uint32_t argb) {
  // Written unconditionally, so count must be at least 1; Fill returns early on an empty area.
  row[0] = argb;
  // The filled part doubles until the rest is shorter: for count 10 the copies are 1, 2, 4 and 2
  // words. Since more never exceeds done, source and destination do not overlap, as memcpy
  // requires.
  for (size_t done = 1; done < count;) {
    const size_t more = std::min(done, count - done);
    std::memcpy(row + done, row, more * sizeof(uint32_t));
    done += more;
  }
}

}  // namespace

std::vector<ZanGfxRecord>& GfxNullRecords() {
  static std::vector<ZanGfxRecord> s_Records;
  return s_Records;
}

void GfxSetNullDisplayMode(const D3DDISPLAYMODE& mode) { NullMode() = mode; }

void GfxResetForTests() {
  GfxNullRecords().clear();
  GfxClearFaults();
  NullMode() = kDefaultMode;
  GfxSetCapsForTests(nullptr);
}

bool CGfxNullBackend::GetDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  if (adapter != 0) {
    return false;
  }
  *mode = NullMode();
  return true;
}

bool CGfxNullBackend::Open(HWND window, bool vsync) {
  m_hWnd = window;
  GfxNullRecords().push_back(Record(EGfxRecord::Open));
  return true;
}

bool CGfxNullBackend::GetClientSize(int* width, int* height) {
  RECT client{};
  if (!GetClientRect(m_hWnd, &client)) {
    return false;
  }
  *width = client.right - client.left;
  *height = client.bottom - client.top;
  return true;
}

bool CGfxNullBackend::SetFullScreen(bool fullScreen) {
  ZanGfxRecord record = Record(EGfxRecord::FullScreen);
  // The record has no flag for this, so argb carries it: 1 for full screen, 0 for windowed.
  record.argb = fullScreen ? 1 : 0;
  GfxNullRecords().push_back(std::move(record));
  return true;
}

ZanGfxNativeTex CGfxNullBackend::CreateTexture(int width, int height, D3DFORMAT format,
                                               bool target) {
  Pixels pixels{width, height, {}};
  pixels.words.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Ids count up from 1 and are not reused, so 0 finds no texture and neither does the id of a
  // destroyed one.
  const ZanGfxNativeTex id = m_nNext++;
  m_Textures.emplace(id, std::move(pixels));
  return id;
}

// The pointer stays valid while other textures come and go, because map nodes do not move, but not
// past the destruction of its own texture.
CGfxNullBackend::Pixels* CGfxNullBackend::Find(ZanGfxNativeTex tex) {
  const auto it = m_Textures.find(tex);
  return it == m_Textures.end() ? nullptr : &it->second;
}

bool CGfxNullBackend::Upload(ZanGfxNativeTex tex, const RECT& rect, const uint32_t* pixels,
                             int pitchBytes) {
  Pixels* dest = Find(tex);
  if (dest == nullptr) {
    return false;
  }
  const size_t width = static_cast<size_t>(rect.right - rect.left);
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    // The pitch is in bytes, hence the byte pointer, and the source starts at the rectangle's top:
    // with top 10 and pitch 256, row 12 is read from byte 512.
    const auto* row = reinterpret_cast<const uint8_t*>(pixels) +
                      static_cast<size_t>(y - rect.top) * static_cast<size_t>(pitchBytes);
    std::memcpy(&dest->words[static_cast<size_t>(y) * static_cast<size_t>(dest->width) +
                             static_cast<size_t>(rect.left)],
                row, width * 4);
  }
  GfxNullRecords().push_back(Record(EGfxRecord::Upload, tex, &rect));
  return true;
}

bool CGfxNullBackend::SetTarget(ZanGfxNativeTex target) {
  m_nTarget = target;
  // A clip does not survive a change of target, so set it after SetTarget; no Clip record marks
  // the drop.
  m_bClip = false;
  GfxNullRecords().push_back(Record(EGfxRecord::SetTarget, target));
  return true;
}

bool CGfxNullBackend::SetClip(const RECT* rect) {
  m_bClip = rect != nullptr;
  if (m_bClip) {
    m_Clip = *rect;
  }
  GfxNullRecords().push_back(Record(EGfxRecord::Clip, m_nTarget, rect));
  return true;
}

bool CGfxNullBackend::Fill(const RECT& rect, uint32_t argb) {
  // The record holds the rectangle as asked for, before any clipping, and is kept even when there
  // is no target and the call fails.
  ZanGfxRecord record = Record(EGfxRecord::Fill, m_nTarget, &rect);
  record.argb = argb;
  GfxNullRecords().push_back(std::move(record));
  Pixels* target = Find(m_nTarget);
  if (target == nullptr) {
    return false;
  }
  RECT area{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
            std::min<LONG>(rect.right, target->width), std::min<LONG>(rect.bottom, target->height)};
  // The clip only narrows an area already inside the target: on a target 100 wide, a fill from -10
  // to 50 becomes 0 to 50, and a clip from 20 to 80 leaves 20 to 50.
  if (m_bClip) {
    area = {std::max(area.left, m_Clip.left), std::max(area.top, m_Clip.top),
            std::min(area.right, m_Clip.right), std::min(area.bottom, m_Clip.bottom)};
  }
  if (area.right <= area.left || area.bottom <= area.top) {
    return true;
  }
  const size_t width = static_cast<size_t>(target->width);
  const size_t count = static_cast<size_t>(area.right - area.left);
  uint32_t* first = target->words.data() + static_cast<size_t>(area.top) * width +
                    static_cast<size_t>(area.left);
  FillRow(first, count, argb);
  // The finished first row serves as the source for the others, each one texture width further on.
  for (LONG y = area.top + 1; y < area.bottom; ++y) {
    std::memcpy(first + static_cast<size_t>(y - area.top) * width, first,
                count * sizeof(uint32_t));
  }
  return true;
}

bool CGfxNullBackend::DrawTriangles(ZanGfxNativeTex tex, const ZanGfxVertex* vertices,
                                    int count) {
  ZanGfxRecord record = Record(EGfxRecord::Draw, tex);
  // The vertices are copied, so the caller may reuse its buffer at once.
  record.vertices.assign(vertices, vertices + count);
  GfxNullRecords().push_back(std::move(record));
  return true;
}

bool CGfxNullBackend::Present(ZanGfxNativeTex backBuffer) {
  GfxNullRecords().push_back(Record(EGfxRecord::Present, backBuffer));
  return true;
}

bool CGfxNullBackend::ReadPixels(ZanGfxNativeTex target, const RECT& rect, uint32_t* out,
                                 int pitchBytes) {
  Pixels* source = Find(target);
  // Unlike Fill, which trims its rectangle, a read reaching outside the texture fails as a whole
  // and leaves out untouched.
  if (source == nullptr || rect.left < 0 || rect.top < 0 || rect.right > source->width ||
      rect.bottom > source->height) {
    return false;
  }
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    auto* row = reinterpret_cast<uint8_t*>(out) +
                static_cast<size_t>(y - rect.top) * static_cast<size_t>(pitchBytes);
    std::memcpy(row,
                &source->words[static_cast<size_t>(y) * static_cast<size_t>(source->width) +
                               static_cast<size_t>(rect.left)],
                static_cast<size_t>(rect.right - rect.left) * 4);
  }
  return true;
}
