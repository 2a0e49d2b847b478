#pragma once

#include <cstdint>

class CPieceInst;

// One place on the belt: the piece riding there, and whether it leaves the belt this frame.
// The entry holds one reference on its piece, released through the pointer it was taken on, so
// it never depends on the piece still being listed.
class CPieceBelt {
public:
  int32_t m_nPieceId = 0;
  bool m_bFalling = false;
  CPieceInst* m_pPiece = nullptr;
};
