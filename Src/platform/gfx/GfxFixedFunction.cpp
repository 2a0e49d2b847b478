#include "platform/gfx/GfxFixedFunction.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A vertex in clip space with its lit colour and texture coordinates; every field is
// interpolated linearly when a triangle is cut.
struct ClipVertex {
  std::array<float, 10> f;  // x, y, z, w, r, g, b, a, u, v
};
enum Field { kX, kY, kZ, kW, kR, kG, kB, kA, kU, kV };

using Polygon = std::vector<ClipVertex>;

struct Vec3 {
  float x, y, z;
};

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A zero vector stays zero; a non-finite one stays non-finite, so that the triangle is dropped.
Vec3 Normalized(const Vec3& v) {
  const float length = std::sqrt(Dot(v, v));
  return length == 0 ? Vec3{0, 0, 0} : Vec3{v.x / length, v.y / length, v.z / length};
}

// max(0, x) that lets NaN through.
float Positive(float x) { return x < 0 ? 0 : x; }

D3DXMATRIX Multiply(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX product{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      for (int k = 0; k < 4; ++k) {
        product.m[r][c] += a.m[r][k] * b.m[k][c];
      }
    }
  }
  return product;
}

// Normals go through the inverse transpose of the world's 3x3 part: its cofactors, with the
// determinant's sign so that a mirroring world keeps them pointing outward. Its length does not
// matter as the normals are renormalised.
std::array<Vec3, 3> NormalMatrix(const D3DXMATRIX& world) {
  const auto& m = world.m;
  const auto cof = [&](int r, int c) {
    const int r1 = (r + 1) % 3;
    const int r2 = (r + 2) % 3;
    const int c1 = (c + 1) % 3;
    const int c2 = (c + 2) % 3;
    return m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
  };
  const float det = m[0][0] * cof(0, 0) + m[0][1] * cof(0, 1) + m[0][2] * cof(0, 2);
  const float sign = det < 0 ? -1.0f : 1.0f;
  std::array<Vec3, 3> rows{};
  for (int r = 0; r < 3; ++r) {
    rows[static_cast<size_t>(r)] = {sign * cof(r, 0), sign * cof(r, 1), sign * cof(r, 2)};
  }
  return rows;
}

float Channel(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xff) / 255; }

struct Lighter {
  const ZanGfxFixedState& state;
  std::array<Vec3, 3> normalMatrix;

  std::array<float, 4> Light(const float* normal) const {
    if (!state.lighting) {
      return {1, 1, 1, 1};
    }
    const D3DMATERIAL9& mat = state.material;
    std::array<float, 3> ambient{Channel(state.ambient, 16), Channel(state.ambient, 8),
                                 Channel(state.ambient, 0)};
    std::array<float, 3> diffuse{};
    Vec3 n{0, 0, 0};
    if (normal != nullptr) {
      const Vec3& a = normalMatrix[0];
      const Vec3& b = normalMatrix[1];
      const Vec3& c = normalMatrix[2];
      n = Normalized({normal[0] * a.x + normal[1] * b.x + normal[2] * c.x,
                      normal[0] * a.y + normal[1] * b.y + normal[2] * c.y,
                      normal[0] * a.z + normal[1] * b.z + normal[2] * c.z});
    }
    for (const D3DLIGHT9& light : state.lights) {
      ambient = {ambient[0] + light.Ambient.r, ambient[1] + light.Ambient.g,
                 ambient[2] + light.Ambient.b};
      const Vec3 toLight = Normalized({-light.Direction.x, -light.Direction.y, -light.Direction.z});
      const float facing = Positive(Dot(n, toLight));
      diffuse = {diffuse[0] + light.Diffuse.r * facing, diffuse[1] + light.Diffuse.g * facing,
                 diffuse[2] + light.Diffuse.b * facing};
    }
    const auto lit = [](float emissive, float matAmbient, float amb, float matDiffuse, float dif) {
      return std::clamp(emissive + matAmbient * amb + matDiffuse * dif, 0.0f, 1.0f);
    };
    return {lit(mat.Emissive.r, mat.Ambient.r, ambient[0], mat.Diffuse.r, diffuse[0]),
            lit(mat.Emissive.g, mat.Ambient.g, ambient[1], mat.Diffuse.g, diffuse[1]),
            lit(mat.Emissive.b, mat.Ambient.b, ambient[2], mat.Diffuse.b, diffuse[2]),
            std::clamp(mat.Diffuse.a, 0.0f, 1.0f)};
  }
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex out{};
  for (size_t i = 0; i < out.f.size(); ++i) {
    out.f[i] = a.f[i] + (b.f[i] - a.f[i]) * t;
  }
  return out;
}

