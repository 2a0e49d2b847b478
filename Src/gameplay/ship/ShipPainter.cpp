/*
 * Carries out a list of paint steps on one target image. Paint opens a 32-bit view of the target
 * once and hands it to RunStep for each step in order, so every step draws on the result of those
 * before it. A failing step ends the run with the earlier steps already on the target.
 */
#include "gameplay/ship/ShipPainter.h"

#include "app/kel/Image.h"
#include "gameplay/ship/ShipPaintPlan.h"
#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImageRGBA32Video.h"

namespace {

int32_t Red(uint32_t colour) { return static_cast<int32_t>((colour >> 16) & 0xFF); }
int32_t Green(uint32_t colour) { return static_cast<int32_t>((colour >> 8) & 0xFF); }
int32_t Blue(uint32_t colour) { return static_cast<int32_t>(colour & 0xFF); }

bool RunStep(CImage* target, CZanImageRGBA32Video& dst, const ShipPaintStep& step) {
  // Clearing needs no source, so it comes before the source check.
  if (step.kind == ShipPaintStep::kClear) {
    return dst.Fill(0);
  }
  if (step.pSource == nullptr || step.pSource->m_pTex == nullptr) {
    return false;
  }
  if (step.kind == ShipPaintStep::kCopy) {
    // Copies image to image instead of through the views, which is why the target is passed along
    // with its view.
    return target->CopyFrom(step.pSource);
  }
  CZanImageRGBA32Video src(step.pSource->m_pTex);
  const uint32_t c = step.dwColour;
  switch (step.kind) {
    case ShipPaintStep::kCompositeOver:
      return ZanImageCompositeOver(&dst, &src);
    case ShipPaintStep::kRecolorOver:
      return ZanImageRecolorOver(&dst, &src, Red(c), Green(c), Blue(c), step.nMode, step.fGamma,
                                 step.fLumAdj);
    case ShipPaintStep::kCompositeRotated:
      return ZanImageCompositeRotated(&dst, &src, step.nX, step.nY,
                                      static_cast<float>(step.nDegrees));
    case ShipPaintStep::kRecolorRotated:
      return ZanImageRecolorRotated(&dst, &src, step.nX, step.nY, Red(c), Green(c), Blue(c),
                                    static_cast<float>(step.nDegrees), step.nMode, step.fGamma,
                                    step.fLumAdj);
    default:
      return false;
  }
}

}  // namespace

bool CShipPainter::Paint(CImage* target, const ShipPaintStep* steps, int32_t count) {
  // An empty list is allowed, even with null steps, and counts as success.
  if (target == nullptr || target->m_pTex == nullptr || (steps == nullptr && count > 0)) {
    return false;
  }
  CZanImageRGBA32Video dst(target->m_pTex);
  for (int32_t i = 0; i < count; ++i) {
    if (!RunStep(target, dst, steps[i])) {
      return false;
    }
  }
  return true;
}
