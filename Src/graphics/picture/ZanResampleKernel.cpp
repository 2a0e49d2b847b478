/*
 * Gives the reach and the weight of each resampling filter, chosen by its interpolation number.
 * ZanKernelWeight cuts off at ZanKernelRadius, so a new filter needs a case in both switches, or
 * it falls to a radius of 0.5 and a weight of 0. The weights are not all normalised: the Gaussian,
 * for one, has an area of about 1.25.
 */
#include "graphics/picture/ZanResampleKernel.h"

#include <math.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The limit at 0 is given outright, since the quotient would be 0 / 0.
double Sinc(double x) { return x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x); }

// 2 J1(pi x) / (pi x): the circular counterpart of sinc, 1 at 0.
double Jinc(double x) { return x == 0 ? 1.0 : 2.0 * ::j1(kPi * x) / (kPi * x); }

// Keys's cubic convolution with parameter a.
double Keys(double x, double a) {
  // The parameter a is the slope at distance 1, so a more negative a gives deeper negative lobes:
  // at 1.5 the weight is a / 8, which is -0.0625 for a = -0.5.
  x = std::fabs(x);
  if (x <= 1) {
    return (a + 2) * x * x * x - (a + 3) * x * x + 1;
  }
  return x < 2 ? a * x * x * x - 5 * a * x * x + 8 * a * x - 4 * a : 0;
}

// Mitchell and Netravali's cubic with B = C = 1/3.
double Mitchell(double x) {
  // The weight is 8/9 at 0 and 1/18 at 1, so a sample that falls right on a pixel is still
  // softened a little, with the three weights adding up to 1.
  constexpr double b = 1.0 / 3, c = 1.0 / 3;
  x = std::fabs(x);
  if (x < 1) {
    return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
  }
  if (x < 2) {
    return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x +
            (8 * b + 24 * c)) /
           6;
  }
  return 0;
}

double BSpline(double x) {
  x = std::fabs(x);
  if (x < 1) {
    return (4 - 6 * x * x + 3 * x * x * x) / 6;
  }
  return x < 2 ? (2 - x) * (2 - x) * (2 - x) / 6 : 0;
}

double Quadratic(double x) {
  x = std::fabs(x);
  if (x <= 0.5) {
    return 0.75 - x * x;
  }
  return x < 1.5 ? 0.5 * (x - 1.5) * (x - 1.5) : 0;
}

// The first zero of jinc, so the window reaches its own first zero at the kernel's radius.
constexpr double kBesselRadius = 3.2383;
// J1 is first zero at 3.8317, which is 1.2197 times pi.
constexpr double kJincFirstZero = 1.2197;

}  // namespace

bool ZanIsInterpolation(int32_t interpolation) {
  // The range test relies on the enum running from 1 to 16 without gaps.
  return interpolation >= kZanInterpNearest && interpolation <= kZanInterpCatrom;
}

bool ZanIsOverflow(int32_t overflow) {
  return overflow >= kZanOverflowColor && overflow <= kZanOverflowMirror;
}

double ZanKernelRadius(int32_t interpolation) {
  switch (interpolation) {
    case kZanInterpBilinear:
    case kZanInterpHermite: return 1.0;
    case kZanInterpQuadratic: return 1.5;
    case kZanInterpBSpline:
    case kZanInterpBicubic:
    case kZanInterpBicubic2:
    case kZanInterpCatrom:
    case kZanInterpMitchell:
    case kZanInterpGaussian: return 2.0;
    case kZanInterpLanczos: return 3.0;
    case kZanInterpBessel: return kBesselRadius;
    case kZanInterpSinc:
    case kZanInterpHamming:
    case kZanInterpBlackman: return 4.0;
    default: return 0.5;
  }
}

double ZanKernelWeight(int32_t interpolation, double x) {
  const double ax = std::fabs(x);
  if (interpolation == kZanInterpNearest || interpolation == kZanInterpBox) {
    // The interval is half open, so a sample midway between two pixels takes one of them and not
    // both: -0.5 counts, 0.5 does not.
    return x >= -0.5 && x < 0.5 ? 1.0 : 0.0;
  }
  if (ax >= ZanKernelRadius(interpolation)) {
    return 0;
  }
  switch (interpolation) {
    case kZanInterpBilinear: return 1 - ax;
    case kZanInterpHermite: return (2 * ax - 3) * ax * ax + 1;
    case kZanInterpQuadratic: return Quadratic(x);
    case kZanInterpBSpline: return BSpline(x);
    case kZanInterpBicubic: return Keys(x, -1.0);
    case kZanInterpBicubic2: return Keys(x, -0.75);
    case kZanInterpCatrom: return Keys(x, -0.5);
    case kZanInterpMitchell: return Mitchell(x);
    case kZanInterpGaussian: return std::exp(-2.0 * x * x);
    case kZanInterpLanczos: return Sinc(x) * Sinc(x / 3);
    case kZanInterpBessel: return Jinc(x) * Jinc(x * kJincFirstZero / kBesselRadius);
    case kZanInterpSinc: return Sinc(x);
    // The cosine reaches -1 at the radius of 4, where this window still stands at 0.08, while
    // Blackman's comes down to 0.
    case kZanInterpHamming: return Sinc(x) * (0.54 + 0.46 * std::cos(kPi * x / 4));
    case kZanInterpBlackman:
      return Sinc(x) * (0.42 + 0.5 * std::cos(kPi * x / 4) + 0.08 * std::cos(kPi * x / 2));
    default: return 0;
  }
}
