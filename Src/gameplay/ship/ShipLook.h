#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/object/ZanObject.h"

// One colouring of a ship type: the tint colour (red, green, blue bytes), the tech and decal
// frames laid over the hull, and how the tint is applied.
class CShipLook : public CZanObject {
public:
  static constexpr size_t kMaxName = 31;
  static constexpr size_t kSavedSize = 64;

  // False, the look unchanged, for a negative tech or decal. A null or empty name becomes
  // "NoName"; names are cut to 31 characters.
  bool Set(int32_t tech, const char* name, uint32_t colour, int32_t decal, int32_t lumAdj,
           int32_t gamma, int32_t blend);
  void CopyFrom(const CShipLook& look);
  // Both valid with equal tech, decal, tints and colour bytes; names are not compared.
  bool Equals(const CShipLook& look) const;
  void Clear() { CopyFrom(CShipLook{}); }

  uint8_t Red() const { return static_cast<uint8_t>(m_dwColour >> 16); }
  uint8_t Green() const { return static_cast<uint8_t>(m_dwColour >> 8); }
  uint8_t Blue() const { return static_cast<uint8_t>(m_dwColour); }
  static uint32_t PackColour(int32_t red, int32_t green, int32_t blue);

  // The 64-byte saved form; null when it does not fit. Read terminates the name.
  uint8_t* Write(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Read(const uint8_t* ptr, const uint8_t* end);

  bool m_bValid = false;
  char m_szName[kMaxName + 1] = {};
  uint32_t m_dwColour = 0;
  int32_t m_nTech = 0;
  int32_t m_nDecal = 0;
  int32_t m_nLumAdj = 0;
  int32_t m_nGamma = 0;
  int32_t m_nBlend = 0;
  int32_t m_nUseStamp = 0;
};
