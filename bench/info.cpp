// Info database: parsing a file of 5,000 records in its text and its XML form, and 100,000
// typed lookups (keyed strings, integers, booleans) on the result.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

#include "foundation/info/ZanInfo.h"

#include "Paired.h"

namespace {

constexpr int kRecords = 5000;
constexpr int kLookups = 100000;

// Writes each record as a [string] section of key=value lines. Record 7 gets ID=ZNS_7, val=Text
// number 7, size=7 and bold=true. XmlFile must give the same ids and values, since Lookups asks
// both forms for the same records.
std::string TextFile() {
  std::string text = "# generated\n";
  for (int i = 0; i < kRecords; ++i) {
    const std::string n = std::to_string(i);
    text += "[string]\nID=ZNS_" + n + "\nval=Text number " + n + "\nsize=" + n +
            "\nbold=true\n";
  }
  return text;
}

std::string XmlFile() {
  std::string text = "<?xml version=\"1.0\"?>\n<zaninfo>\n";
  for (int i = 0; i < kRecords; ++i) {
    const std::string n = std::to_string(i);
    text += "<string ID=\"ZNS_" + n + "\" size=\"" + n + "\" bold=\"true\">Text number " + n +
            "</string>\n";
  }
  return text + "</zaninfo>\n";
}

// The caller builds the text once, but each pass makes a new CZanInfo, so records from one pass
// don't carry over to the next. Creating the object, setting its defaults and destroying it are
// therefore part of the measured time.
void Parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    CZanInfo info;
    info.InitDefaults();
    benchmark::DoNotOptimize(
        info.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.data()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["records"] = kRecords;
}

void BM_ParseText(benchmark::State& state) { Parse(state, TextFile()); }
void BM_ParseXml(benchmark::State& state) { Parse(state, XmlFile()); }

// The whole XML load against TinyXML building its document of the same text and nothing else.
void BM_ParseXmlOverTinyXmlAlone(benchmark::State& state) {
  const std::string text = XmlFile();
  bench::RunPaired(
      state, "TinyXML building its document alone",
      [&text] {
        CZanInfo info;
        info.InitDefaults();
        benchmark::DoNotOptimize(
            info.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.data()));
      },
      [&text] {
        TiXmlDocument doc;
        doc.Parse(text.c_str());
        benchmark::DoNotOptimize(doc.RootElement());
      });
}

void Lookups(benchmark::State& state, const std::string& text) {
  CZanInfo info;
  info.InitDefaults();
  info.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.data());
  std::string ids[97];
  for (int i = 0; i < 97; ++i) {
    // Steps of 51 spread the ids over the file: the last is 96 * 51 = 4896, below kRecords, so
    // each id names a record that was written. The prefix is lower case where the files have ZNS_,
    // so a match needs a lookup that ignores case.
    ids[i] = "zns_" + std::to_string(i * 51);
  }
  for (auto _ : state) {
    int64_t sum = 0;
    // 97 and 3 share no factor, so each id meets each of the three lookups, and the pattern
    // repeats after 291 steps. ids[0], for example, is read as a string at 0, an integer at 97 and
    // a boolean at 194.
    for (int i = 0; i < kLookups; ++i) {
      const char* id = ids[i % 97].c_str();
      switch (i % 3) {
        case 0: sum += info.GetRecordString("ID", "string", id, "val", "")[0]; break;
        case 1: sum += info.GetRecordInt("string", id, "ID", "size", 0); break;
        default: sum += info.GetRecordBool("string", id, "ID", "bold", false); break;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_LookupsAfterText(benchmark::State& state) { Lookups(state, TextFile()); }
void BM_LookupsAfterXml(benchmark::State& state) { Lookups(state, XmlFile()); }

}  // namespace

BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseXmlOverTinyXmlAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupsAfterText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupsAfterXml)->Unit(benchmark::kMillisecond);
