// CZanString beside std::u32string and std::string doing the same work, each pair timed in turn
// in one process: insertions in the middle, substring search, comparison of equal texts, and
// UTF-8 decoding and encoding beside the standard library's own UTF-8/UTF-32 conversion.
#include <benchmark/benchmark.h>

#include <cwchar>
#include <locale>
#include <string>

#include "foundation/string/ZanString.h"

#include "Paired.h"

namespace {

constexpr int kInserts = 16;

std::string AsciiText(size_t length) {
  std::string text;
  for (size_t i = 0; text.size() < length; ++i) {
    text += static_cast<char>('a' + i % 23);
  }
  return text;
}

// Mixed one- to four-byte sequences, about 4 KB.
std::string MixedUtf8() {
  std::string text;
  while (text.size() < 4096) {
    text += "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C! \xF0\x9F\x98\x80 plain words ";
  }
  return text;
}

std::u32string Widen(const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); }

constexpr int kRepeats = 200;

template <class Zan, class Other>
void Pair(benchmark::State& state, Zan zan, Other other) {
  bench::RunPaired(state, bench::Repeated(kRepeats, zan), bench::Repeated(kRepeats, other));
}

// --- insert -------------------------------------------------------------------------------

template <class Text>
void InsertInto(Text& s, const Text& piece) {
  for (int i = 0; i < kInserts; ++i) {
    s.insert(s.size() / 2, piece);
  }
  benchmark::DoNotOptimize(s.data());
}

auto InsertZan() {
  return [base = CZanString(AsciiText(1000).c_str()), piece = CZanString("INSERTED")] {
    CZanString s(base);
    for (int i = 0; i < kInserts; ++i) {
      s.Insert(&piece, s.GetLength() / 2, 0, kZanEnd);
    }
    benchmark::DoNotOptimize(s.GetBuffer());
  };
}

void BM_InsertOverU32(benchmark::State& state) {
  Pair(state, InsertZan(), [base = Widen(AsciiText(1000)), piece = std::u32string(U"INSERTED")] {
    std::u32string s(base);
    InsertInto(s, piece);
  });
}

void BM_InsertOverStd(benchmark::State& state) {
  Pair(state, InsertZan(), [base = AsciiText(1000), piece = std::string("INSERTED")] {
    std::string s(base);
    InsertInto(s, piece);
  });
}

// --- find ---------------------------------------------------------------------------------

std::string Haystack() { return AsciiText(4096) + "needle"; }

auto FindZan() {
  return [hay = CZanString(Haystack().c_str()), needle = CZanString("needle")] {
    benchmark::DoNotOptimize(hay.Find(&needle, 0, kZanEnd));
  };
}

void BM_FindOverU32(benchmark::State& state) {
  Pair(state, FindZan(), [hay = Widen(Haystack()), needle = std::u32string(U"needle")] {
    benchmark::DoNotOptimize(hay.find(needle));
  });
}

void BM_FindOverStd(benchmark::State& state) {
  Pair(state, FindZan(), [hay = Haystack(), needle = std::string("needle")] {
    benchmark::DoNotOptimize(hay.find(needle));
  });
}

// --- compare ------------------------------------------------------------------------------

auto CompareZan() {
  return [a = CZanString(AsciiText(1024).c_str()), b = CZanString(AsciiText(1024).c_str())] {
    benchmark::DoNotOptimize(a.CompareRange(&b, 0, kZanEnd, 0));
  };
}

void BM_CompareOverU32(benchmark::State& state) {
  Pair(state, CompareZan(), [a = Widen(AsciiText(1024)), b = Widen(AsciiText(1024))] {
    benchmark::DoNotOptimize(a.compare(b));
  });
}

void BM_CompareOverStd(benchmark::State& state) {
  Pair(state, CompareZan(), [a = AsciiText(1024), b = AsciiText(1024)] {
    benchmark::DoNotOptimize(a.compare(b));
  });
}

// --- UTF-8 decode and encode --------------------------------------------------------------

// The standard library's own UTF-8 <-> UTF-32 facet: the same conversion the engine's strings
// make.
using Utf8Facet = std::codecvt<char32_t, char8_t, std::mbstate_t>;

const Utf8Facet& Facet() {
  static const std::locale locale = std::locale::classic();
  return std::use_facet<Utf8Facet>(locale);
}

void BM_Utf8DecodeOverStdConversion(benchmark::State& state) {
  const std::string text = MixedUtf8();
  CZanString s;
  std::u32string out(text.size(), U'\0');
  Pair(
      state,
      [&text, &s] {
        s.SetUtf8(text.c_str());
        benchmark::DoNotOptimize(s.GetBuffer());
      },
      [&text, &out] {
        const auto* from = reinterpret_cast<const char8_t*>(text.data());
        std::mbstate_t mb{};
        const char8_t* fromNext = nullptr;
        char32_t* toNext = nullptr;
        Facet().in(mb, from, from + text.size(), fromNext, out.data(), out.data() + out.size(),
                   toNext);
        benchmark::DoNotOptimize(toNext);
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * kRepeats));
}

void BM_Utf8EncodeOverStdConversion(benchmark::State& state) {
  const std::string text = MixedUtf8();
  const CZanString s(text.c_str());
  const std::u32string wide(s.GetBuffer(), static_cast<size_t>(s.GetLength()));
  std::string out(text.size() + 1, '\0');
  std::u8string out8(text.size() + 1, u8'\0');
  Pair(
      state,
      [&s, &out] {
        benchmark::DoNotOptimize(s.GetUtf8(out.data(), static_cast<int32_t>(out.size())));
      },
      [&wide, &out8] {
        std::mbstate_t mb{};
        const char32_t* fromNext = nullptr;
        char8_t* toNext = nullptr;
        Facet().out(mb, wide.data(), wide.data() + wide.size(), fromNext, out8.data(),
                    out8.data() + out8.size(), toNext);
        benchmark::DoNotOptimize(toNext);
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * kRepeats));
}

}  // namespace

BENCHMARK(BM_InsertOverU32);
BENCHMARK(BM_InsertOverStd);
BENCHMARK(BM_FindOverU32);
BENCHMARK(BM_FindOverStd);
BENCHMARK(BM_CompareOverU32);
BENCHMARK(BM_CompareOverStd);
BENCHMARK(BM_Utf8DecodeOverStdConversion);
BENCHMARK(BM_Utf8EncodeOverStdConversion);
