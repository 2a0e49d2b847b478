/*
 * Carries the planet from its record to the screen and through a saved game, leaving the device
 * work to the Direct3D half of the class. Load and RestoreSphere both fill the settings and the
 * two decorations, then run SetupSphere, which makes the decoration sprites, the surface and the
 * mesh. Update moves the planet and can only hide the decorations, while Render draws it and
 * decides whether they show. Teardown clears the decorations along with the mesh, so it has to
 * come before new values are read. Decoration sprites are held by serial and looked up at each
 * use.
 */
#include "presentation/sphere/DederSphere.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/kel/DynamicMgr.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/info/ZanInfoRecord.h"
#include "gameplay/common/SaveCursor.h"

namespace {

constexpr float kDegreesToRadians = 6.2831855f / 360.0f;
constexpr size_t kDecorationNameSize = 256;
constexpr size_t kDecorationTail = 64;
constexpr int32_t kOffScreen = -999;

// Up to n blank-separated numbers of a value; how many were read.
template <class T>
size_t ReadNumbers(const char* value, T* out, size_t n) {
  // A null value reads as no numbers. Callers compare the count with n and keep their old value on
  // a mismatch, so "1 2 x" read for three numbers returns 2 and changes nothing.
  std::istringstream in(value != nullptr ? value : "");
  size_t read = 0;
  T number{};
  while (read < n && in >> number) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(number)) {
        break;
      }
    }
    out[read++] = number;
  }
  return read;
}

void ReadVector(const ZanInfoRecord& record, const char* key, D3DXVECTOR3* vector) {
  float v[3];
  if (ReadNumbers(record.GetString(key, nullptr), v, 3) == 3) {
    *vector = {v[0], v[1], v[2]};
  }
}

void ReadColourValue(const ZanInfoRecord& record, const char* key, D3DCOLORVALUE* colour) {
  float v[4];
  if (ReadNumbers(record.GetString(key, nullptr), v, 4) == 4) {
    *colour = {v[0], v[1], v[2], v[3]};
  }
}

// "r g b" in 0..255 as 0x00RRGGBB.
void ReadRgb(const ZanInfoRecord& record, const char* key, uint32_t* colour) {
  long v[3];
  if (ReadNumbers(record.GetString(key, nullptr), v, 3) != 3) {
    return;
  }
  uint32_t rgb = 0;
  // Each channel is clamped and shifted in from the right: "255 128 0" gives 0xFF, 0xFF80, then
  // 0xFF8000, and 300 counts as 255.
  for (long channel : v) {
    rgb = (rgb << 8) | static_cast<uint32_t>(std::clamp(channel, 0L, 255L));
  }
  *colour = rgb;
}

// The radian key, or the degree key when the radian one is 0.
float ReadAngle(const ZanInfoRecord& record, const char* radians, const char* degrees) {
  // Both keys default to 0, so a record that names neither sets the angle to 0 instead of keeping
  // the current one. 90 degrees becomes about 1.5708.
  const float angle = DederReadFloat(record, radians, 0.0f);
  return angle != 0.0f ? angle : DederReadFloat(record, degrees, 0.0f) * kDegreesToRadians;
}

