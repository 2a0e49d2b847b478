#pragma once

#include <cstdint>

// The DirectSound vocabulary the engine is written against: result codes, flags and records with
// their Windows values and layouts.

// The same alias as the other Windows-shaped layers, so the headers can meet in one file.
using HRESULT = int32_t;

inline constexpr HRESULT ZanDsCode(uint32_t code) { return static_cast<HRESULT>(code); }

inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DSERR_UNSUPPORTED = ZanDsCode(0x80004001u);
inline constexpr HRESULT DSERR_GENERIC = ZanDsCode(0x80004005u);
inline constexpr HRESULT DSERR_NOAGGREGATION = ZanDsCode(0x80040110u);
inline constexpr HRESULT DSERR_OUTOFMEMORY = ZanDsCode(0x8007000Eu);
inline constexpr HRESULT DSERR_INVALIDPARAM = ZanDsCode(0x80070057u);
inline constexpr HRESULT DSERR_ALLOCATED = ZanDsCode(0x8878000Au);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = ZanDsCode(0x8878001Eu);
inline constexpr HRESULT DSERR_INVALIDCALL = ZanDsCode(0x88780032u);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = ZanDsCode(0x88780046u);
inline constexpr HRESULT DSERR_BADFORMAT = ZanDsCode(0x88780064u);
inline constexpr HRESULT DSERR_NODRIVER = ZanDsCode(0x88780078u);
inline constexpr HRESULT DSERR_BUFFERLOST = ZanDsCode(0x88780096u);
inline constexpr HRESULT DSERR_OTHERAPPHASPRIO = ZanDsCode(0x887800A0u);

inline constexpr uint32_t DSSCL_NORMAL = 1;
inline constexpr uint32_t DSSCL_PRIORITY = 2;
inline constexpr uint32_t DSSCL_EXCLUSIVE = 3;
inline constexpr uint32_t DSSCL_WRITEPRIMARY = 4;

inline constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr uint32_t DSBCAPS_STATIC = 0x2;
inline constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x8;
inline constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
inline constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

inline constexpr uint32_t DSBPLAY_LOOPING = 0x1;
inline constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
inline constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
inline constexpr uint32_t DSBLOCK_FROMWRITECURSOR = 0x1;
inline constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

inline constexpr int32_t DSBVOLUME_MIN = -10000;
inline constexpr int32_t DSBVOLUME_MAX = 0;
inline constexpr int32_t DSBPAN_LEFT = -10000;
inline constexpr int32_t DSBPAN_RIGHT = 10000;
inline constexpr uint32_t DSBFREQUENCY_ORIGINAL = 0;
inline constexpr uint32_t DSBFREQUENCY_MIN = 100;
inline constexpr uint32_t DSBFREQUENCY_MAX = 200000;
inline constexpr uint32_t DSBSIZE_MIN = 4;
inline constexpr uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;
inline constexpr uint16_t WAVE_FORMAT_ADPCM = 2;
inline constexpr uint16_t WAVE_FORMAT_IEEE_FLOAT = 3;
inline constexpr uint16_t WAVE_FORMAT_ALAW = 6;
inline constexpr uint16_t WAVE_FORMAT_MULAW = 7;
inline constexpr uint16_t WAVE_FORMAT_IMA_ADPCM = 0x11;

// The 18-byte format record of WAV files and DirectSound; codec data of cbSize bytes may follow.
#pragma pack(push, 1)
struct WAVEFORMATEX {
  uint16_t wFormatTag;
  uint16_t nChannels;
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;
  uint16_t nBlockAlign;
  uint16_t wBitsPerSample;
  uint16_t cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// A device or algorithm id; named apart from the Windows GUID so it cannot clash with it.
struct ZanSoundGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

struct DSBUFFERDESC {
  uint32_t dwSize;
  uint32_t dwFlags;
  uint32_t dwBufferBytes;
  uint32_t dwReserved;
  WAVEFORMATEX* lpwfxFormat;
  ZanSoundGuid guid3DAlgorithm;
};

struct DSBCAPS {
  uint32_t dwSize;
  uint32_t dwFlags;
  uint32_t dwBufferBytes;
  uint32_t dwUnlockTransferRate;
  uint32_t dwPlayCpuOverhead;
};
static_assert(sizeof(DSBCAPS) == 20);

// Called once per output device; answering false ends the enumeration.
using LPDSENUMCALLBACKA = bool (*)(ZanSoundGuid* guid, const char* description, const char* module,
                                   void* context);
