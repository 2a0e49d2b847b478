#pragma once

#include <cstdint>

// How resampling and rotation read between pixels, numbered as the image scripts name them.
enum ZanInterpolation : int32_t {
  kZanInterpNearest = 1,
  kZanInterpBilinear = 2,
  kZanInterpBSpline = 3,
  kZanInterpBicubic = 4,
  kZanInterpBicubic2 = 5,
  kZanInterpLanczos = 6,
  kZanInterpBox = 7,
  kZanInterpHermite = 8,
  kZanInterpHamming = 9,
  kZanInterpSinc = 10,
  kZanInterpBlackman = 11,
  kZanInterpBessel = 12,
  kZanInterpGaussian = 13,
  kZanInterpQuadratic = 14,
  kZanInterpMitchell = 15,
  kZanInterpCatrom = 16,
};

// What a read outside the picture finds (and what a turn leaves where it uncovers the canvas):
// the background colour (COLOR and BACKGROUND), nothing (TRANSPARENT: no colour weight and
// alpha 0; white where nothing at all is found), or the picture again: wrapped, its edge
// repeated, or mirrored about the edge (the edge pixel repeated once).
enum ZanOverflow : int32_t {
  kZanOverflowColor = 1,
  kZanOverflowBackground = 2,
  kZanOverflowTransparent = 3,
  kZanOverflowWrap = 4,
  kZanOverflowRepeat = 5,
  kZanOverflowMirror = 6,
};

bool ZanIsInterpolation(int32_t interpolation);
bool ZanIsOverflow(int32_t overflow);

// The kernel's reach in pixels: nearest and box 0.5; bilinear and Hermite 1; quadratic 1.5;
// B-spline, the cubics, Mitchell and Gaussian 2; Lanczos 3; Bessel 3.2383; the sincs 4.
double ZanKernelRadius(int32_t interpolation);
// The kernel's weight at distance x; 0 at and beyond the radius (box: 1 on [-0.5, 0.5)).
double ZanKernelWeight(int32_t interpolation, double x);