// The value's order is name, x offset, y offset, scale, degrees, transparency. Everything after
// the name is optional from the right: "Ring 5 -3" gives offsets 5 and -3 with scale 1 and
// rotation 0. An empty value leaves the decoration as it was.
void ReadDecoration(const char* value, CDederSphere::Decoration* decoration) {
  std::istringstream in(value != nullptr ? value : "");
  std::string name;
  if (!(in >> name)) {
    return;
  }
  decoration->bEnabled = true;
  decoration->sImageSet = name.substr(0, kDecorationNameSize - 1);
  float numbers[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  for (float& number : numbers) {
    float read = 0.0f;
    if (!(in >> read) || !std::isfinite(read)) {
      break;
    }
    number = read;
  }
  decoration->fOffsetX = numbers[0];
  decoration->fOffsetY = numbers[1];
  decoration->fScale = numbers[2];
  decoration->fRotation = numbers[3] * kDegreesToRadians;
  long transparency = 0;
  if (in >> transparency) {
    decoration->nTransparency = static_cast<uint8_t>(std::clamp(transparency, 0L, 255L));
  }
}

// Writes 4 + 256 + 16 + 1 + 4 + 64 bytes, the 345 of kDecorationSize, in the order
// ReadDecorationRecord reads them. The serial is left out, since set-up makes a new sprite.
void WriteDecoration(SaveWriter& out, const CDederSphere::Decoration& d) {
  out.Int(d.bEnabled ? 1 : 0);
  char name[kDecorationNameSize];
  DederCopyName(name, sizeof name, d.sImageSet.c_str());
  out.Bytes(name, sizeof name);
  for (float v : {d.fOffsetX, d.fOffsetY, d.fScale, d.fRotation}) {
    out.Float(v);
  }
  out.Bytes(&d.nTransparency, 1);
  out.Int(d.nLayerOffset);
  const uint8_t zeros[kDecorationTail] = {};
  out.Bytes(zeros, sizeof zeros);
}

bool ReadDecorationRecord(SaveReader& in, CDederSphere::Decoration* d) {
  d->bEnabled = in.Flag();
  char name[kDecorationNameSize];
  in.Bytes(name, sizeof name);
  // Saved bytes may hold no terminator, and the string assignment below stops only at one.
  name[sizeof name - 1] = 0;
  d->sImageSet = name;
  for (float* v : {&d->fOffsetX, &d->fOffsetY, &d->fScale, &d->fRotation}) {
    *v = in.Float();
  }
  in.Bytes(&d->nTransparency, 1);
  d->nLayerOffset = in.Int();
  uint8_t tail[kDecorationTail];
  in.Bytes(tail, sizeof tail);
  d->nSprite = 0;
  return std::isfinite(d->fOffsetX) && std::isfinite(d->fOffsetY) && std::isfinite(d->fScale) &&
         std::isfinite(d->fRotation);
}

// Saving and restoring share this one list, so their order cannot drift apart. It visits 36
// fields, which at 4 bytes each make the 144 of kSettingsSize; adding or moving one changes the
// saved layout.
template <class Visit>
void ForEachSetting(CDederSphere::Settings& s, Visit visit) {
  visit(s.nImageSizeX);
  visit(s.nImageSizeY);
  visit(s.fRadius);
  visit(s.nSlices);
  visit(s.nStacks);
  visit(s.dwBackground);
  visit(s.dwAmbient);
  visit(s.dwDirLight);
  visit(s.fForwardTilt);
  visit(s.fRightTilt);
  for (D3DXVECTOR3* v : {&s.LightDir, &s.CameraPos, &s.CameraLook}) {
    visit(v->x);
    visit(v->y);
    visit(v->z);
  }
  for (D3DCOLORVALUE* c :
       {&s.MaterialDiffuse, &s.MaterialAmbient, &s.MaterialSpecular, &s.MaterialEmissive}) {
    visit(c->r);
    visit(c->g);
    visit(c->b);
    visit(c->a);
  }
  visit(s.fMaterialPower);
}

}  // namespace

CDederSphere::CDederSphere(CDederMgr* mgr) : CDederBase(mgr) {}

CDederSphere::~CDederSphere() { TeardownSphere(); }

// Forgets the serials without looking the sprites up, and clears m_bSetUp so that the destructor's
// TeardownSphere returns at once.
void CDederSphere::Detach() {
  CDederBase::Detach();
  m_Under.nSprite = m_Over.nSprite = 0;
  m_pMesh.reset();
  m_bSetUp = m_bReady = false;
}

// The sprites are marked for deletion first, because the fresh values below wipe the serials
// needed to find them.
void CDederSphere::ResetDecorations() {
  DeleteDecoration(m_Under);
  DeleteDecoration(m_Over);
  m_Under = Decoration{};
  m_Over = Decoration{};
}

void CDederSphere::Init() {
  CDederBase::Init();
  m_bSetUp = false;
  m_bReady = false;
  ResetDecorations();
  m_pMesh.reset();
}

void CDederSphere::Reset() {
  TeardownSphere();
  FreeSprite();
  Init();
}

bool CDederSphere::Load(const char* typeName, const ZanInfoRecord& record) {
  if (!CDederBase::Load(typeName, record)) {
    return false;
  }
  // Teardown resets the decorations, so it must run before ReadSettings fills them. It also leaves
  // m_bSetUp false, which keeps SetupSphere from tearing down the values just read.
  if (m_bSetUp) {
    TeardownSphere();
  }
  ReadSettings(record);
  return SetupSphere();
}

