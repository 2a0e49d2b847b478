/*
 * Draws one frame of the play sprites on the null backend and reads the recorded vertices back as
 * rectangles. DrawPlaySprites needs a running g_ZanKel with its first page.
 */
#include "DrawnQuads.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/kel/DynamicMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "platform/gfx/GfxNullBackend.h"

namespace {

DrawnQuad QuadOf(const ZanGfxRecord& record, size_t first, size_t count) {
  // The limits start inverted and far out, so the first vertex replaces all four.
  float left = 1e9f;
  float top = 1e9f;
  float right = -1e9f;
  float bottom = -1e9f;
  for (size_t i = first; i < first + count; ++i) {
    const ZanGfxVertex& v = record.vertices[i];
    left = std::min(left, v.x);
    top = std::min(top, v.y);
    right = std::max(right, v.x);
    bottom = std::max(bottom, v.y);
  }
  return {(left + right) / 2, (top + bottom) / 2, right - left, bottom - top,
          record.vertices[first].a, count, record.tex};
}

}  // namespace

std::vector<DrawnQuad> DrawPlaySprites(size_t perQuad) {
  EXPECT_TRUE(g_ZanKel.BeginFrame());
  // Cleared after BeginFrame, so whatever that recorded is not counted among the sprites.
  GfxNullRecords().clear();
  g_ZanKel.m_pDynamicMgr->Draw(g_ZanKel.m_pPageMgr->m_pPage1.get());
  KelScreenEndDrawing(&g_ZanKel);
  std::vector<DrawnQuad> quads;
  for (const ZanGfxRecord& r : GfxNullRecords()) {
    if (r.kind != EGfxRecord::Draw || r.vertices.empty()) {
      continue;
    }
    const size_t step = perQuad > 0 ? perQuad : r.vertices.size();
    // An incomplete group at the end is dropped: 10 vertices at 4 per quad give two quads.
    for (size_t first = 0; first + step <= r.vertices.size(); first += step) {
      quads.push_back(QuadOf(r, first, step));
    }
  }
  return quads;
}