// Keeps the part of the polygon where distance(v) >= 0.
template <class Distance>
Polygon ClipAgainst(const Polygon& in, Distance distance) {
  Polygon out;
  for (size_t i = 0; i < in.size(); ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % in.size()];
    const float da = distance(a);
    const float db = distance(b);
    if (da >= 0) {
      out.push_back(a);
    }
    if ((da >= 0) != (db >= 0)) {
      out.push_back(Lerp(a, b, da / (da - db)));
    }
  }
  return out;
}

// A sliver in front of the eye keeps the divide away from w = 0 for any projection.
constexpr float kMinW = 1e-6f;

Polygon ClipToFrustum(Polygon poly) {
  poly = ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kW] - kMinW; });
  poly = ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kW] + v.f[kX]; });
  poly = ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kW] - v.f[kX]; });
  poly = ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kW] + v.f[kY]; });
  poly = ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kW] - v.f[kY]; });
  poly = ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kZ]; });
  return ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kW] - v.f[kZ]; });
}

// u the short way round from the first corner, shifted into 0..1 from its smallest value;
// answers whether the triangle reaches past 1.
bool WrapU(std::array<ClipVertex, 3>* tri) {
  for (ClipVertex& v : *tri) {
    v.f[kU] -= std::round(v.f[kU] - (*tri)[0].f[kU]);
  }
  const auto [lo, hi] = std::minmax({(*tri)[0].f[kU], (*tri)[1].f[kU], (*tri)[2].f[kU]});
  const float shift = std::floor(lo);
  for (ClipVertex& v : *tri) {
    v.f[kU] -= shift;
  }
  return hi - shift > 1;
}

// The part below u = 1 and the part above it, moved back by one.
std::array<Polygon, 2> SplitAtUOne(const Polygon& poly) {
  Polygon above = ClipAgainst(poly, [](const ClipVertex& v) { return v.f[kU] - 1; });
  for (ClipVertex& v : above) {
    v.f[kU] -= 1;
  }
  return {ClipAgainst(poly, [](const ClipVertex& v) { return 1 - v.f[kU]; }), above};
}

// One bit for each side of the view volume the vertex lies outside.
unsigned Outside(const ClipVertex& v) {
  const auto& f = v.f;
  return (f[kW] + f[kX] < 0 ? 1u : 0u) | (f[kW] - f[kX] < 0 ? 2u : 0u) |
         (f[kW] + f[kY] < 0 ? 4u : 0u) | (f[kW] - f[kY] < 0 ? 8u : 0u) | (f[kZ] < 0 ? 16u : 0u) |
         (f[kW] - f[kZ] < 0 ? 32u : 0u) | (f[kW] < kMinW ? 64u : 0u);
}

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(value * 255)); }

ZanGfxVertex ToScreen(const ClipVertex& v, const D3DVIEWPORT9& vp) {
  const float left = static_cast<float>(vp.X);
  const float top = static_cast<float>(vp.Y);
  const float width = static_cast<float>(vp.Width);
  const float height = static_cast<float>(vp.Height);
  const float sx = std::clamp(left + (v.f[kX] / v.f[kW] + 1) * width / 2, left, left + width);
  const float sy = std::clamp(top + (1 - v.f[kY] / v.f[kW]) * height / 2, top, top + height);
  return ZanGfxVertex{sx, sy, Byte(v.f[kR]), Byte(v.f[kG]), Byte(v.f[kB]), Byte(v.f[kA]),
                      v.f[kU], v.f[kV]};
}

bool AllFinite(const ClipVertex& v) {
  return std::ranges::all_of(v.f, [](float x) { return std::isfinite(x); });
}

// Cutting and wrapping subtract finite values whose difference may overflow: such a polygon
// is dropped rather than handed on.
void Emit(const Polygon& poly, const D3DVIEWPORT9& vp, std::vector<ZanGfxVertex>* out) {
  if (!std::ranges::all_of(poly, AllFinite)) {
    return;
  }
  for (size_t i = 2; i < poly.size(); ++i) {
    out->insert(out->end(),
                {ToScreen(poly[0], vp), ToScreen(poly[i - 1], vp), ToScreen(poly[i], vp)});
  }
}

// Clockwise on the screen (y down) is a negative orientation of the clip-space (x, y, w)
// corners, whatever side of the eye they lie on.
float Orientation(const std::array<ClipVertex, 3>& t) {
  const auto& a = t[0].f;
  const auto& b = t[1].f;
  const auto& c = t[2].f;
  return a[kX] * (b[kY] * c[kW] - b[kW] * c[kY]) - a[kY] * (b[kX] * c[kW] - b[kW] * c[kX]) +
         a[kW] * (b[kX] * c[kY] - b[kY] * c[kX]);
}

}  // namespace

struct ZanGfxFixedScratch::Vertex {
  std::array<float, 10> clip;
  unsigned outside;
  bool finite;
  ZanGfxVertex screen;
};

