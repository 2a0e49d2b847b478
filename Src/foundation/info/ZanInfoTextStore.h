#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// The texts of one type's parameters, each copied once with a NUL after it into blocks that
// never move, so parameters point into them and a file of thousands of records costs a few
// allocations rather than several per record.
class ZanInfoTextStore {
public:
  // A NUL-terminated copy of the text, valid as long as the store.
  char* Store(std::string_view text);

private:
  // Room for need bytes: in the block being filled, in a new one of twice its size (up to the
  // largest), or, for a text too long for that, in a block of its own.
  char* Reserve(size_t need);
  char* OwnBlock(size_t need);

  static constexpr size_t kFirstBlock = 1024;
  static constexpr size_t kLargestBlock = 65536;

  std::vector<std::unique_ptr<char[]>> m_Blocks;
  size_t m_nBlockSize = 0;
  size_t m_nUsed = 0;
};
