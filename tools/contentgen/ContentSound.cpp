#include "ContentSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "ContentManifest.h"
#include "contentwriters/OggWriter.h"
#include "foundation/util/ZanRandom.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Peaks (of full scale) that leave the mix headroom: busy play stacks several effects over the
// music and an ambient loop, and the mixer sums them without a limiter. An effect peaks at 15%
// (about -16 dB) unless its recipe gives a level, so four at once and the music stay below full
// scale; long beds that overlap each other (ships, doors) take lower levels in their recipes.
// The music plays at 60% of its volume by default (its 50% peak is then about 21%), the
// ambient at 50% (its 40% peak then about 13%).
constexpr int kEffectLevelPercent = 15;
constexpr float kMusicPeak = 0.5f;
constexpr float kAmbientPeak = 0.4f;

float Wave(const std::string& kind, float phase) {
  const float p = phase - std::floor(phase);
  if (kind == "square") {
    return p < 0.5f ? 0.6f : -0.6f;
  }
  if (kind == "triangle") {
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
  }
  if (kind == "noise") {
    return static_cast<float>(ZanRand()) / (kZanRandMax / 2.0f) - 1.0f;
  }
  return std::sin(kTwoPi * p);
}

std::vector<int> Notes(const std::string& text) {
  std::vector<int> notes;
  std::istringstream in(text);
  for (int n = 0; in >> n;) {
    notes.push_back(n);
  }
  if (notes.empty()) {
    notes.push_back(0);
  }
  return notes;
}

float Semitones(float hz, int steps) {
  return hz * std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

void Normalise(std::vector<float>& samples, float level) {
  float peak = 0.0f;
  for (float s : samples) {
    peak = std::max(peak, std::fabs(s));
  }
  if (peak > 0.0f) {
    for (float& s : samples) {
      s *= level / peak;
    }
  }
}

// Adds the part past frames back onto the start, so the loop's end meets its start.
void FoldLoop(std::vector<float>& samples, size_t frames, int channels) {
  const size_t loop = frames * static_cast<size_t>(channels);
  for (size_t i = loop; i < samples.size(); ++i) {
    samples[i - loop] += samples[i];
  }
  samples.resize(loop);
}

// A plucked note: a decaying sine with an octave above, added into a stereo or mono buffer.
void AddNote(std::vector<float>& out, int channels, size_t start, size_t length, float hz,
             float gain, float pan) {
  for (size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kContentSoundRate;
    const float env = std::exp(-3.0f * t / (static_cast<float>(length) / kContentSoundRate)) *
                      std::min(1.0f, t * 200.0f);
    const float v = gain * env * (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2 * hz * t));
    const size_t at = (start + i) * static_cast<size_t>(channels);
    if (at + static_cast<size_t>(channels) > out.size()) {
      return;
    }
    if (channels == 2) {
      out[at] += v * (1.0f - pan);
      out[at + 1] += v * pan;
    } else {
      out[at] += v;
    }
  }
}

}  // namespace

float ContentSoundPeak(const ContentItem& item) {
  if (item.sRecipe == "music") {
    return kMusicPeak;
  }
  if (item.sRecipe == "ambient") {
    return kAmbientPeak;
  }
  return static_cast<float>(item.IntParam("level", kEffectLevelPercent)) / 100.0f;
}

ContentSamples ContentSynthEffect(const ContentItem& item) {
  ContentSamples sound;
  const std::string wave = item.Param("wave", "sine");
  const float from = static_cast<float>(item.IntParam("from", 440));
  const float to = static_cast<float>(item.IntParam("to", item.IntParam("from", 440)));
  const size_t frames = static_cast<size_t>(item.IntParam("ms", 200)) * kContentSoundRate / 1000;
  const std::vector<int> notes = Notes(item.Param("notes"));
  const float attack = static_cast<float>(item.IntParam("attack", 5)) / 1000.0f;
  const float release = static_cast<float>(item.IntParam("release", 60)) / 1000.0f;
  const float total = static_cast<float>(frames) / kContentSoundRate;
  ZanSeedRand(static_cast<uint32_t>(item.IntParam("seed", 7)));
  sound.samples.resize(frames);
  float phase = 0.0f;
  float low = 0.0f;
  for (size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kContentSoundRate;
    const float k = total > 0 ? t / total : 0.0f;
    const size_t note =
        std::min(notes.size() - 1, static_cast<size_t>(k * static_cast<float>(notes.size())));
    const float hz = Semitones(from * std::pow(to / from, k), notes[note]);
    phase += hz / kContentSoundRate;
    float v = Wave(wave, phase);
    if (wave == "noise") {
      low += (v - low) * std::min(1.0f, hz / 4000.0f);
      v = low;
    }
    const float env =
        std::min({1.0f, t / std::max(attack, 0.001f), (total - t) / std::max(release, 0.001f)});
    sound.samples[i] = v * std::max(env, 0.0f);
  }
  Normalise(sound.samples, ContentSoundPeak(item));
  return sound;
}

