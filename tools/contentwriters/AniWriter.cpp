/*
 * Serialises an animation item as little-endian bytes: a 32-byte header, the name without a
 * terminator, then one record for each command.
 */
#include "contentwriters/AniWriter.h"

namespace ZanAni {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<uint8_t> MakeAni(const Item& item) {
  // Bytes 0 to 7 and 20 to 31 are filler; the three 32-bit fields lie between them at 8, 12 and
  // 16.
  std::vector<uint8_t> out(8, 0xA5);
  Put32(out, item.header);
  Put32(out, static_cast<uint32_t>(item.count.value_or(static_cast<int32_t>(item.cmds.size()))));
  Put32(out, item.nameLength.value_or(static_cast<uint32_t>(item.name.size())));
  out.resize(32, 0x5A);
  out.insert(out.end(), item.name.begin(), item.name.end());
  for (const Cmd& c : item.cmds) {
    // This order is the record layout, ten 16-bit values or 20 bytes; a negative value such as -1
    // becomes FF FF.
    for (uint16_t v : {c.flags, static_cast<uint16_t>(c.frameOp), c.flow,
                       static_cast<uint16_t>(c.position), static_cast<uint16_t>(c.param),
                       static_cast<uint16_t>(c.wait), static_cast<uint16_t>(c.ret),
                       static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y), c.extra}) {
      Put16(out, v);
    }
    if ((c.flags & 0x2) != 0) {
      out.insert(out.end(), c.sounds.begin(), c.sounds.end());
      out.push_back(0);
    }
  }
  return out;
}

}  // namespace ZanAni
