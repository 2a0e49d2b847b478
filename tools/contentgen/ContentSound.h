#pragma once

#include <cstdint>
#include <vector>

struct ContentItem;

// The sounds of the pack, synthesised: every one 44,100 Hz, mono effects and ambients, stereo
// music. Loops are folded so their end runs into their start without a click.
inline constexpr uint32_t kContentSoundRate = 44100;

struct ContentSamples {
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1
};

// The peak (of full scale) a sound's recipe normalises it to: an effect's level, else its
// default, or the music's or the ambients' own.
float ContentSoundPeak(const ContentItem& item);
// An effect from its recipe parameters: wave (sine, square, triangle, noise), from and to (Hz,
// an exponential sweep), ms, notes (semitone steps played in turn), attack and release (ms),
// level (the peak, percent of full scale).
ContentSamples ContentSynthEffect(const ContentItem& item);
// A music loop: chords, bass and a melody of the seeded generator in the item's key and tempo.
ContentSamples ContentSynthMusic(const ContentItem& item);
// An ambient loop: low-passed noise under two slowly beating drones.
ContentSamples ContentSynthAmbient(const ContentItem& item);
// The item's Ogg Vorbis bytes with the decoded size in its "ORIGSIZE" comment.
std::vector<uint8_t> ContentEncodeSound(const ContentSamples& sound, float quality);
