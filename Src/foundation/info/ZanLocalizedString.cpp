#include "foundation/info/ZanLocalizedString.h"

#include <algorithm>

#include "foundation/info/ZanInfo.h"
#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringFormatter.h"

CZanInfo* g_pStringTableInfo = nullptr;
ZanStringFormatterContext* g_pStringFormatterContext = nullptr;

namespace {

// Float sides at or beyond this do not fit an int.
constexpr double kIntLimit = 2147483648.0;

// The smallest ratio that FitSizeToAspectRatio accepts is just above this.
constexpr float kMinRatio = 0.01f;

}  // namespace

bool GetLocalizedString(const char* id, char* buffer, CZanNamedVars* vars, int32_t bufferSize) {
  if (g_pStringTableInfo == nullptr || g_pStringFormatterContext == nullptr ||
      buffer == nullptr || bufferSize < 1) {
    return false;
  }
  const char* text = g_pStringTableInfo->GetRecordString("ID", "string", id, "val", buffer);
  if (text == nullptr) {
    return false;
  }
  const CZanString format(text);
  CZanString out(format.GetLength() * 2 + 1);
  if (ZanStringFormatter::Format(&format, vars, g_pStringFormatterContext, &out) == nullptr) {
    return false;
  }
  out.GetUtf8(buffer, bufferSize);
  return true;
}

uint32_t ReadInfoColor(const char* paramName, uint32_t def, const ZanInfoRecord* record) {
  const ZanInfoParam* param = record != nullptr ? record->FindParam(paramName) : nullptr;
  if (param == nullptr) {
    return def;
  }
  const CZanString text(param->GetValue());
  uint32_t color = def;
  ParseColor(&text, def, &color);
  return color;
}

void ReadInfoVector3(const char* paramName, ZanVector3* out, const ZanVector3* def,
                     const ZanInfoRecord* record) {
  if (out == nullptr) {
    return;
  }
  *out = def != nullptr ? *def : ZanVector3{};
  const ZanInfoParam* param = record != nullptr ? record->FindParam(paramName) : nullptr;
  if (param != nullptr) {
    const CZanString text(param->GetValue());
    const ZanVector3 start = *out;
    ParseVector3(&start, &text, out);
  }
}

void ReadInfoDirLightDir(ZanVector3* out, const ZanVector3* def, const ZanInfoRecord* record) {
  ReadInfoVector3("DirLightDir", out, def, record);
}

bool FitSizeToAspectRatio(int32_t* width, int32_t* height, int32_t areaWidth, int32_t areaHeight,
                          float ratio, float minRatio, float maxRatio) {
  // Written so that a NaN ratio fails too.
  if (width == nullptr || height == nullptr || areaWidth <= 0 || areaHeight <= 0 ||
      !(ratio > kMinRatio) || ratio < minRatio || ratio > maxRatio) {
    return false;
  }
  const float areaW = static_cast<float>(areaWidth);
  const float areaH = static_cast<float>(areaHeight);
  const float areaRatio = areaW / areaH;
  const bool fitWidth = ratio <= areaRatio;
  // The operands are floats, but the side is kept at the precision the original evaluation
  // had before truncation: 1280 / (the float nearest 4/3) lies just below 960 and gives 959.
  const double computed = fitWidth ? static_cast<double>(ratio) * areaH
                                   : static_cast<double>(areaW) / ratio;
  if (!(computed < kIntLimit) || static_cast<int32_t>(computed) <= 1) {
    return false;
  }
  // Sides above 2^24 are rounded as floats, so the side may come out past the area: it is
  // held to the area's own side.
  const int32_t side = static_cast<int32_t>(computed);
  const int32_t w = fitWidth ? std::min(side, areaWidth) : areaWidth;
  const int32_t h = fitWidth ? areaHeight : std::min(side, areaHeight);
  *width = w;
  *height = h;
  return true;
}
