#pragma once

class CZanTex;

// The frame's own textures (border strips, the fades' overlay) carry a reference of their
// holder besides the manager's, so a texture manager that frees everything cannot leave them
// dangling. Gives the texture back to its manager while it is still listed there, drops the
// holder's reference and forgets the pointer.
void ZanReleaseHeldTex(CZanTex*& tex);
