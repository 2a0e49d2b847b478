/*
 * Checks the 8-bit mask operations byte by byte: gamma, scaling, building masks from pictures,
 * edges, stamping, and painting masks into colour images. Each table row holds a function that
 * builds its images with a given row padding, runs the operation and returns what is to be
 * compared as 32-bit values, so that bytes, pixels and success flags fit one list. Several rows
 * start from a destination filled with a marker value, which shows the bytes an operation leaves
 * alone. A final test passes images of the wrong depth.
 */
#include "graphics/image/ZanMask.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/image/ZanMaskShape.h"
#include "graphics/image/TestImages.h"

namespace {

using Bytes = std::vector<uint8_t>;


// Two iterators cannot be list elements here, so the braces select the range constructor and each
// byte becomes one 32-bit value.
std::vector<uint32_t> Widen(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// A w x h mask of zeros with value at the given places.
Bytes Dots(int32_t w, int32_t h, std::initializer_list<std::pair<int32_t, int32_t>> at,
           uint8_t value) {
  Bytes b(size_t(w) * h, 0);
  for (auto [x, y] : at) {
    // Places are given as column, then row: {3, 1} in a mask 5 wide is element 1 * 5 + 3 = 8.
    b[size_t(y) * w + x] = value;
  }
  return b;
}

const PixelCase kCases[] = {
    {"GammaHeldToATenth",
     [](int32_t) {
       const uint8_t* t = ZanGammaTable(0.05);
       // The table is copied before the next call, so the comparison would hold even if both calls
       // shared one buffer. For gamma 2, entry 64 is 255 * sqrt(64 / 255) = 127.7, cut to 127.
       std::vector<uint32_t> low(t, t + 256);
       const uint8_t* again = ZanGammaTable(0.1);
       return std::vector<uint32_t>{low == std::vector<uint32_t>(again, again + 256), t[0], t[255],
                                    ZanGammaTable(2.0)[64]};
     },
     {1, 0, 255, 127}},
    {"ScaleDoublesAndSaturates",
     [](int32_t pad) {
       TestGray m(2, 1, pad, {100, 200});
       // An argument of 1 doubles each byte; 200 would become 400 and is held at 255.
       ZanMaskScale(&m, 1);
       return Widen(m.Pixels());
     },
     {200, 255}},
    {"ScaleByZeroFails",
     [](int32_t pad) {
       TestGray m(2, 1, pad, {100, 200});
       return std::vector<uint32_t>{ZanMaskScale(&m, 0), m.Pixels()[0]};
     },
     {0, 100}},
    {"FromKeyIgnoresAlpha",
     [](int32_t pad) {
       TestArgb src(3, 1, pad, {0xffff00ff, 0x00ff00ff, 0x00ff00fe});
       TestGray m(3, 1, pad);
       // Without the alpha comparison the first two pixels both count as the key and give 0;
       // anything else gives 255.
       ZanMaskFromKey(&m, &src, 0x00ff00ff, false);
       return Widen(m.Pixels());
     },
     {0, 0, 255}},
    {"FromKeyComparingAlpha",
     [](int32_t pad) {
       TestArgb src(2, 1, pad, {0xffff00ff, 0x00ff00ff});
       TestGray m(2, 1, pad);
       // Now all 32 bits must match, so the opaque pixel of the same colour is no longer the key.
       ZanMaskFromKey(&m, &src, 0x00ff00ff, true);
       return Widen(m.Pixels());
     },
     {255, 0}},
    {"FromImageWeighsByAlpha",
     [](int32_t pad) {
       TestArgb src(2, 1, pad, {0x80306090, 0xff306090});
       TestGray plain(2, 1, pad), weighted(2, 1, pad);
       // The plain value is the mean (48 + 96 + 144) / 3 = 96; weighted by alpha 0x80 it is 96 *
       // 128 / 255 = 48.
       ZanMaskFromImage(&plain, &src, false);
       ZanMaskFromImage(&weighted, &src, true);
       return std::vector<uint32_t>{plain.Pixels()[0], weighted.Pixels()[0], weighted.Pixels()[1]};
     },
     {96, 48, 96}},
    {"EdgeRingAroundOneByte",
     [](int32_t pad) {
       TestGray src(5, 5, pad, Dots(5, 5, {{2, 2}}, 255));
       TestGray dst(5, 5, pad);
       // The eight neighbours of a set byte become 255 and the byte itself stays 0.
       ZanMaskEdgeRing(&dst, &src);
       return Widen(dst.Pixels());
     },
     Widen(Dots(5, 5, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, 255))},
    {"EdgeRingAtTheBorderOfANonSquareMask",
     [](int32_t pad) {
       // Any value but 0 counts as set, so 9 still gives a ring of 255, and neighbours outside the
       // mask are skipped.
       TestGray src(4, 3, pad, Dots(4, 3, {{0, 0}}, 9));
       TestGray dst(4, 3, pad);
       ZanMaskEdgeRing(&dst, &src);
       return Widen(dst.Pixels());
     },
     Widen(Dots(4, 3, {{1, 0}, {0, 1}, {1, 1}}, 255))},
    {"Max5x5OfSixBySixWritesOneByte",
     [](int32_t pad) {
       TestGray src(6, 6, pad, Bytes(36, 9));
       TestGray dst(6, 6, pad, Bytes(36, 1));
       // The source comes first here, while most mask calls take the destination first. Centres
       // run from 2 to the size minus 4, which for 6 leaves only row and column 2.
       ZanMaskMax5x5(&src, &dst);
       return Widen(dst.Pixels());
     },
     [] {
       std::vector<uint32_t> v(36, 1);
       // The marker 1 stays everywhere except at the single centre.
       v[2 * 6 + 2] = 9;
       return v;
     }()},
    {"Max5x5OfSevenBySixWritesTwoBytes",
     [](int32_t pad) {
       TestGray src(7, 6, pad, Dots(7, 6, {{6, 0}}, 50));
       TestGray dst(7, 6, pad, Bytes(42, 1));
       ZanMaskMax5x5(&src, &dst);
       // At width 7 columns 2 and 3 are written; (4, 2) and (3, 3) keep the marker.
       return std::vector<uint32_t>{dst.At(2, 2), dst.At(3, 2), dst.At(4, 2), dst.At(3, 3)};
     },
     // Column 6 lies inside the neighbourhood of centre column 4 only, which is never written.
     {0, 0, 1, 1}},
    {"Max5x5OfFiveByFiveWritesNothing",
     [](int32_t pad) {
       TestGray src(5, 5, pad, Bytes(25, 9));
       TestGray dst(5, 5, pad, Bytes(25, 1));
       // For a side of 5 the last centre would be 1, below the first, so nothing is written.
       ZanMaskMax5x5(&src, &dst);
       return Widen(dst.Pixels());
     },
     std::vector<uint32_t>(25, 1)},
    {"UpscaleThenDownscale",
     [](int32_t pad) {
       TestGray src(2, 1, pad, {10, 20});
       TestGray big(4, 2, pad);
       TestGray back(2, 1, pad);
       ZanMaskUpscale(&big, &src, 2, 2);
       ZanMaskDownscale(&back, &big, 2, 2, 2.0);
       std::vector<uint32_t> out = Widen(big.Pixels());
       // Each 2 x 2 block holds one value, so coming back down only the gamma table changes it.
       out.push_back(back.At(0, 0) == ZanGammaTable(2.0)[10]);
       out.push_back(back.At(1, 0) == ZanGammaTable(2.0)[20]);
       return out;
     },
     {10, 10, 20, 20, 10, 10, 20, 20, 1, 1}},
    {"UpscaleNeedsAnExactMultiple",
     [](int32_t pad) {
       TestGray src(2, 1, pad, {10, 20});
       TestGray big(4, 3, pad);
       // The big mask must be exactly 2 * 2 by 1 * 2 for the first call, but it is 3 high; the
       // vertical factor 3 of the second call fits.
       return std::vector<uint32_t>{ZanMaskUpscale(&big, &src, 2, 2),
                                    ZanMaskUpscale(&big, &src, 2, 3)};
     },
     {0, 1}},
    {"StampNearTheCornerIsSkipped",
     [](int32_t pad) {
       TestGray seeds(20, 20, pad, Dots(20, 20, {{1, 1}}, 1));
       TestGray acc(20, 20, pad);
       // The kernel reaches 3 to each side, so from (1, 1) it would start at -2. The whole stamp
       // is left out, not trimmed.
       TestGray kernel(7, 7, pad, Bytes(49, 200));
       ZanMaskStampMax(&seeds, &acc, &kernel);
       return std::vector<uint32_t>{acc.Pixels() == Bytes(400, 0)};
     },
     {1}},
    {"StampTakesTheMaximum",
     [](int32_t pad) {
       TestGray seeds(5, 4, pad, Dots(5, 4, {{2, 1}}, 1));
       TestGray acc(5, 4, pad, Dots(5, 4, {{1, 0}}, 250));
       // Centred on (2, 1), the kernel covers columns 1 to 3 and rows 0 to 2. Its first value, 1,
       // loses to the 250 already there, and the seed's own value does not scale the others.
       TestGray kernel(3, 3, pad, {1, 2, 3, 4, 5, 6, 7, 8, 9});
       ZanMaskStampMax(&seeds, &acc, &kernel);
       return Widen(acc.Pixels());
     },
     {0, 250, 2, 3, 0, 0, 4, 5, 6, 0, 0, 7, 8, 9, 0, 0, 0, 0, 0, 0}},
    {"MaxIntoRefusesAPlacementOutside",
     [](int32_t pad) {
       TestGray dst(4, 3, pad, Bytes(12, 5));
       TestGray src(2, 2, pad, {1, 9, 9, 1});
       // Both ends of a rectangle are included, so the second one needs column 4 of a mask whose
       // last column is 3, and it is refused whole.
       const ZanRect inside{2, 1, 3, 2}, outside{3, 1, 4, 2};
       const bool in = ZanMaskMaxInto(&dst, &src, &inside);
       const bool out = ZanMaskMaxInto(&dst, &src, &outside);
       std::vector<uint32_t> v = Widen(dst.Pixels());
       v.insert(v.begin(), {in, out});
       return v;
     },
     {1, 0, 5, 5, 5, 5, 5, 5, 5, 9, 5, 5, 9, 5}},
    {"ColorizeReplacing",
     [](int32_t pad) {
       TestGray m(3, 1, pad, {255, 128, 0});
       TestArgb dst(3, 1, pad, {1, 1, 1});
       // Replacing scales all four channels by the mask byte: at 128 alpha is 128 * 128 / 255 = 64
       // = 0x40 and red 255 * 128 / 255 = 128 = 0x80.
       ZanMaskColorize(0x80ff0000, &m, &dst, true, false, nullptr, nullptr);
       return dst.Pixels();
     },
     {0x80ff0000, 0x40800000, 0}},
    {"ColorizeReplacingWithWhite",
     [](int32_t pad) {
       TestGray m(1, 1, pad, {77});
       TestArgb dst(1, 1, pad, {1});
       // White at full alpha puts the mask byte itself, 77 = 0x4d, into every channel.
       ZanMaskColorize(0xffffffff, &m, &dst, true, false, nullptr, nullptr);
       return dst.Pixels();
     },
     {0x4d4d4d4d}},
    {"ColorizeKeepingAlpha",
     [](int32_t pad) {
       TestGray m(3, 1, pad, {255, 0, 51});
       TestArgb dst(3, 1, pad, {0x12000000, 0x34000000, 0x56000000});
       // The destination's alpha survives where the mask is set, but a mask byte of 0 clears the
       // whole pixel, alpha included. At 51 red is 51 = 0x33 and green 128 * 51 / 255 = 25 = 0x19.
       ZanMaskColorize(0x00ff8000, &m, &dst, false, true, nullptr, nullptr);
       TestArgb white(1, 1, pad, {0x78000000});
       TestGray one(1, 1, pad, {9});
       ZanMaskColorize(0x00ffffff, &one, &white, false, true, nullptr, nullptr);
       std::vector<uint32_t> v = dst.Pixels();
       v.push_back(white.At(0, 0));
       return v;
     },
     {0x12ff8000, 0, 0x56331900, 0x78090909}},
    {"ColorizeWithTheColoursAlpha",
     [](int32_t pad) {
       TestGray m(2, 1, pad, {255, 51});
       TestArgb dst(2, 1, pad, {0x12345678, 0x12345678});
       // With both flags off the alpha comes from the colour and is not scaled by the mask: 0x40
       // at 255 and at 51 alike.
       ZanMaskColorize(0x40ff8000, &m, &dst, false, false, nullptr, nullptr);
       return dst.Pixels();
     },
     {0x40ff8000, 0x40331900}},
    {"PaintOverKeepsAlphaAndSkipsZero",
     [](int32_t pad) {
       TestGray m(2, 1, pad, {128, 0});
       TestArgb dst(2, 1, pad, {0x7f0000ff, 0x7f0000ff});
       // A mask byte of 0 leaves the pixel as it was, where ZanMaskColorize would clear it.
       ZanMaskPaintOver(0x00ff0000, &m, &dst, nullptr, nullptr);
       return dst.Pixels();
     },
     // red (128 * (128 * 255 / 255) + 0) / 255 = 64, blue (0 + 255 * 127) / 255 = 127.
     {0x7f40007f, 0x7f0000ff}},
    {"PaintOverIntoARectangle",
     [](int32_t pad) {
       TestGray m(1, 1, pad, {255});
       TestArgb dst(3, 2, pad, std::vector<uint32_t>(6, 0xff000000));
       // Equal ends make a rectangle of one pixel, the last of the 3 x 2 picture.
       const ZanRect at{2, 1, 2, 1};
       ZanMaskPaintOver(0x00123456, &m, &dst, nullptr, &at);
       return dst.Pixels();
     },
     {0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff123456}},
    {"DiscOfATinyRadiusIsEmpty",
     [](int32_t pad) {
       // The kernel starts filled with 7, so the zeros must have been written by the call.
       TestGray k(5, 5, pad, Bytes(25, 7));
       ZanMaskMakeDisc(&k, 0.01);
       return Widen(k.Pixels());
     },
     std::vector<uint32_t>(25, 0)},
    {"CopyNeedsTheSameSize",
     [](int32_t pad) {
       TestGray src(3, 2, pad, {1, 2, 3, 4, 5, 6});
       TestGray dst(3, 2, pad), swapped(2, 3, pad);
       // A braced list is evaluated from left to right, so the refused copy runs first; both
       // images hold six bytes, but the shapes differ.
       std::vector<uint32_t> v{ZanMaskCopy(&swapped, &src), ZanMaskCopy(&dst, &src)};
       for (uint8_t b : dst.Pixels()) {
         v.push_back(b);
       }
       return v;
     },
     {0, 1, 1, 2, 3, 4, 5, 6}},
};

using MaskCaseTest = PixelCaseTest;

INSTANTIATE_TEST_SUITE_P(Masks, MaskCaseTest, CasesWithPads(kCases), CaseAndPadName<PixelCase>);

TEST_P(MaskCaseTest, GivesTheExpectedBytes) { Check(); }

// Colour images stand where masks are needed and a mask where a colour source is; each call must
// return false, and the padding check shows that nothing ran past the rows.
TEST(MaskTest, ImagesOfTheWrongDepthAreRefused) {
  TestArgb argb(2, 2, 0);
  TestGray gray(2, 2, 0);
  EXPECT_FALSE(ZanMaskClear(&argb));
  EXPECT_FALSE(ZanMaskFromKey(&argb, &gray, 0, false));
  EXPECT_FALSE(ZanMaskCopy(&gray, nullptr));
  EXPECT_TRUE(argb.PaddingIntact());
}

}  // namespace
