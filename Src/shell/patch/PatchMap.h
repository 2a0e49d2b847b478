#pragma once

#include <array>
#include <cstdint>
#include <optional>

// One destination's marker on the map: where it stands, where it slides to, how large it is
// drawn, whether it can be started, and the brand serial of its sprite (0 for none).
struct CPatch {
  int32_t nDestination = 0;
  bool bLocked = true;
  float fX = 0.0f;
  float fY = 0.0f;
  float fScale = 1.0f;
  float fTargetX = 0.0f;
  float fTargetY = 0.0f;
  uint32_t nSprite = 0;
};

// The destination map's carousel: the seven markers in a row, the selected one in the middle
// at full size and the others shrinking toward the edges, all sliding to their places at the
// map's speed.
class CPatchMap {
public:
  static constexpr int32_t kFirst = 1;
  static constexpr int32_t kLast = 7;
  static constexpr int32_t kMarkerId = 8701;
  static constexpr int32_t kMarkerLayer = 100;
  static constexpr float kIdleSpeed = 1.0f;
  static constexpr float kBrowseSpeed = 0.8f;
  static constexpr float kJumpSpeed = 1.6f;
  static constexpr float kCentreX = 512.0f;
  static constexpr float kRowY = 340.0f;
  static constexpr float kSpacing = 400.0f;

  // The seven markers right of the screen, then the selection (the first destination when the
  // asked one is locked); false when the table could not be filled.
  bool CreatePatches(int32_t selection);
  void SelectPatch(int32_t destination, bool withSound);
  // One frame: every marker slides toward its target by speed times the frame time.
  void UpdatePatches();
  // The first marker whose drawn picture holds the point, edges included; null for none.
  CPatch* FindPatchAt(int32_t x, int32_t y);
  int32_t CountUnlockedPatches() const;
  // The furthest destination reachable without passing a locked one.
  CPatch* FindSnapBackPatch();
  CPatch* GetPatch(int32_t destination);
  // No selection, or a locked one, cannot be started.
  bool IsSelectedLocked() const;
  // The table emptied, nothing selected, the speed as at program start.
  void Clear();

  int32_t GetSelected() const { return m_nSelected; }
  float GetSpeed() const { return m_fSpeed; }
  void SetSpeed(float speed) { m_fSpeed = speed; }

private:
  void PlaceSprite(const CPatch& patch) const;

  // At the index of their destination; index 0 stays empty.
  std::array<std::optional<CPatch>, kLast + 1> m_Patches{};
  float m_fSpeed = kIdleSpeed;
  int32_t m_nSelected = 0;
};

// The scale a marker is drawn at, x: full size in the middle, 0.75 toward and beyond the edges.
float PatchScaleAt(float x);

extern CPatchMap g_PatchMap;
