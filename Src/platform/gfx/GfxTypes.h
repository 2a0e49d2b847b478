#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

// Direct3D 9-shaped names and values of the device layer: result codes, formats, pools, flags and
// the plain records that the engine fills and reads.
using HRESULT = int32_t;

inline constexpr HRESULT ZanHr(uint32_t code) { return static_cast<HRESULT>(code); }
inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr HRESULT D3D_OK = 0;
inline constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = ZanHr(0x88760818);
inline constexpr HRESULT D3DERR_DRIVERINTERNALERROR = ZanHr(0x88760827);
inline constexpr HRESULT D3DERR_NOTFOUND = ZanHr(0x88760866);
inline constexpr HRESULT D3DERR_DEVICELOST = ZanHr(0x88760868);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = ZanHr(0x88760869);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = ZanHr(0x8876086A);
inline constexpr HRESULT D3DERR_INVALIDCALL = ZanHr(0x8876086C);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = ZanHr(0x8876017C);
inline constexpr HRESULT E_OUTOFMEMORY = ZanHr(0x8007000E);
inline constexpr HRESULT E_FAIL = ZanHr(0x80004005);

enum D3DFORMAT : uint32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_R8G8B8 = 20,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_D24S8 = 75,
};

enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1 };
enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1 };
enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1 };

inline constexpr uint32_t D3D_SDK_VERSION = 32;
inline constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
inline constexpr DWORD D3DLOCK_READONLY = 0x10;
inline constexpr DWORD D3DCLEAR_TARGET = 0x1;
inline constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
inline constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
inline constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000;

// Render states the engine saves, sets and restores. The device acts on the scissor test and, in
// its fixed-function draws, on depth, culling, wrapping, lighting and the ambient colour; the
// rest are kept for the engine's own reads.
enum D3DRENDERSTATETYPE : uint32_t {
  D3DRS_ZENABLE = 7,
  D3DRS_FILLMODE = 8,
  D3DRS_ZWRITEENABLE = 14,
  D3DRS_ALPHATESTENABLE = 15,
  D3DRS_CULLMODE = 22,
  D3DRS_WRAP0 = 128,
  D3DRS_LIGHTING = 137,
  D3DRS_AMBIENT = 139,
  D3DRS_SCISSORTESTENABLE = 174,
};
enum D3DSAMPLERSTATETYPE : uint32_t {
  D3DSAMP_MAGFILTER = 5,
  D3DSAMP_MINFILTER = 6,
  D3DSAMP_MIPFILTER = 7,
  D3DSAMP_MAXANISOTROPY = 10,
};
enum D3DTEXTURESTAGESTATETYPE : uint32_t {
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
};
enum D3DTRANSFORMSTATETYPE : uint32_t {
  D3DTS_VIEW = 2,
  D3DTS_PROJECTION = 3,
  D3DTS_WORLD = 256,
};
inline constexpr DWORD D3DCULL_NONE = 1;
inline constexpr DWORD D3DCULL_CW = 2;
inline constexpr DWORD D3DCULL_CCW = 3;
inline constexpr DWORD D3DFILL_SOLID = 3;
inline constexpr DWORD D3DWRAPCOORD_0 = 1;
inline constexpr DWORD D3DTEXF_NONE = 0;
inline constexpr DWORD D3DTEXF_POINT = 1;
inline constexpr DWORD D3DTEXF_LINEAR = 2;
inline constexpr DWORD D3DTOP_DISABLE = 1;
inline constexpr DWORD D3DTOP_SELECTARG1 = 2;
inline constexpr DWORD D3DTOP_SELECTARG2 = 3;
inline constexpr DWORD D3DTA_DIFFUSE = 0;
inline constexpr DWORD D3DTA_CURRENT = 1;
inline constexpr DWORD D3DTA_TEXTURE = 2;

// Vertex formats: position, normal and one texture coordinate pair, in that order in a vertex.
inline constexpr DWORD D3DFVF_XYZ = 0x002;
inline constexpr DWORD D3DFVF_NORMAL = 0x010;
inline constexpr DWORD D3DFVF_TEX1 = 0x100;

struct D3DDISPLAYMODE {
  UINT Width;
  UINT Height;
  UINT RefreshRate;
  D3DFORMAT Format;
};

struct D3DCAPS9 {
  D3DDEVTYPE DeviceType;
  UINT AdapterOrdinal;
  DWORD DevCaps;
  DWORD MaxTextureWidth;
  DWORD MaxTextureHeight;
  DWORD MaxVertexIndex;
};

struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth;
  UINT BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  UINT MultiSampleType;
  DWORD MultiSampleQuality;
  D3DSWAPEFFECT SwapEffect;
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  UINT FullScreen_RefreshRateInHz;
  UINT PresentationInterval;
};

struct D3DLOCKED_RECT {
  int32_t Pitch;
  void* pBits;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  DWORD Usage;
  D3DPOOL Pool;
  UINT Width;
  UINT Height;
};

// Right and bottom exclusive, as Direct3D's rectangles are.
struct D3DRECT {
  LONG x1;
  LONG y1;
  LONG x2;
  LONG y2;
};

struct D3DVIEWPORT9 {
  DWORD X;
  DWORD Y;
  DWORD Width;
  DWORD Height;
  float MinZ;
  float MaxZ;
};

struct D3DCOLORVALUE {
  float r, g, b, a;
};

struct D3DMATERIAL9 {
  D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
  float Power;
};

struct D3DXVECTOR3 {
  float x, y, z;
};

enum D3DLIGHTTYPE : uint32_t { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };

struct D3DLIGHT9 {
  D3DLIGHTTYPE Type;
  D3DCOLORVALUE Diffuse, Specular, Ambient;
  D3DXVECTOR3 Position, Direction;
  float Range, Falloff, Attenuation0, Attenuation1, Attenuation2, Theta, Phi;
};

// Row-vector convention: a point p maps to p * M, translation in the fourth row.
struct D3DXMATRIX {
  float m[4][4];
};

// One vertex of a textured triangle: position in target pixels, colour that modulates the
// texture (ARGB bytes split into red, green, blue, alpha) and texture coordinates in 0..1.
struct ZanGfxVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};
