/*
 * Checks how a root starts and shares its animation and sound managers. A root subclass overrides
 * the two factory methods to hand out managers that cannot start, and the test compares the error
 * left by Init. A second test starts a child root and frees it while the parent is still running.
 */
#include "app/kel/AniMgr.h"
#include "app/kel/KelTestFixture.h"
#include "app/kel/SoundMgr.h"
#include "app/sound/ZanDirectSoundMgr.h"

namespace {

class CRefusingAniMgr : public CAniMgr {
public:
  using CAniMgr::CAniMgr;
  bool Init() override { return false; }
};

// A root whose animation manager refuses to start, or whose sound table has no root.
class CSoundTestKel : public CZanKel {
public:
  CSoundTestKel(bool refuseAnis, bool rootlessSounds)
      : m_bRefuseAnis(refuseAnis), m_bRootlessSounds(rootlessSounds) {}

protected:
  CAniMgr* NewAniMgr() override {
    // Falling back to the base factory keeps the other manager normal, so a row can break one of
    // them alone.
    return m_bRefuseAnis ? new CRefusingAniMgr(this) : CZanKel::NewAniMgr();
  }
  CSoundMgr* NewSoundMgr() override {
    return m_bRootlessSounds ? new CSoundMgr(nullptr) : CZanKel::NewSoundMgr();
  }

private:
  bool m_bRefuseAnis;
  bool m_bRootlessSounds;
};

}  // namespace

TEST_F(KelWindowTest, TheAnimationAndSoundManagersHaveTheirOwnErrors) {
  const struct {
    bool refuseAnis, rootlessSounds;
    // The last row breaks both and still expects 1006, so the animation manager's error is the one
    // reported.
    uint32_t error;
  } table[] = {{true, false, 1006}, {false, true, 1010}, {true, true, 1006}};
  for (const auto& row : table) {
    CSoundTestKel kel(row.refuseAnis, row.rootlessSounds);
    EXPECT_FALSE(kel.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed, nullptr, nullptr));
    EXPECT_EQ(kel.m_nError, row.error);
  }
}

TEST_F(KelWindowTest, ChildRootsShareTheSoundTableAndAnimations) {
  CZanKel parent;
  ASSERT_TRUE(parent.Init(m_hWnd, 64, 48, 32, CZanKel::kFlagWindowed, nullptr, nullptr));
  CZanKel child;
  ASSERT_TRUE(child.InitChild(&parent));
  EXPECT_EQ(child.m_pSoundMgr, parent.m_pSoundMgr);
  EXPECT_EQ(child.m_pAniMgr, parent.m_pAniMgr);
  // Freeing the child clears its own pointers but must leave the shared managers alive for the
  // parent, which the last check reads through.
  child.Free();
  EXPECT_EQ(child.m_pSoundMgr, nullptr);
  EXPECT_EQ(child.m_pAniMgr, nullptr);
  EXPECT_NE(parent.m_pSoundMgr->m_pDirectSoundMgr, nullptr);
}
