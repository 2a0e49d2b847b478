// Feeds arbitrary bytes to every picture decoder as an encoded file.
#include <cstddef>
#include <cstdint>

#include "graphics/picture/ZanJp2Decoder.h"
#include "graphics/picture/ZanPicture.h"

// A few bytes of JPEG 2000 may describe a picture of the full size cap; the decoder's samples
// are held to 64 MiB here so the fuzzer's memory limit never stops a run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CZanJp2Decoder::SetMaxSamples(uint64_t{1} << 24);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const uint32_t type : {CZanPicture::kTypePng, CZanPicture::kTypeJpg, CZanPicture::kTypeJp2,
                              CZanPicture::kTypeTga, CZanPicture::kTypePcx}) {
    CZanPicture picture;
    if (picture.Decode(data, size, type)) {
      // Touch the corners so a picture claiming more rows than it holds shows.
      picture.GetPixelColor(0, 0);
      picture.GetPixelColor(static_cast<int32_t>(picture.GetWidth() - 1),
                            static_cast<int32_t>(picture.GetHeight() - 1));
    }
  }
  return 0;
}
