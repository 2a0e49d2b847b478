// CZanString beside std::string doing the same work on the same byte strings, each pair timed
// in turn in one process: insertions in the middle, substring search, comparison of equal
// texts; and UTF-8 decoding and encoding beside the plain loops a C++ programmer would write
// (the standard library's own converters are deprecated).
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/string/ZanString.h"

#include "Paired.h"

namespace {

constexpr int kInserts = 16;

// Runs through the 23 letters a to w again and again, so the text is the same on each call and has
// no x, y or z.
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
    // The literal is split after \x9F because a hex escape takes in all hex digits that follow,
    // and the e would become part of it. One piece is 34 bytes and is added whole, so no sequence
    // is cut and the text ends at 121 * 34 = 4114 bytes.
    text += "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C! \xF0\x9F\x98\x80 plain words ";
  }
  return text;
}

// How often a body is repeated within one timed step. The byte counts of the UTF-8 benchmarks
// multiply by it.
constexpr int kRepeats = 200;

// Gives both bodies the same number of repeats, without which their ratio would mean nothing.
template <class Zan, class Other>
void Pair(benchmark::State& state, const char* against, Zan zan, Other other) {
  bench::RunPaired(state, against, bench::Repeated(kRepeats, zan),
                   bench::Repeated(kRepeats, other));
}

// --- insert -------------------------------------------------------------------------------

template <class Text>
void InsertInto(Text& s, const Text& piece) {
  for (int i = 0; i < kInserts; ++i) {
    // The middle is taken anew as the text grows: 8 letters go in at 500, then at 504, until 1000
    // characters have become 1128.
    s.insert(s.size() / 2, piece);
  }
  benchmark::DoNotOptimize(s.data());
}

auto InsertZan() {
  // The captures are built once, outside the timing. Each run works on a copy, since inserting
  // into the base itself would make every run start from a longer text.
  return [base = CZanString(AsciiText(1000).c_str()), piece = CZanString("INSERTED")] {
    CZanString s(base);
    for (int i = 0; i < kInserts; ++i) {
      s.Insert(&piece, s.GetLength() / 2, 0, kZanEnd);
    }
    benchmark::DoNotOptimize(s.GetBuffer());
  };
}

void BM_InsertOverStd(benchmark::State& state) {
  Pair(state, "std::string::insert", InsertZan(),
       [base = AsciiText(1000), piece = std::string("INSERTED")] {
         std::string s(base);
         InsertInto(s, piece);
       });
}

// --- find ---------------------------------------------------------------------------------

std::string Haystack() { return AsciiText(4096) + "needle"; }

auto FindZan() {
  // The letters of the haystack only step upwards or go from w back to a, so "ne" does not occur
  // before the end. The search has to pass all 4096 characters before it finds the needle.
  return [hay = CZanString(Haystack().c_str()), needle = CZanString("needle")] {
    benchmark::DoNotOptimize(hay.Find(&needle, 0, kZanEnd));
  };
}

void BM_FindOverStd(benchmark::State& state) {
  Pair(state, "std::string::find", FindZan(), [hay = Haystack(), needle = std::string("needle")] {
    benchmark::DoNotOptimize(hay.find(needle));
  });
}

// --- compare ------------------------------------------------------------------------------

auto CompareZan() {
  // Two texts built separately with equal content: no differing character lets a comparison stop
  // early.
  return [a = CZanString(AsciiText(1024).c_str()), b = CZanString(AsciiText(1024).c_str())] {
    benchmark::DoNotOptimize(a.CompareRange(&b, 0, kZanEnd, 0));
  };
}

void BM_CompareOverStd(benchmark::State& state) {
  Pair(state, "std::string::compare", CompareZan(),
       [a = AsciiText(1024), b = AsciiText(1024)] { benchmark::DoNotOptimize(a.compare(b)); });
}

// --- UTF-8 decode and encode --------------------------------------------------------------

