#include <array>
#include <cstring>

#include "platform/gfx/GfxDeviceFixture.h"

namespace {

constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kGreen = 0xff00ff00;

// A managed texture over SDL's software renderer keeps its pixels in the renderer's own texture:
// what a lock writes is drawn without an upload, read locks see it, and a device reset keeps it.
class Direct3DTexture9SdlTest : public GfxDeviceTest {
protected:
  void SetUp() override { Start(EWinBackend::Sdl, 8, 8); }

  void Fill(IDirect3DTexture9* texture, const RECT& rect, uint32_t argb) {
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, &rect, 0), D3D_OK);
    for (LONG y = 0; y < rect.bottom - rect.top; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
      std::fill(row, row + (rect.right - rect.left), argb);
    }
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  }

  uint32_t ReadLocked(IDirect3DTexture9* texture, int x, int y) {
    D3DLOCKED_RECT locked{};
    const RECT pixel{x, y, x + 1, y + 1};
    EXPECT_EQ(texture->LockRect(0, &locked, &pixel, D3DLOCK_READONLY), D3D_OK);
    uint32_t value = 0;
    std::memcpy(&value, locked.pBits, 4);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    return value;
  }

  // The texture drawn over the back buffer's top-left 4x4 pixels, then the back buffer's row 1.
  std::array<uint32_t, 4> DrawAndRead(IDirect3DTexture9* texture) {
    const ZanGfxVertex a{0, 0, 255, 255, 255, 255, 0, 0};
    const ZanGfxVertex b{4, 0, 255, 255, 255, 255, 1, 0};
    const ZanGfxVertex c{4, 4, 255, 255, 255, 255, 1, 1};
    const ZanGfxVertex d{0, 4, 255, 255, 255, 255, 0, 1};
    const ZanGfxVertex quad[6] = {a, b, c, a, c, d};
    EXPECT_EQ(Device()->BeginScene(), D3D_OK);
    EXPECT_EQ(Device()->DrawTriangleList(texture, quad, 6), D3D_OK);
    EXPECT_EQ(Device()->EndScene(), D3D_OK);
    std::array<uint32_t, 4> row{};
    EXPECT_EQ(Device()->ReadPixels(nullptr, RECT{0, 1, 4, 2}, row.data(), 16), D3D_OK);
    return row;
  }
};

TEST_F(Direct3DTexture9SdlTest, LocksWriteTheRenderersOwnPixelsWhichOutlastAReset) {
  std::unique_ptr<IDirect3DTexture9> texture;
  ASSERT_EQ(Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
            D3D_OK);
  Fill(texture.get(), RECT{0, 0, 4, 4}, kRed);
  EXPECT_EQ(DrawAndRead(texture.get()), (std::array{kRed, kRed, kRed, kRed}));

  // A later lock of part of it, once it has been drawn, is drawn too.
  Fill(texture.get(), RECT{2, 0, 4, 4}, kGreen);
  const std::array<uint32_t, 4> halves{kRed, kRed, kGreen, kGreen};
  EXPECT_EQ(DrawAndRead(texture.get()), halves);
  EXPECT_EQ(ReadLocked(texture.get(), 1, 3), kRed);
  EXPECT_EQ(ReadLocked(texture.get(), 3, 3), kGreen);

  Device()->SimulateDeviceLoss(0);
  EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  D3DPRESENT_PARAMETERS params = Device()->GetPresentParameters();
  ASSERT_EQ(Device()->Reset(&params), D3D_OK);
  EXPECT_EQ(ReadLocked(texture.get(), 3, 3), kGreen);
  EXPECT_EQ(DrawAndRead(texture.get()), halves);
}

}  // namespace
