// CZanString beside std::u32string and std::string doing the same work: insertions in the middle,
// substring search, comparison of equal texts, and UTF-8 decoding and encoding.
#include <benchmark/benchmark.h>

#include <cwchar>
#include <locale>
#include <string>

#include "foundation/string/ZanString.h"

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

// --- insert -------------------------------------------------------------------------------

void InsertZan(benchmark::State& state) {
  const CZanString base(AsciiText(1000).c_str());
  const CZanString piece("INSERTED");
  for (auto _ : state) {
    CZanString s(base);
    for (int i = 0; i < kInserts; ++i) {
      s.Insert(&piece, s.GetLength() / 2, 0, kZanEnd);
    }
    benchmark::DoNotOptimize(s.GetBuffer());
  }
}

void InsertU32(benchmark::State& state) {
  const std::u32string base = Widen(AsciiText(1000));
  const std::u32string piece = U"INSERTED";
  for (auto _ : state) {
    std::u32string s(base);
    for (int i = 0; i < kInserts; ++i) {
      s.insert(s.size() / 2, piece);
    }
    benchmark::DoNotOptimize(s.data());
  }
}

void InsertStd(benchmark::State& state) {
  const std::string base = AsciiText(1000);
  const std::string piece = "INSERTED";
  for (auto _ : state) {
    std::string s(base);
    for (int i = 0; i < kInserts; ++i) {
      s.insert(s.size() / 2, piece);
    }
    benchmark::DoNotOptimize(s.data());
  }
}

// --- find ---------------------------------------------------------------------------------

std::string Haystack() { return AsciiText(4096) + "needle"; }

void FindZan(benchmark::State& state) {
  const CZanString hay(Haystack().c_str());
  const CZanString needle("needle");
  for (auto _ : state) {
    benchmark::DoNotOptimize(hay.Find(&needle, 0, kZanEnd));
  }
}

void FindU32(benchmark::State& state) {
  const std::u32string hay = Widen(Haystack());
  const std::u32string needle = U"needle";
  for (auto _ : state) {
    benchmark::DoNotOptimize(hay.find(needle));
  }
}

void FindStd(benchmark::State& state) {
  const std::string hay = Haystack();
  const std::string needle = "needle";
  for (auto _ : state) {
    benchmark::DoNotOptimize(hay.find(needle));
  }
}

// --- compare ------------------------------------------------------------------------------

void CompareZan(benchmark::State& state) {
  const CZanString a(AsciiText(1024).c_str());
  const CZanString b(a);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.CompareRange(&b, 0, kZanEnd, 0));
  }
}

void CompareU32(benchmark::State& state) {
  const std::u32string a = Widen(AsciiText(1024));
  const std::u32string b(a);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.compare(b));
  }
}

void CompareStd(benchmark::State& state) {
  const std::string a = AsciiText(1024);
  const std::string b(a);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.compare(b));
  }
}

// --- UTF-8 decode and encode --------------------------------------------------------------

// The standard library's own UTF-8 <-> UTF-32 facet.
using Utf8Facet = std::codecvt<char32_t, char8_t, std::mbstate_t>;

const Utf8Facet& Facet() {
  static const std::locale locale = std::locale::classic();
  return std::use_facet<Utf8Facet>(locale);
}

void DecodeZan(benchmark::State& state) {
  const std::string text = MixedUtf8();
  CZanString s;
  for (auto _ : state) {
    s.SetUtf8(text.c_str());
    benchmark::DoNotOptimize(s.GetBuffer());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void DecodeU32(benchmark::State& state) {
  const std::string text = MixedUtf8();
  const auto* from = reinterpret_cast<const char8_t*>(text.data());
  std::u32string out(text.size(), U'\0');
  for (auto _ : state) {
    std::mbstate_t mb{};
    const char8_t* fromNext = nullptr;
    char32_t* toNext = nullptr;
    Facet().in(mb, from, from + text.size(), fromNext, out.data(), out.data() + out.size(),
               toNext);
    benchmark::DoNotOptimize(toNext);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// std::string holds UTF-8 already: its "decode" is the copy that every other form also makes.
void DecodeStd(benchmark::State& state) {
  const std::string text = MixedUtf8();
  std::string s;
  for (auto _ : state) {
    s.assign(text);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void EncodeZan(benchmark::State& state) {
  const std::string text = MixedUtf8();
  const CZanString s(text.c_str());
  std::string out(text.size() + 1, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.GetUtf8(out.data(), static_cast<int32_t>(out.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void EncodeU32(benchmark::State& state) {
  const std::string text = MixedUtf8();
  const CZanString decoded(text.c_str());
  const std::u32string wide(decoded.GetBuffer(), static_cast<size_t>(decoded.GetLength()));
  std::u8string out(text.size() + 1, u8'\0');
  for (auto _ : state) {
    std::mbstate_t mb{};
    const char32_t* fromNext = nullptr;
    char8_t* toNext = nullptr;
    Facet().out(mb, wide.data(), wide.data() + wide.size(), fromNext, out.data(),
                out.data() + out.size(), toNext);
    benchmark::DoNotOptimize(toNext);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void EncodeStd(benchmark::State& state) {
  const std::string text = MixedUtf8();
  std::string out(text.size() + 1, '\0');
  for (auto _ : state) {
    text.copy(out.data(), text.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(InsertZan);
BENCHMARK(InsertU32);
BENCHMARK(InsertStd);
BENCHMARK(FindZan);
BENCHMARK(FindU32);
BENCHMARK(FindStd);
BENCHMARK(CompareZan);
BENCHMARK(CompareU32);
BENCHMARK(CompareStd);
BENCHMARK(DecodeZan);
BENCHMARK(DecodeU32);
BENCHMARK(DecodeStd);
BENCHMARK(EncodeZan);
BENCHMARK(EncodeU32);
BENCHMARK(EncodeStd);
