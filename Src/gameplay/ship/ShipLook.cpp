/*
 * Sets, copies, compares and stores the colouring of a ship. Set and Read both settle whether the
 * new values are acceptable before changing the look, so a failure leaves the old one whole. Write
 * and Read share one field order and must be changed together.
 */
#include "gameplay/ship/ShipLook.h"

#include <algorithm>
#include <cstring>

#include "gameplay/common/SaveCursor.h"

bool CShipLook::Set(int32_t tech, const char* name, uint32_t colour, int32_t decal,
                    int32_t lumAdj, int32_t gamma, int32_t blend) {
  if (tech < 0 || decal < 0) {
    return false;
  }
  const char* kept = name != nullptr && name[0] != '\0' ? name : "NoName";
  std::memset(m_szName, 0, sizeof(m_szName));
  // Copies at most 31 characters; the cleared last byte ends a longer name.
  std::strncpy(m_szName, kept, kMaxName);
  m_dwColour = colour;
  m_nTech = tech;
  m_nDecal = decal;
  m_nLumAdj = lumAdj;
  m_nGamma = gamma;
  m_nBlend = blend;
  m_nUseStamp = 0;
  m_bValid = true;
  return true;
}

void CShipLook::CopyFrom(const CShipLook& look) {
  m_bValid = look.m_bValid;
  std::memcpy(m_szName, look.m_szName, sizeof(m_szName));
  m_dwColour = look.m_dwColour;
  m_nTech = look.m_nTech;
  m_nDecal = look.m_nDecal;
  m_nLumAdj = look.m_nLumAdj;
  m_nGamma = look.m_nGamma;
  m_nBlend = look.m_nBlend;
  m_nUseStamp = look.m_nUseStamp;
}

// An invalid look equals nothing, not even itself. The colour's top byte is masked off, so
// 0xFF102030 matches 0x00102030.
bool CShipLook::Equals(const CShipLook& look) const {
  return m_bValid && look.m_bValid && m_nTech == look.m_nTech && m_nDecal == look.m_nDecal &&
         m_nLumAdj == look.m_nLumAdj && m_nGamma == look.m_nGamma &&
         m_nBlend == look.m_nBlend && (m_dwColour & 0xFFFFFF) == (look.m_dwColour & 0xFFFFFF);
}

// Clamps each part to a byte before packing: (300, -5, 16) gives 0xFF0010.
uint32_t CShipLook::PackColour(int32_t red, int32_t green, int32_t blue) {
  const auto byte = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (byte(red) << 16) | (byte(green) << 8) | byte(blue);
}

uint8_t* CShipLook::Write(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  // Adds up to the fixed 64 bytes: 4 for the flag, 32 for the name and 28 for seven integers.
  out.Int(m_bValid ? 1 : 0);
  out.Bytes(m_szName, sizeof(m_szName));
  for (const int32_t value : {static_cast<int32_t>(m_dwColour), m_nTech, m_nDecal, m_nLumAdj,
                              m_nGamma, m_nBlend, m_nUseStamp}) {
    out.Int(value);
  }
  return out.End();
}

const uint8_t* CShipLook::Read(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  // Reads into a spare look, so a record that ends early never leaves this one half changed.
  CShipLook read;
  read.m_bValid = in.Int() != 0;
  in.Bytes(read.m_szName, sizeof(read.m_szName));
  read.m_szName[kMaxName] = '\0';
  read.m_dwColour = static_cast<uint32_t>(in.Int());
  read.m_nTech = in.Int();
  read.m_nDecal = in.Int();
  read.m_nLumAdj = in.Int();
  read.m_nGamma = in.Int();
  read.m_nBlend = in.Int();
  read.m_nUseStamp = in.Int();
  if (in.End() == nullptr) {
    return nullptr;
  }
  CopyFrom(read);
  return in.End();
}
