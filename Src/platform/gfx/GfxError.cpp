/*
 * Maps a device result code to fixed English text with a single switch. The returned pointers are
 * string literals, so they stay valid for the whole run and no caller frees them. A code outside
 * the list gives null, so test the result before printing it or building a string from it.
 */
#include "platform/gfx/GfxError.h"

const char* DXGetErrorDescription(HRESULT hr) {
  switch (hr) {
    case D3D_OK:
      return "No error occurred.";
    case D3DERR_WRONGTEXTUREFORMAT:
      return "The pixel format of the texture surface is not valid.";
    case D3DERR_DRIVERINTERNALERROR:
      return "Internal driver error.";
    case D3DERR_NOTFOUND:
      return "The requested item was not found.";
    case D3DERR_DEVICELOST:
      return "The device has been lost but cannot be reset at this time.";
    case D3DERR_DEVICENOTRESET:
      return "The device has been lost but can be reset at this time.";
    case D3DERR_NOTAVAILABLE:
      return "This device does not support the queried technique.";
    case D3DERR_INVALIDCALL:
      return "Invalid call";
    case D3DERR_OUTOFVIDEOMEMORY:
      return "Direct3D does not have enough display memory to perform the operation.";
    case E_OUTOFMEMORY:
      return "Ran out of memory";
    case E_FAIL:
      return "An undetermined error occurred";
    default:
      return nullptr;
  }
}
