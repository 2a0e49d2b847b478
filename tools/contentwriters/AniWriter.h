#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Builds ANI animation items, for the content pack and the tests.
namespace ZanAni {

struct Cmd {
  uint16_t flags = 0;
  int16_t frameOp = 0;
  uint16_t flow = 0;
  int16_t position = 0;
  int16_t param = 0;
  int16_t wait = 0;
  int16_t ret = 0;
  int16_t x = 0;
  int16_t y = 0;
  uint16_t extra = 0;
  // Written with its NUL after the record when flags has bit 0x2.
  std::string sounds = {};
};

struct Item {
  uint32_t header = 0;
  std::string name = "TEST";
  std::vector<Cmd> cmds;
  // Values written instead of the true command count and name length.
  std::optional<int32_t> count;
  std::optional<uint32_t> nameLength;
};

std::vector<uint8_t> MakeAni(const Item& item);

}  // namespace ZanAni
