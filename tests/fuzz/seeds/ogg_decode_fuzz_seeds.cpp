// Writes the seed items of the Ogg decoding and music fuzz targets with the project's own Ogg
// writer, the same into every folder given:
//   build/test/ogg_decode_fuzz_seeds tests/fuzz/corpus/ogg_decode_fuzz tests/fuzz/corpus/music_fuzz
#include <cstdio>
#include <vector>

#include "contentwriters/OggWriter.h"
#include "support/SeedFile.h"

namespace {

// Makes short 440 Hz sine tracks, encodes them with MakeOgg and writes the same set into each
// folder on the command line. Two seeds vary the plain form: one sets origSize, the other joins
// two encoded streams. Failed writes are added up over all folders, and the exit status is 1 if
// there was one.
ZanOgg::Track Short(uint32_t rate, int channels, uint32_t frames) {
  ZanOgg::Track track;
  track.rate = rate;
  track.channels = channels;
  track.samples = ZanOgg::Sine(440, rate, frames, channels, 0.5f);
  return track;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
    return 2;
  }
  ZanOgg::Track padded = Short(22050, 1, 300);
  padded.origSize = "2000";
  ZanOgg::Track chainedTail = Short(48000, 2, 200);
  // Ogg streams chained in one file need different serial numbers. This tail also changes the rate
  // from 22050 to 48000 and the channels from 1 to 2.
  chainedTail.serial = 7;
  std::vector<uint8_t> chained = ZanOgg::MakeOgg(Short(22050, 1, 200));
  const std::vector<uint8_t> tail = ZanOgg::MakeOgg(chainedTail);
  chained.insert(chained.end(), tail.begin(), tail.end());
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } seeds[] = {
      {"mono22050.ogg", ZanOgg::MakeOgg(Short(22050, 1, 500))},
      {"stereo44100.ogg", ZanOgg::MakeOgg(Short(44100, 2, 600))},
      {"padded.ogg", ZanOgg::MakeOgg(padded)},
      {"chained.ogg", chained},
  };
  int failures = 0;
  // Starts at 1 because argv[0] is the program's own name.
  for (int folder = 1; folder < argc; ++folder) {
    for (const auto& seed : seeds) {
      failures += WriteSeedFile(argv[folder], seed.name, seed.bytes) ? 0 : 1;
    }
  }
  return failures == 0 ? 0 : 1;
}