ZanGfxFixedScratch::ZanGfxFixedScratch() = default;
ZanGfxFixedScratch::~ZanGfxFixedScratch() = default;
ZanGfxFixedScratch::ZanGfxFixedScratch(ZanGfxFixedScratch&&) noexcept = default;
ZanGfxFixedScratch& ZanGfxFixedScratch::operator=(ZanGfxFixedScratch&&) noexcept = default;

std::vector<ZanGfxVertex> GfxFixedFunctionTriangles(const ZanGfxFixedState& state,
                                                    const ZanGfxMeshView& mesh) {
  ZanGfxFixedScratch scratch;
  GfxFixedFunctionTriangles(state, mesh, &scratch);
  return std::move(scratch.triangles);
}

void GfxFixedFunctionTriangles(const ZanGfxFixedState& state, const ZanGfxMeshView& mesh,
                               ZanGfxFixedScratch* scratch) {
  const D3DXMATRIX m = Multiply(Multiply(state.world, state.view), state.projection);
  const Lighter lighter{state, NormalMatrix(state.world)};
  const bool hasNormal = (mesh.fvf & D3DFVF_NORMAL) != 0;
  const UINT texOffset = hasNormal ? 6 : 3;
  const bool hasTex = (mesh.fvf & D3DFVF_TEX1) != 0;
  // Most triangles lie wholly inside the view: their corners go to the screen once per vertex.
  std::vector<ZanGfxFixedScratch::Vertex>& vertices = scratch->vertices;
  vertices.resize(mesh.vertexCount);
  for (UINT i = 0; i < mesh.vertexCount; ++i) {
    const float* v = mesh.vertices + static_cast<size_t>(i) * mesh.stride;
    const std::array<float, 4> colour = lighter.Light(hasNormal ? v + 3 : nullptr);
    ClipVertex clip{};
    auto& f = clip.f;
    for (int c = 0; c < 4; ++c) {
      f[static_cast<size_t>(c)] =
          v[0] * m.m[0][c] + v[1] * m.m[1][c] + v[2] * m.m[2][c] + m.m[3][c];
    }
    f[kR] = colour[0];
    f[kG] = colour[1];
    f[kB] = colour[2];
    f[kA] = state.alphaFromTexture ? 1.0f : colour[3];
    f[kU] = hasTex ? v[texOffset] : 0;
    f[kV] = hasTex ? v[texOffset + 1] : 0;
    ZanGfxFixedScratch::Vertex& out = vertices[i];
    out.clip = f;
    out.finite = AllFinite(clip);
    out.outside = out.finite ? Outside(clip) : ~0u;
    if (out.outside == 0) {
      out.screen = ToScreen(clip, state.viewport);
    }
  }
  std::vector<ZanGfxVertex>& back = scratch->triangles;
  std::vector<ZanGfxVertex>& front = scratch->front;
  back.clear();
  front.clear();
  for (UINT face = 0; face < mesh.faceCount; ++face) {
    const uint16_t* index = mesh.indices + static_cast<size_t>(face) * 3;
    if (index[0] >= mesh.vertexCount || index[1] >= mesh.vertexCount ||
        index[2] >= mesh.vertexCount) {
      continue;
    }
    const ZanGfxFixedScratch::Vertex* corner[3] = {&vertices[index[0]], &vertices[index[1]],
                                                   &vertices[index[2]]};
    if (!corner[0]->finite || !corner[1]->finite || !corner[2]->finite ||
        (corner[0]->outside & corner[1]->outside & corner[2]->outside) != 0) {
      continue;  // non-finite, or wholly beyond one side
    }
    const unsigned anyOutside = corner[0]->outside | corner[1]->outside | corner[2]->outside;
    std::array<ClipVertex, 3> corners{ClipVertex{corner[0]->clip}, ClipVertex{corner[1]->clip},
                                      ClipVertex{corner[2]->clip}};
    const float orientation = Orientation(corners);
    const bool clockwise = orientation < 0;
    if (orientation == 0 || (state.cull == D3DCULL_CCW && !clockwise) ||
        (state.cull == D3DCULL_CW && clockwise)) {
      continue;
    }
    std::vector<ZanGfxVertex>* out = state.depth && !clockwise ? &back : &front;
    const bool split = state.wrapU && WrapU(&corners);
    if (!split && anyOutside == 0 && std::ranges::all_of(corners, AllFinite)) {
      for (size_t c = 0; c < 3; ++c) {
        ZanGfxVertex screen = corner[c]->screen;
        screen.u = corners[c].f[kU];
        out->push_back(screen);
      }
      continue;
    }
    const Polygon whole(corners.begin(), corners.end());
    if (!split) {
      Emit(ClipToFrustum(whole), state.viewport, out);
      continue;
    }
    for (const Polygon& part : SplitAtUOne(whole)) {
      Emit(ClipToFrustum(part), state.viewport, out);
    }
  }
  back.insert(back.end(), front.begin(), front.end());
}
