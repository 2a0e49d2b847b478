#pragma once

#include <cstdint>

class CZanString;

// Positions and range ends of strings and collections are signed 32-bit; this one means "the end".
inline constexpr int32_t kZanEnd = 0x7fffffff;
// The result of a comparison whose arguments were invalid.
inline constexpr int32_t kZanCompareInvalid = INT32_MIN;

// Root of the object model: an intrusive reference count with an owner rule. Only objects marked
// heap-owned are ever deleted by a release; embedded, stack and static objects survive any number
// of releases and are destroyed by whoever holds them.
class CZanObject {
public:
  static constexpr uint32_t kFlagHeapOwned = 0x1;

  CZanObject() = default;
  // A copy is a new object: it starts with its own count and no flags.
  CZanObject(const CZanObject&) {}
  CZanObject& operator=(const CZanObject&) { return *this; }
  virtual ~CZanObject() = default;

  virtual CZanString* GetClassName();
  // Text form: appended to out (cleared first when asked) and out returned; without out, a new
  // heap string the caller owns (null when memory runs out).
  virtual CZanString* ToString(CZanString* out, bool clearFirst);
  virtual uint32_t GetHash();
  // Three-way comparison; collections only read 0 as "equal".
  virtual int32_t Compare(CZanObject* other);

  void AddRef() { ++m_nRefCount; }
  // Drops one reference; at a count of 1 a heap-owned object is deleted and any other stays.
  // Always returns null so that holders can write p = p->Release().
  CZanObject* Release();

  int32_t GetRefCount() const { return m_nRefCount; }
  uint32_t GetFlags() const { return m_dwFlags; }
  bool IsHeapOwned() const { return (m_dwFlags & kFlagHeapOwned) != 0; }
  // Hands the object over: its last release will delete it.
  void SetHeapOwned(bool owned) {
    m_dwFlags = owned ? (m_dwFlags | kFlagHeapOwned) : (m_dwFlags & ~kFlagHeapOwned);
  }

  // The registry string of the root class.
  static CZanString* ClassNameString();

private:
  int32_t m_nRefCount = 1;
  uint32_t m_dwFlags = 0;
};

// Builds a class's registry name: a heap string, created on first use, never heap-owned and never
// destroyed, so no order of static initialisation or exit can leave a class without its name.
// Null when memory runs out.
CZanString* ZanMakeClassName(const char* name);

// Declares and defines a registered class's name. In the class body:
//   ZAN_DECLARE_CLASS_NAME();
// and in its source file:
//   ZAN_DEFINE_CLASS_NAME(CZanString, "CZanString")
#define ZAN_DECLARE_CLASS_NAME()          \
  static CZanString* ClassNameString();   \
  CZanString* GetClassName() override

#define ZAN_DEFINE_CLASS_NAME(Class, Name)                              \
  CZanString* Class::ClassNameString() {                                \
    static CZanString* const s_pName = ZanMakeClassName(Name);          \
    return s_pName;                                                     \
  }                                                                     \
  CZanString* Class::GetClassName() { return ClassNameString(); }