ContentSamples ContentSynthMusic(const ContentItem& item) {
  ContentSamples sound;
  sound.channels = 2;
  const int bpm = item.IntParam("bpm", 100);
  const int bars = item.IntParam("bars", 12);
  const float key = static_cast<float>(item.IntParam("key", 220));
  const size_t beat = kContentSoundRate * 60 / static_cast<size_t>(bpm);
  const size_t frames = beat * 4 * static_cast<size_t>(bars);
  const size_t tail = beat * 4;
  sound.samples.assign((frames + tail) * 2, 0.0f);
  static const int kChords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
  static const int kScale[5] = {0, 2, 4, 7, 9};
  ZanSeedRand(static_cast<uint32_t>(item.IntParam("seed", 1)));
  for (int bar = 0; bar < bars; ++bar) {
    const int* chord = kChords[bar % 4];
    const size_t start = static_cast<size_t>(bar) * beat * 4;
    for (int n = 0; n < 3; ++n) {
      AddNote(sound.samples, 2, start, beat * 4, Semitones(key, chord[n]), 0.12f, 0.3f + 0.2f * n);
    }
    for (int b = 0; b < 4; ++b) {
      AddNote(sound.samples, 2, start + beat * static_cast<size_t>(b), beat,
              Semitones(key / 2, chord[0]), 0.3f, 0.5f);
    }
    for (int step = 0; step < 8; ++step) {
      if (ZanRand() % 4 == 0) {
        continue;
      }
      const int pitch = kScale[ZanRand() % 5] + 12 * (ZanRand() % 2);
      AddNote(sound.samples, 2, start + beat / 2 * static_cast<size_t>(step), beat / 2,
              Semitones(key * 2, pitch), 0.15f, 0.65f);
    }
  }
  FoldLoop(sound.samples, frames, 2);
  Normalise(sound.samples, ContentSoundPeak(item));
  return sound;
}

ContentSamples ContentSynthAmbient(const ContentItem& item) {
  ContentSamples sound;
  const size_t frames = static_cast<size_t>(item.IntParam("seconds", 12)) * kContentSoundRate;
  const float drone = static_cast<float>(item.IntParam("drone", 55));
  const float cutoff = static_cast<float>(item.IntParam("cutoff", 600)) / kContentSoundRate;
  ZanSeedRand(static_cast<uint32_t>(item.IntParam("seed", 3)));
  sound.samples.resize(frames);
  const float seconds = static_cast<float>(frames) / kContentSoundRate;
  // Whole numbers of cycles over the loop, so the drones and their beat meet themselves.
  const float a = std::round(drone * seconds) / seconds;
  const float b = std::round(drone * 1.5f * seconds + 1) / seconds;
  const float swell = 2.0f / seconds;
  float low = 0.0f;
  for (size_t i = 0; i < frames + kContentSoundRate; ++i) {
    const float noise = static_cast<float>(ZanRand()) / (kZanRandMax / 2.0f) - 1.0f;
    low += (noise - low) * cutoff * kTwoPi;
    const float t = static_cast<float>(i % frames) / kContentSoundRate;
    const float v = 0.5f * low + 0.25f * std::sin(kTwoPi * a * t) +
                    0.15f * std::sin(kTwoPi * b * t) * (0.6f + 0.4f * std::sin(kTwoPi * swell * t));
    if (i < frames) {
      sound.samples[i] = v;
    } else {
      // The noise runs on past the end and is crossfaded into the start.
      const float k = static_cast<float>(i - frames) / kContentSoundRate;
      sound.samples[i - frames] = sound.samples[i - frames] * k + v * (1.0f - k);
    }
  }
  Normalise(sound.samples, ContentSoundPeak(item));
  return sound;
}

std::vector<uint8_t> ContentEncodeSound(const ContentSamples& sound, float quality) {
  ZanOgg::Track track;
  track.rate = kContentSoundRate;
  track.channels = sound.channels;
  track.samples = sound.samples;
  track.quality = quality;
  return ZanOgg::MakeOgg(track);
}