// Apart from the tilts, a missing key keeps the current value.
void CDederSphere::ReadSettings(const ZanInfoRecord& record) {
  Settings& s = m_Settings;
  s.nImageSizeX = record.GetInt("ImageSizeX", s.nImageSizeX);
  s.nImageSizeY = record.GetInt("ImageSizeY", s.nImageSizeY);
  s.fRadius = DederReadFloat(record, "SphereRadius", s.fRadius);
  s.nSlices = record.GetInt("SphereSlices", s.nSlices);
  s.nStacks = record.GetInt("SphereStacks", s.nStacks);
  ReadRgb(record, "BackgroundColor", &s.dwBackground);
  ReadRgb(record, "AmbientLightColor", &s.dwAmbient);
  ReadRgb(record, "DirLightColor", &s.dwDirLight);
  s.fForwardTilt = ReadAngle(record, "ForwardTilt", "ForwardTiltDegrees");
  s.fRightTilt = ReadAngle(record, "RightTilt", "RightTiltDegrees");
  ReadVector(record, "DirLightDir", &s.LightDir);
  ReadVector(record, "CameraPos", &s.CameraPos);
  ReadVector(record, "CameraLookPoint", &s.CameraLook);
  ReadColourValue(record, "MaterialDiffuse", &s.MaterialDiffuse);
  ReadColourValue(record, "MaterialAmbient", &s.MaterialAmbient);
  ReadColourValue(record, "MaterialSpecular", &s.MaterialSpecular);
  ReadColourValue(record, "MaterialEmissive", &s.MaterialEmissive);
  s.fMaterialPower = DederReadFloat(record, "MaterialPower", s.fMaterialPower);
  ReadDecoration(record.GetString("PreDraw", nullptr), &m_Under);
  m_Under.nLayerOffset = -1;
  ReadDecoration(record.GetString("PostDraw", nullptr), &m_Over);
  m_Over.nLayerOffset = 1;
}

// The sprite may already be gone, so it is looked up by serial and merely flagged; a serial that
// finds nothing is just cleared.
void CDederSphere::DeleteDecoration(Decoration& decoration) const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CDynamic* sprite = decoration.nSprite != 0 && dynamics != nullptr
                         ? dynamics->FindByBrand(decoration.nSprite)
                         : nullptr;
  if (sprite != nullptr) {
    sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
  }
  decoration.nSprite = 0;
}

void CDederSphere::MakeDecoration(Decoration& decoration) const {
  DeleteDecoration(decoration);
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (!decoration.bEnabled || dynamics == nullptr) {
    return;
  }
  // Added in 64 bits, so a planet at the highest 32-bit layer is clamped there instead of
  // overflowing.
  const int64_t layer = int64_t{m_nLayer} + decoration.nLayerOffset;
  CSprite* sprite = dynamics->CreateSpriteByLogicName(
      "DoNothing", CDynamicMgr::kRenderSpriteId, kOffScreen, kOffScreen,
      static_cast<int32_t>(std::clamp<int64_t>(layer, INT32_MIN, INT32_MAX)));
  if (sprite == nullptr) {
    return;
  }
  sprite->SetImageSetByNameFirst(decoration.sImageSet.c_str());
  // Starts hidden, because Render shows it once the planet has a picture. The offsets are applied
  // to the planet's position at this moment only.
  sprite->m_dwVisualFlags |= CVisual::kFloatPlacement | CVisual::kHidden;
  sprite->m_fX = m_fX + decoration.fOffsetX;
  sprite->m_fY = m_fY + decoration.fOffsetY;
  sprite->m_fScaleX = sprite->m_fScaleY = decoration.fScale;
  sprite->m_fRotation = decoration.fRotation;
  if (decoration.nTransparency > 0) {
    sprite->m_dwVisualFlags |= CVisual::kTransparent;
    sprite->m_nTransparency = decoration.nTransparency;
  }
  decoration.nSprite = sprite->GetSerial();
}

