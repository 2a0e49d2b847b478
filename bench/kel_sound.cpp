/*
 * Times the decoding of Ogg Vorbis audio held in memory and the stepping of animation programs on
 * sprites. The two decoding benchmarks share one encoded clip, made at first use, so the program's
 * own decoder and a plain vorbisfile read loop work on the same bytes. The animation benchmark
 * sets up its own window and root, parses one program, attaches it to many sprites and times the
 * steps alone, with no update or drawing of the sprites.
 */
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/kel/Ani.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelClock.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "app/ogg/ZanOggVorbisDecode.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "contentwriters/AniWriter.h"
#include "support/HeadlessWindow.h"
#include "contentwriters/OggWriter.h"

namespace {

// Ten seconds of 44.1 kHz stereo, encoded once for every benchmark of the process.
const std::vector<uint8_t>& TenSeconds() {
  static const std::vector<uint8_t> bytes = [] {
    ZanOgg::Track track;
    track.rate = 44100;
    track.channels = 2;
    track.samples = ZanOgg::Sine(330, track.rate, track.rate * 10, 2, 0.4f);
    return ZanOgg::MakeOgg(track);
  }();
  return bytes;
}

void BM_DecodeOggVorbisMemory(benchmark::State& state) {
  const std::vector<uint8_t>& ogg = TenSeconds();
  for (auto _ : state) {
    // Both owners start empty on each pass and free what they hold at its end, so releasing the
    // decoded samples counts towards the time.
    std::unique_ptr<WAVEFORMATEX> format;
    std::unique_ptr<uint8_t[]> pcm;
    uint32_t size = 0;
    const int r = Zan_DecodeOggVorbisMemory(
        format, pcm, ogg.data(), static_cast<uint32_t>(ogg.size()), size, kZanOggNoRateLimit, 0);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(pcm.get());
  }
}
BENCHMARK(BM_DecodeOggVorbisMemory)->Unit(benchmark::kMillisecond);

// The library's own whole-file read into memory, for comparison.
void BM_VorbisfileReadIntoMemory(benchmark::State& state) {
  const std::vector<uint8_t>& ogg = TenSeconds();
  // Ten seconds at 44,100 frames of 4 bytes is 1,764,000 bytes, with 65,536 to spare. The buffer
  // is allocated once, outside the timing.
  std::vector<char> out(44100 * 10 * 4 + 65536);
  for (auto _ : state) {
    ZanOgg::MemorySource memory{&ogg};
    OggVorbis_File file;
    ov_open_callbacks(&memory, &file, nullptr, 0, ZanOgg::MemoryCallbacks());
    size_t pos = 0;
    int section = 0;
    long n;
    // ov_read returns the number of bytes written, 0 at the end of the stream or a negative error,
    // so either of the last two ends the loop. The request is capped at the room left in the
    // buffer, and 0, 2, 1 ask for little-endian, signed 16-bit samples.
    while ((n = ov_read(&file, out.data() + pos,
                        static_cast<int>(std::min<size_t>(4096, out.size() - pos)), 0, 2, 1,
                        &section)) > 0) {
      pos += static_cast<size_t>(n);
    }
    ov_clear(&file);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_VorbisfileReadIntoMemory)->Unit(benchmark::kMillisecond);

int Idle(CDynamic*) { return 0; }

// 2,000 sprites on the null backends, each running a four-command walk with a sound pick.
void BM_AniProgramsPerFrame(benchmark::State& state) {
  constexpr int kPrograms = 2000;
  HWND hwnd = MakeHeadlessWindow("AniBench", 64, 64);
  auto kel = std::make_unique<CZanKel>();
  if (!kel->Init(hwnd, 64, 64, 32, CZanKel::kFlagWindowed, nullptr, nullptr)) {
    state.SkipWithError("no root");
    return;
  }
  for (int32_t i = 1; i <= 4; ++i) {
    kel->m_pImageMgr->AddEmptyImage(2, 2, "WALK", i, 0);
  }
  ZanAni::Item item;
  item.cmds = {
      {.flags = 0x3, .frameOp = 1, .position = 2, .wait = 1, .x = 1, .sounds = "STEP1 STEP2"},
      {.frameOp = 1, .flow = 3, .position = 1, .wait = 30, .y = -2},
      {.frameOp = 6, .param = 2, .wait = 40, .ret = 3},
      {.frameOp = 4, .flow = 8, .position = 3, .wait = 10, .x = 5, .y = 5}};
  const std::vector<uint8_t> bytes = ZanAni::MakeAni(item);
  CAni ani;
  ani.Parse(bytes.data(), bytes.size(), kel->m_pSoundMgr);
  CLogic* logic = kel->m_pLogicMgr->Register(&Idle, "Idle", 0);
  std::vector<CSprite*> sprites;
  for (int i = 0; i < kPrograms; ++i) {
    CSprite* s = kel->m_pDynamicMgr->CreateSprite(i + 1, i % 64, i / 64, 0, logic);
    s->SetImageSetByName("WALK", 1 + i % 4);
    s->SetAni(&ani);
    sprites.push_back(s);
  }
  // No BeginFrame runs in this benchmark, so the frame delta is set by hand and stays the same for
  // each step.
  g_KelFrameDelta = 16;
  for (auto _ : state) {
    int64_t sum = 0;
    for (CSprite* s : sprites) {
      sum += s->m_AniProg.Step();
    }
    benchmark::DoNotOptimize(sum);
  }
  // Inverting the rate gives the time per program: a pass of 100 microseconds over 2,000 programs
  // reads as 50 nanoseconds.
  state.counters["per_program"] = benchmark::Counter(static_cast<double>(kPrograms),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  // The sprites were given a pointer to the local ani, so they let go of it first. The root is
  // destroyed next, before the window and audio layers under it are reset.
  for (CSprite* s : sprites) {
    s->SetAni(nullptr);
  }
  kel.reset();
  ResetWindowLayerForTests();
  ZanAudioResetForTests();
}
BENCHMARK(BM_AniProgramsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