// The plain decoder: lead byte, continuation bytes checked, U+FFFD for a bad sequence.
size_t DecodeUtf8(const std::string& in, char32_t* out) {
  // The caller provides room for as many code points as there are input bytes, the most that can
  // come out, since each step uses at least one byte and writes one code point.
  size_t k = 0;
  for (size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out[k++] = c;
      ++i;
      continue;
    }
    // A length of 0 marks a continuation byte standing where a lead byte should be; it fails the
    // check below.
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // A sequence that would run past the end is refused here, before its missing bytes are read.
    bool ok = length != 0 && i + length <= in.size();
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 BC
    // that leaves 3, and 3 << 6 | 0x3C is U+00FC.
    char32_t code = c & (0x7Fu >> length);
    for (size_t j = 1; ok && j < length; ++j) {
      const auto d = static_cast<unsigned char>(in[i + j]);
      ok = (d & 0xC0) == 0x80;
      code = code << 6 | (d & 0x3Fu);
    }
    out[k++] = ok ? code : U'\uFFFD';
    // After a bad sequence only one byte is skipped, so the next one gets its chance as a lead
    // byte: C3 41 gives U+FFFD and then A.
    i += ok ? length : 1;
  }
  return k;
}

// The plain encoder: one to four bytes by the code point's range.
size_t EncodeUtf8(const std::u32string& in, char* out) {
  size_t k = 0;
  for (const char32_t c : in) {
    if (c < 0x80) {
      out[k++] = static_cast<char>(c);
    } else if (c < 0x800) {
      out[k++] = static_cast<char>(0xC0 | c >> 6);
      out[k++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Example: U+4E16 gives 0xE0 | 4, 0x80 | 0x38 and 0x80 | 0x16, that is E4 B8 96.
      out[k++] = static_cast<char>(0xE0 | c >> 12);
      out[k++] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out[k++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out[k++] = static_cast<char>(0xF0 | c >> 18);
      out[k++] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out[k++] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out[k++] = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // The terminating zero is not counted in the result, so the buffer needs one byte more than the
  // text.
  out[k] = 0;
  return k;
}

void BM_Utf8DecodeOverPlainLoop(benchmark::State& state) {
  const std::string text = MixedUtf8();
  CZanString s;
  // One slot for each input byte is enough even for pure ASCII. The buffer is made once, so the
  // plain loop is timed without allocating.
  std::u32string out(text.size(), U'\0');
  Pair(
      state, "a plain UTF-8 decoding loop into a std::u32string",
      [&text, &s] {
        s.SetUtf8(text.c_str());
        benchmark::DoNotOptimize(s.GetBuffer());
      },
      [&text, &out] { benchmark::DoNotOptimize(DecodeUtf8(text, out.data())); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * kRepeats));
}

void BM_Utf8EncodeOverPlainLoop(benchmark::State& state) {
  const std::string text = MixedUtf8();
  const CZanString s(text.c_str());
  // Taken from the decoded string, so both encoders get the same code points.
  const std::u32string wide(s.GetBuffer(), static_cast<size_t>(s.GetLength()));
  // The text is well formed, so encoding it again gives the same number of bytes; the extra one is
  // for the zero.
  std::string out(text.size() + 1, '\0');
  std::string plain(text.size() + 1, '\0');
  Pair(
      state, "a plain UTF-8 encoding loop into a std::string",
      [&s, &out] {
        benchmark::DoNotOptimize(s.GetUtf8(out.data(), static_cast<int32_t>(out.size())));
      },
      [&wide, &plain] { benchmark::DoNotOptimize(EncodeUtf8(wide, plain.data())); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * kRepeats));
}

}  // namespace

BENCHMARK(BM_InsertOverStd);
BENCHMARK(BM_FindOverStd);
BENCHMARK(BM_CompareOverStd);
BENCHMARK(BM_Utf8DecodeOverPlainLoop);
BENCHMARK(BM_Utf8EncodeOverPlainLoop);
