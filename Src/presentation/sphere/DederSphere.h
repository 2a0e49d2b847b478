#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/D3DXMesh.h"
#include "presentation/deder/DederBase.h"

class CZanDisplayMgrD3DWin;

// A lit, textured planet turning in its render sprite: a sphere mesh drawn in two passes into
// the sprite's surface every render pass, with a picture under it and one over it.
class CDederSphere : public CDederBase {
public:
  // The saved settings, the two decoration records and the zero tail.
  static constexpr size_t kSettingsSize = 144;
  static constexpr size_t kDecorationSize = 345;
  static constexpr size_t kTailSize = 256;
  static constexpr size_t kBlockSize = kSettingsSize + 2 * kDecorationSize + kTailSize;
  static constexpr int32_t kMinDetailLevel = 500;

  struct Settings {
    int32_t nImageSizeX = 100;
    int32_t nImageSizeY = 100;
    float fRadius = 100.0f;
    int32_t nSlices = 100;
    int32_t nStacks = 100;
    uint32_t dwBackground = 0x00000000;
    uint32_t dwAmbient = 0x00323232;
    uint32_t dwDirLight = 0x00D0D0D0;
    float fForwardTilt = 0.0f;
    float fRightTilt = 0.0f;
    D3DXVECTOR3 LightDir{-1.0f, -0.3f, -1.0f};
    D3DXVECTOR3 CameraPos{0.0f, 3.0f, 7.0f};
    D3DXVECTOR3 CameraLook{0.0f, 0.0f, 0.0f};
    D3DCOLORVALUE MaterialDiffuse{1, 1, 1, 1};
    D3DCOLORVALUE MaterialAmbient{1, 1, 1, 1};
    D3DCOLORVALUE MaterialSpecular{0, 0, 0, 0};
    D3DCOLORVALUE MaterialEmissive{0, 0, 0, 0};
    float fMaterialPower = 0.0f;
  };

  // A picture under (layer offset -1) or over (+1) the planet, placed once at set-up.
  struct Decoration {
    bool bEnabled = false;
    std::string sImageSet;
    float fOffsetX = 0.0f;
    float fOffsetY = 0.0f;
    float fScale = 1.0f;
    float fRotation = 0.0f;
    uint8_t nTransparency = 0;
    int32_t nLayerOffset = 0;
    // The sprite's serial: the root deletes its sprites before the eye deder goes at exit.
    uint32_t nSprite = 0;
  };

  explicit CDederSphere(CDederMgr* mgr);
  ~CDederSphere() override;

  bool Load(const char* typeName, const ZanInfoRecord& record) override;
  void Reset() override;
  void Init() override;
  bool UsesRenderSprite() const override { return true; }
  void Update() override;
  void Render() override;
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const override;
  const uint8_t* Restore(const uint8_t* ptr, const uint8_t* end) override;
  virtual void ApplyToRenderSprite(CRenderSprite* sprite);
  virtual bool SetupSphere();
  virtual void TeardownSphere();
  virtual uint8_t* SaveSphere(uint8_t* ptr, uint8_t* end) const;
  virtual const uint8_t* RestoreSphere(const uint8_t* ptr, const uint8_t* end);

  void Detach() override;
  bool InitSphereDirect3D();
  void TermSphereDirect3D();
  // Whether a picture was made.
  bool RenderSphereDirect3D();
  // The world transform: scale, a quarter turn about x, the turn, then both tilts.
  D3DXMATRIX WorldMatrix() const;

  bool IsSetUp() const { return m_bSetUp; }
  bool IsReady() const { return m_bReady; }
  ID3DXMesh* GetMesh() const { return m_pMesh.get(); }

  Settings m_Settings;
  Decoration m_Under;
  Decoration m_Over;

private:
  void ReadSettings(const ZanInfoRecord& record);
  void MakeDecoration(Decoration& decoration) const;
  void DeleteDecoration(Decoration& decoration) const;
  // Both pictures shown only beside a rendered planet.
  void ShowDecorations(bool show) const;
  void ResetDecorations();
  // The surface within the device's texture limits (none is made past them).
  bool SurfaceFits() const;
  bool CheckDevice(IDirect3DDevice9* device, CZanDisplayMgrD3DWin* mgr);
  bool BuildMesh(IDirect3DDevice9* device, CZanDisplayMgrD3DWin* mgr);
  void MapTexture();
  void MakeLightAndMaterial();

  std::unique_ptr<ID3DXMesh> m_pMesh;
  D3DLIGHT9 m_Light{};
  D3DMATERIAL9 m_Material{};
  D3DVIEWPORT9 m_Viewport{};
  uint64_t m_qwDetailSeen = 0;
  bool m_bSetUp = false;
  bool m_bReady = false;
};
