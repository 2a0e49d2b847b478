// Writes the long-line seeds of the info readers' fuzz targets: values around the reader's line
// limit (10,239 characters) and of the lengths between 2,048 and 16,383 that the text store
// once copied into blocks too small for them, in the text form, the XML form and a Layout file:
//   build/test/info_fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <string>
#include <vector>

#include "support/LayoutFiles.h"
#include "support/SeedFile.h"

namespace {

std::string Value(size_t length) {
  std::string value(length, 'a');
  for (size_t i = 0; i < length; ++i) {
    value[i] = static_cast<char>('a' + i % 26);
  }
  return value;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A short value, then each long one in a record of its own.
std::string LongText(const std::vector<size_t>& lengths) {
  std::string text = "[string]\nID=short\nval=x\n";
  for (size_t length : lengths) {
    text += "[string]\nID=v" + std::to_string(length) + "\nval=" + Value(length) + "\n";
  }
  return text;
}

std::string LongXml(const std::vector<size_t>& lengths) {
  std::string text = "<?xml version=\"1.0\"?>\n<zaninfo>\n<string ID=\"short\">x</string>\n";
  for (size_t length : lengths) {
    text += "<string ID=\"v" + std::to_string(length) + "\" val=\"" + Value(length) + "\">" +
            Value(length / 2) + "</string>\n";
  }
  return text + "</zaninfo>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  const std::vector<size_t> storeSizes = {2047, 2048, 4000, 8192, 16000};
  const std::vector<size_t> lineLimit = {10230, 10235, 10240, 12000};
  const std::string layout = LayoutText(
      {{"Shipping", {{"NormOnX", "10"}, {"TravelOnSound", Value(4000)}, {"Note", Value(11000)}}}});
  const bool ok =
      WriteSeedFile(root + "/znftext_fuzz", "store.znf", Bytes(LongText(storeSizes))) &&
      WriteSeedFile(root + "/znftext_fuzz", "linelimit.znf", Bytes(LongText(lineLimit))) &&
      WriteSeedFile(root + "/znfxml_fuzz", "store.xml", Bytes(LongXml({4000, 9000}))) &&
      WriteSeedFile(root + "/znfxml_fuzz", "linelimit.xml", Bytes(LongXml({16000}))) &&
      WriteSeedFile(root + "/layout_fuzz", "long.bin", Bytes(std::string(1, '\0') + layout));
  return ok ? 0 : 1;
}
