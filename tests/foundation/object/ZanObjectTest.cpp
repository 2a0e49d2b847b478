/*
 * Checks the reference counting, comparison, text form and class names of CZanObject and classes
 * derived from it. A count starts at 1, and Release deletes an object only when it is marked as
 * heap-owned and its last holder lets go; otherwise the count stops at 1. CProbe makes deletions
 * visible by counting them in an integer of the test. The name tests cover the shared strings that
 * registered classes return, which must survive being released.
 */
#include "foundation/object/ZanObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringLocalizer.h"

namespace {

// Counts its destructions so that tests can see exactly when a release deletes.
class CProbe : public CZanObject {
public:
  explicit CProbe(int* destroyed) : m_pDestroyed(destroyed) {}
  CProbe(const CProbe&) = default;
  CProbe& operator=(const CProbe&) = default;
  ~CProbe() override { ++*m_pDestroyed; }

private:
  // Borrowed from the test, so the integer must outlive the probe. Copies share it, and their
  // destructions are added to the same total.
  int* m_pDestroyed;
};

std::string Utf8(const CZanString* s) {
  char buf[128];
  // The returned string is built from buf before buf goes out of scope, so no pointer to the local
  // array escapes.
  return s->GetUtf8(buf, sizeof(buf));
}

TEST(ZanObjectTest, ObjectsThatAreNotHeapOwnedSurviveEveryRelease) {
  int destroyed = 0;
  {
    CProbe embedded(&destroyed);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(embedded.Release(), nullptr);
    }
    EXPECT_EQ(embedded.GetRefCount(), 1);
    embedded.AddRef();
    embedded.AddRef();
    EXPECT_EQ(embedded.GetRefCount(), 3);
    // Three releases follow a count of 3: it goes to 2, then to 1, and the last one leaves it at
    // 1.
    embedded.Release();
    embedded.Release();
    embedded.Release();
    EXPECT_EQ(embedded.GetRefCount(), 1);
    EXPECT_EQ(destroyed, 0);

    // Created with new but not marked as heap-owned, so Release does not delete it and the test
    // has to.
    auto* unowned = new CProbe(&destroyed);
    unowned->Release();
    EXPECT_EQ(destroyed, 0);
    delete unowned;
    EXPECT_EQ(destroyed, 1);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(ZanObjectTest, HeapOwnedObjectIsDeletedByItsLastHolder) {
  int destroyed = 0;
  auto* shared = new CProbe(&destroyed);
  shared->SetHeapOwned(true);
  EXPECT_TRUE(shared->IsHeapOwned());
  EXPECT_EQ(shared->GetFlags(), CZanObject::kFlagHeapOwned);
  shared->AddRef();  // a second holder
  // Null is returned even though one holder remains, so the result does not tell whether the
  // object is still alive.
  EXPECT_EQ(shared->Release(), nullptr);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(shared->GetRefCount(), 1);
  // This call deletes the object, and shared must not be used after it.
  EXPECT_EQ(shared->Release(), nullptr);
  EXPECT_EQ(destroyed, 1);
}

// Neither the copy constructor nor assignment carries over the count or the flags. Otherwise a
// copy on the stack could be taken for heap-owned and deleted by Release.
TEST(ZanObjectTest, CopiesStartWithTheirOwnCountAndNoFlags) {
  int destroyed = 0;
  CProbe original(&destroyed);
  original.AddRef();
  original.SetHeapOwned(true);
  CProbe copy(original);
  EXPECT_EQ(copy.GetRefCount(), 1);
  EXPECT_EQ(copy.GetFlags(), 0u);
  CProbe assigned(&destroyed);
  assigned = original;
  EXPECT_EQ(assigned.GetRefCount(), 1);
  EXPECT_FALSE(assigned.IsHeapOwned());
  // Clearing the flag leaves the count alone: 1 from the start plus 1 from AddRef.
  original.SetHeapOwned(false);
  EXPECT_EQ(original.GetRefCount(), 2);
  EXPECT_EQ(original.GetFlags(), 0u);
}

TEST(ZanObjectTest, CompareAndHashFollowTheAddress) {
  // Elements of one array have rising addresses, which makes the expected -1 and 1 certain.
  CZanObject objects[2];
  EXPECT_EQ(objects[0].Compare(&objects[0]), 0);
  EXPECT_EQ(objects[0].Compare(&objects[1]), -1);
  EXPECT_EQ(objects[1].Compare(&objects[0]), 1);
  EXPECT_EQ(objects[0].GetHash(),
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&objects[0])));
}

// With false the name is appended to what the string holds, and with true it replaces it. With a
// null string a new one is made, which the caller must delete.
TEST(ZanObjectTest, DefaultTextFormIsTheRootName) {
  int destroyed = 0;
  CProbe probe(&destroyed);
  CZanString out("x:");
  EXPECT_EQ(probe.ToString(&out, false), &out);
  EXPECT_EQ(Utf8(&out), "x:CZanObject");
  probe.ToString(&out, true);
  EXPECT_EQ(Utf8(&out), "CZanObject");
  std::unique_ptr<CZanString> made(probe.ToString(nullptr, false));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Utf8(made.get()), "CZanObject");
  // The new string must not be the shared class name itself, because the unique_ptr will delete
  // it.
  EXPECT_NE(made.get(), CZanObject::ClassNameString());
}

TEST(ZanObjectTest, RegisteredClassesAnswerTheirOwnName) {
  int destroyed = 0;
  CProbe probe(&destroyed);
  CZanObject root;
  CZanString text;
  CZanStringIgnoreCase key;
  CZanStringLocalizer* localizer = &g_LocalizerEnglish;
  struct Case {
    CZanObject* object;
    const char* name;
  };
  const Case cases[] = {
      {&root, "CZanObject"},
      {&probe, "CZanObject"},  // unregistered classes answer the root's name
      {&text, "CZanString"},
      {&key, "CZanStringIgnoreCase"},
      {localizer, "CZanStringLocalizerEnglish"},
      {localizer->GetNumberFormatNormal(0, 0), "CZanStringNumberFormatInfoNormal"},
  };
  for (const Case& c : cases) {
    CZanString* name = c.object->GetClassName();
    ASSERT_NE(name, nullptr) << c.name;
    EXPECT_EQ(Utf8(name), c.name);
    EXPECT_EQ(name->CompareUtf8(c.name, 0, kZanEnd, 0), 0);
  }
  // Compares pointers, not text: an unregistered class hands out the very same string object as
  // the root.
  EXPECT_EQ(probe.GetClassName(), root.GetClassName());
  EXPECT_EQ(text.GetClassName(), CZanString::ClassNameString());
  EXPECT_NE(key.GetClassName(), text.GetClassName());
}

// The name starts with a count of 1 and is not heap-owned, so surplus releases neither delete it
// nor lower the count.
TEST(ZanObjectTest, RegistryNamesAreNeverDeletedByRelease) {
  CZanString* name = CZanString::ClassNameString();
  EXPECT_FALSE(name->IsHeapOwned());
  name->Release();
  name->Release();
  EXPECT_EQ(name->GetRefCount(), 1);
  EXPECT_EQ(Utf8(name), "CZanString");
}

}  // namespace
