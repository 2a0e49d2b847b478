/*
 * Plays a quarter-second tone through the DirectSound layer into a file and measures the
 * recording: its length, its two channels and its frequency. The SDL variables must be set before
 * the device is created, and the file is read only after the device is released.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/audio/DirectSound.h"
#include "platform/audio/DsTestHooks.h"

namespace {

constexpr uint32_t kToneRate = 44100;
constexpr uint32_t kToneFrames = kToneRate / 4;
constexpr double kToneHz = 440.0;

// Joins byte pairs with the low byte first. The casts to uint8_t keep a low byte of 0x80 or more
// from spreading its sign into the high byte; an odd last byte is dropped.
std::vector<int16_t> ReadCapture(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

// SDL's disk driver writes the mixed stereo output to a file, in real time.
TEST(AudioCaptureTest, DiskDriverRecordsTheToneAndItsLength) {
  ZanAudioResetForTests();
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("zan-audio-capture-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  IDirectSound* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
  const uint32_t rate = ds->GetOutputRate();

  std::vector<int16_t> tone(kToneFrames);
  for (uint32_t i = 0; i < kToneFrames; ++i) {
    // The half-sample offset keeps the tone's ends away from zero: the first sample is about 376.
    // The search for the first and last non-zero frame relies on this.
    tone[i] = static_cast<int16_t>(std::lround(
        12000 * std::sin(2 * std::numbers::pi * kToneHz * (i + 0.5) / kToneRate)));
  }
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, kToneRate, kToneRate * 2, 2, 16, 0};
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = kToneFrames * 2;
  desc.lpwfxFormat = &format;
  IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  void* p1 = nullptr;
  uint32_t n1 = 0;
  ASSERT_EQ(buffer->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
  std::memcpy(p1, tone.data(), n1);
  ASSERT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);

  uint32_t status = DSBSTATUS_PLAYING;
  // Gives up after 500 waits of 10 ms, at least 5 s for a sound of 0.25 s.
  for (int wait = 0; wait < 500 && (status & DSBSTATUS_PLAYING) != 0; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  }
  EXPECT_EQ(status & DSBSTATUS_PLAYING, 0u);
  buffer->Release();
  ds->Release();  // closes the device, so the file is complete
  // Later tests in this process then no longer open the disk driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::vector<int16_t> captured = ReadCapture(file);
  std::filesystem::remove(file);
  size_t first = captured.size();
  size_t last = 0;
  // Steps over left samples only, so i / 2 is the frame number. Silence before and after the tone
  // is left out.
  for (size_t i = 0; i < captured.size(); i += 2) {
    if (captured[i] != 0) {
      first = std::min(first, i / 2);
      last = i / 2;
    }
  }
  ASSERT_LT(first, captured.size()) << "no tone in " << captured.size() << " samples";
  // The mixer resamples to the output rate: at 48000 Hz the 11025 frames become 12000.
  const double expectedFrames = static_cast<double>(kToneFrames) * rate / kToneRate;
  EXPECT_NEAR(static_cast<double>(last - first + 1), expectedFrames, 2.0);

  int crossings = 0;
  bool negative = false;
  for (size_t f = first; f <= last; ++f) {
    int16_t s = captured[2 * f];
    EXPECT_EQ(s, captured[2 * f + 1]);
    // Zero samples are skipped so that passing through zero counts once. A negative first frame
    // only sets the starting sign and is not a crossing. 440 Hz for a quarter second is 110
    // periods, so about 220 crossings are expected.
    if (s != 0 && (s < 0) != negative) {
      crossings += f != first ? 1 : 0;
      negative = s < 0;
    }
  }
  // Two crossings per period over a quarter of a second.
  EXPECT_NEAR(crossings, 2 * kToneHz / 4, 2);
}

}  // namespace
