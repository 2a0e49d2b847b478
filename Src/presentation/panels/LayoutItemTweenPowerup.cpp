/*
 * Runs the powerup panel, whose rows and picture both follow the number of unlocked kinds. Create
 * builds the three rows and counts; Refresh counts again, hides the rows past that number, picks
 * the panel frame of the same number and asks the rows to repaint. Update ticks the rows and
 * starts their shimmer as a staggered wave once none is running.
 */
#include "presentation/panels/LayoutItemTweenPowerup.h"

#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/level/FeatureMgr.h"

namespace {

struct RowSpec {
  int32_t kind;
  int32_t command;
  uint32_t colour;
};

// The index here is the row from the top, so this order also decides which rows remain when fewer
// than three show.
constexpr RowSpec kRowSpecs[CLayoutItemTweenPowerup::kRows] = {
    {1, kCmdBuyFillSingle, 0xFFE794},
    {2, kCmdBuyAddTime, 0x9BDBEC},
    {3, kCmdBuyScoreMultiplier, 0x73D3AC}};

// The unlock entries of TIME, SINGLE and PROFIT.
constexpr int32_t kUnlockEntries[] = {46, 56, 51};
constexpr uint32_t kShimmerDelay = 3000;
constexpr uint32_t kShimmerRowStep = 125;

}  // namespace

int32_t CLayoutItemTweenPowerup::CountUnlocked() {
  int32_t count = 0;
  for (int32_t entry : kUnlockEntries) {
    count += g_FeatureMgr.IsReached(entry) ? 1 : 0;
  }
  return count;
}

CLayoutItemTweenPowerup::~CLayoutItemTweenPowerup() {
  // Rows can be left behind by a BuildRows that stopped half way, hence the second test.
  if (IsCreated() || !m_Rows.empty()) {
    CLayoutItemTweenPowerup::Term();
  }
}

bool CLayoutItemTweenPowerup::BuildRows() {
  m_Rows.clear();
  for (size_t i = 0; i < kRows; ++i) {
    auto row = std::make_unique<CLitPow>();
    const RowSpec& spec = kRowSpecs[i];
    if (!row->Init(this, spec.kind, static_cast<int32_t>(i), spec.command, spec.colour)) {
      return false;
    }
    m_Rows.push_back(std::move(row));
  }
  return true;
}

bool CLayoutItemTweenPowerup::Create(int32_t id, const CZanInfo& info, const char* name) {
  if (!CLayoutItemBase::Create(id, info, name) || !BuildRows()) {
    return false;
  }
  m_nUnlocked = CountUnlocked();
  return true;
}

void CLayoutItemTweenPowerup::Term() {
  m_Rows.clear();
  CLayoutItemBase::Term();
}

void CLayoutItemTweenPowerup::Reset() {
  CLayoutItemBase::Reset();
  m_Rows.clear();
  m_nUnlocked = 0;
}

void CLayoutItemTweenPowerup::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName(kPanel, m_nUnlocked);
}

bool CLayoutItemTweenPowerup::Refresh() {
  // Counted first, since both the hiding below and SetupSprite read m_nUnlocked. With 2 unlocked,
  // rows 0 and 1 show and row 2 is hidden.
  m_nUnlocked = CountUnlocked();
  for (size_t i = 0; i < m_Rows.size(); ++i) {
    m_Rows[i]->m_bHidden = static_cast<int32_t>(i) >= m_nUnlocked;
  }
  if (CSprite* sprite = GetSprite()) {
    SetupSprite(sprite);
  }
  RedrawRows();
  return true;
}

CImage* CLayoutItemTweenPowerup::GetPanelImage() const {
  CImageSet* set = KelFindByName(kPanel, g_ZanKel.m_pImageMgr);
  return set != nullptr && m_nUnlocked >= set->m_nMinIndex && m_nUnlocked <= set->m_nMaxIndex
             ? set->GetImage(m_nUnlocked)
             : nullptr;
}

void CLayoutItemTweenPowerup::RedrawRows() {
  for (const std::unique_ptr<CLitPow>& row : m_Rows) {
    row->m_bRedraw = true;
  }
}

bool CLayoutItemTweenPowerup::Bump(int32_t row) {
  CLitPow* pow = row >= 0 ? GetRow(static_cast<size_t>(row)) : nullptr;
  return pow != nullptr && pow->Bump();
}

void CLayoutItemTweenPowerup::Update() {
  TravelTick();
  bool shimmering = false;
  for (const std::unique_ptr<CLitPow>& row : m_Rows) {
    row->Update();
    shimmering = shimmering || row->IsShimmering();
  }
  // A new wave waits until no row shimmers. Rows numbered 0, 1 and 2 then get delays of 3000, 3125
  // and 3250, so it runs down the panel.
  if (shimmering) {
    return;
  }
  for (const std::unique_ptr<CLitPow>& row : m_Rows) {
    row->StartShimmer(kShimmerDelay + kShimmerRowStep * static_cast<uint32_t>(row->m_nRow));
  }
}