void CDederSphere::ShowDecorations(bool show) const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (dynamics == nullptr) {
    return;
  }
  for (const Decoration* decoration : {&m_Under, &m_Over}) {
    CDynamic* sprite =
        decoration->nSprite != 0 ? dynamics->FindByBrand(decoration->nSprite) : nullptr;
    if (sprite == nullptr) {
      continue;
    }
    if (show) {
      sprite->m_dwVisualFlags &= ~CVisual::kHidden;
    } else {
      sprite->m_dwVisualFlags |= CVisual::kHidden;
    }
  }
}

bool CDederSphere::SetupSphere() {
  if (m_bSetUp) {
    TeardownSphere();
  }
  MakeDecoration(m_Under);
  MakeDecoration(m_Over);
  CRenderSprite* sprite = GetRenderSprite();
  if (m_Settings.nImageSizeX > 0 && m_Settings.nImageSizeY > 0 && sprite != nullptr &&
      SurfaceFits()) {
    sprite->CreateSurface(m_Settings.nImageSizeX, m_Settings.nImageSizeY);
  }
  // The result is not passed on: m_bSetUp records that set-up ran, m_bReady that there is a mesh.
  // At too low a detail level the first is true and the second false, and a later detail change
  // lets rendering build the mesh.
  InitSphereDirect3D();
  m_bSetUp = true;
  return true;
}

void CDederSphere::TeardownSphere() {
  if (!m_bSetUp) {
    return;
  }
  TermSphereDirect3D();
  ResetDecorations();
  m_bSetUp = false;
}

void CDederSphere::Update() {
  // The start delay runs down like any deder's, or the planet would wait for ever.
  if (IsWaiting()) {
    CountDownStart();
  } else if (!IsDoneHidden()) {
    Move();
    UpdateScale();
    UpdateRotation();
  }
  ApplyToRenderSprite(GetRenderSprite());
}

void CDederSphere::ApplyToRenderSprite(CRenderSprite* sprite) {
  // Only hides; showing is left to Render, which knows whether a picture was made.
  if (IsWaiting() || IsDoneHidden()) {
    ShowDecorations(false);
  }
  if (sprite != nullptr) {
    ApplyPlacement(sprite);
  }
}

void CDederSphere::Render() {
  const bool pictured = RenderSphereDirect3D();
  CRenderSprite* sprite = GetRenderSprite();
  ShowDecorations(pictured && sprite != nullptr && sprite->m_bRendered && !IsWaiting() &&
                  !IsDoneHidden());
}

uint8_t* CDederSphere::SaveSphere(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  Settings settings = m_Settings;
  ForEachSetting(settings, [&out](auto& field) {
    if constexpr (std::is_floating_point_v<std::remove_reference_t<decltype(field)>>) {
      out.Float(field);
    } else {
      out.Int(static_cast<int32_t>(field));
    }
  });
  WriteDecoration(out, m_Under);
  WriteDecoration(out, m_Over);
  const uint8_t zeros[kTailSize] = {};
  out.Bytes(zeros, sizeof zeros);
  return out.End();
}

const uint8_t* CDederSphere::RestoreSphere(const uint8_t* ptr, const uint8_t* end) {
  if (m_bSetUp) {
    TeardownSphere();
  }
  SaveReader in(ptr, end);
  bool finite = true;
  ForEachSetting(m_Settings, [&in, &finite](auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_floating_point_v<Field>) {
      field = in.Float();
      finite = finite && std::isfinite(field);
    } else {
      field = static_cast<Field>(in.Int());
    }
  });
  // The call stands left of && so that it runs even after a bad float; skipping it would leave the
  // cursor short of the next record.
  finite = ReadDecorationRecord(in, &m_Under) && finite;
  finite = ReadDecorationRecord(in, &m_Over) && finite;
  uint8_t tail[kTailSize];
  in.Bytes(tail, sizeof tail);
  // Checked before set-up, so a short block or a non-finite float makes no sprites or mesh. The
  // settings have been overwritten by then.
  if (!in.Ok() || !finite) {
    return nullptr;
  }
  SetupSphere();
  return in.End();
}

uint8_t* CDederSphere::Save(uint8_t* ptr, uint8_t* end) const {
  uint8_t* next = CDederBase::Save(ptr, end);
  return next != nullptr ? SaveSphere(next, end) : nullptr;
}

const uint8_t* CDederSphere::Restore(const uint8_t* ptr, const uint8_t* end) {
  const uint8_t* next = CDederBase::Restore(ptr, end);
  return next != nullptr ? RestoreSphere(next, end) : nullptr;
}
