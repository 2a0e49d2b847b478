/*
 * Compares the D3DX matrix functions with matrices worked out by hand. Each case carries a
 * function that builds its matrix, and the one parameterised test runs it and compares all sixteen
 * elements. The small helpers wrap the out-parameter calls so that a case can nest them in one
 * expression.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "platform/gfx/D3DX.h"
#include "support/TestNames.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// sqrt(58): the distance from the camera at (0, 3, 7) to the origin.
constexpr float kL = 7.6157731f;
// cot(pi / 8) and 100 / 99.
constexpr float kCot = 2.4142136f;
// far / (far - near) for planes at 1 and 100. Depth becomes (z * kDepth - kDepth) / z, which gives
// 0 at z = 1 and 1 at z = 100.
constexpr float kDepth = 1.0101010f;

D3DXMATRIX Product(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX out{};
  // The call returns the address of out, so the dereference copies the result before the local
  // goes away.
  return *D3DXMatrixMultiply(&out, &a, &b);
}

D3DXMATRIX Rx(float angle) {
  D3DXMATRIX m{};
  return *D3DXMatrixRotationX(&m, angle);
}

D3DXMATRIX Ry(float angle) {
  D3DXMATRIX m{};
  return *D3DXMatrixRotationY(&m, angle);
}

struct MatrixCase {
  const char* name;
  std::function<D3DXMATRIX()> make;
  D3DXMATRIX expected;
};

class D3DXMatrixTest : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(D3DXMatrixTest, MatchesTheHandWorkedMatrix) {
  const D3DXMATRIX actual = GetParam().make();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // A tolerance is needed because the float nearest pi / 2 has a cosine of about -4e-8 and not
      // 0.
      EXPECT_NEAR(actual.m[r][c], GetParam().expected.m[r][c], 1e-5) << "row " << r << " col " << c;
    }
  }
}

// Vectors are rows multiplied from the left, so each of the first three rows of a rotation is
// where that axis ends up, and the fourth row holds the translation.
INSTANTIATE_TEST_SUITE_P(
    Matrices, D3DXMatrixTest,
    ::testing::Values(
        // y turns into z.
        MatrixCase{"rotation x quarter",
                   [] { return Rx(kPi / 2); },
                   {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}}},
        // z turns into x, x into -z.
        MatrixCase{"rotation y quarter",
                   [] { return Ry(kPi / 2); },
                   {{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}}},
        MatrixCase{
            "rotation x sixth",
            [] { return Rx(kPi / 6); },
            {{{1, 0, 0, 0}, {0, 0.8660254f, 0.5f, 0}, {0, -0.5f, 0.8660254f, 0}, {0, 0, 0, 1}}}},
        // The first matrix acts first: y -> z (about x), then z -> x (about y).
        MatrixCase{"x then y",
                   [] { return Product(Rx(kPi / 2), Ry(kPi / 2)); },
                   {{{0, 0, -1, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}}},
        MatrixCase{"y then x",
                   [] { return Product(Ry(kPi / 2), Rx(kPi / 2)); },
                   {{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}}},
        // The camera above and in front of the origin: right is -x, the origin at depth sqrt(58).
        MatrixCase{
            "look at from the front",
            [] {
              // Forward is (0, -3, -7) / kL, and up cross forward points to -x. The eye's
              // component along the camera's up is (21 - 21) / kL = 0, and along forward it is -58
              // / kL = -kL, hence the kL in the last row.
              const D3DXVECTOR3 eye{0, 3, 7};
              const D3DXVECTOR3 at{0, 0, 0};
              const D3DXVECTOR3 up{0, 1, 0};
              D3DXMATRIX m{};
              return *D3DXMatrixLookAtLH(&m, &eye, &at, &up);
            },
            {{{-1, 0, 0, 0}, {0, 7 / kL, -3 / kL, 0}, {0, -3 / kL, -7 / kL, 0}, {0, 0, kL, 1}}}},
        MatrixCase{"perspective quarter turn",
                   [] {
                     D3DXMATRIX m{};
                     return *D3DXMatrixPerspectiveFovLH(&m, kPi / 4, 1, 1, 100);
                   },
                   {{{kCot, 0, 0, 0}, {0, kCot, 0, 0}, {0, 0, kDepth, 1}, {0, 0, -kDepth, 0}}}},
        MatrixCase{
            "perspective wide",
            [] {
              // The aspect ratio divides only the x scale: 2.4142136 / 1.6 is about 1.509, while y
              // keeps kCot.
              D3DXMATRIX m{};
              return *D3DXMatrixPerspectiveFovLH(&m, kPi / 4, 1.6f, 1, 100);
            },
            {{{kCot / 1.6f, 0, 0, 0}, {0, kCot, 0, 0}, {0, 0, kDepth, 1}, {0, 0, -kDepth, 0}}}}),
    ZanNameFromLabel{});

}  // namespace
