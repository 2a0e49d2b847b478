#pragma once

#include <cstddef>
#include <cstdint>

// A point moving toward a target at a fixed speed, advanced by clock readings. The owner sets the
// fields directly; the three owner values and the arrived flag are the owner's to use.
struct ZanPointMover {
  static constexpr size_t kSaveSize = 40;

  // Moves the point for the time since the last update; true when it has arrived (it is within
  // the arrival distance, or this step reached the target). A reading older than the last one
  // gives a negative step. With no arrival distance set, the distance is 0.
  bool Update(uint32_t now);

  // Writes the 40-byte save record; the end of the record, or null when record is null or
  // capacity is below kSaveSize.
  uint8_t* Save(uint8_t* record, size_t capacity) const;
  // Reads a save record and clears the arrived flag; the end of the record, or null (the mover
  // unchanged) when record is null or size is below kSaveSize.
  const uint8_t* Load(const uint8_t* record, size_t size);

  float m_fX = 0.0f;
  float m_fY = 0.0f;
  float m_fTargetX = 0.0f;
  float m_fTargetY = 0.0f;
  // Distance units per millisecond.
  float m_fSpeed = 0.0f;
  uint32_t m_nLastUpdate = 0;
  int32_t m_nOwnerValue1 = 0;
  int32_t m_nOwnerValue2 = 0;
  bool m_bArrived = false;
  int32_t m_nOwnerValue3 = 0;
  // Owned elsewhere; may be null.
  const float* m_pArrivalDistance = nullptr;
};
