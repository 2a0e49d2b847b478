#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezNameIndex.h"
#include "foundation/string/ZanAsciiCase.h"

template <class Node>
class CZanBaseHash;

// The link a node of the archive tree carries into its parent's bucket table. Walks run bucket 0
// upward and newest first within a bucket; that order is what the game's folder scans see.
template <class Node>
class CZanBaseHashElem {
public:
  explicit CZanBaseHashElem(Node* owner) : m_pOwner(owner) {}
  CZanBaseHashElem(const CZanBaseHashElem&) = delete;
  CZanBaseHashElem& operator=(const CZanBaseHashElem&) = delete;

  Node* GetOwner() const { return m_pOwner; }
  // The next node of the walk: the next in this bucket, else the head of the next non-empty
  // bucket, else null.
  Node* GetNextInHash() const {
    if (m_pNext != nullptr) {
      return m_pNext->m_pOwner;
    }
    return m_pTable == nullptr ? nullptr : m_pTable->FirstFrom(m_nBucket + 1);
  }

private:
  friend class CZanBaseHash<Node>;

  CZanBaseHashElem* m_pNext = nullptr;
  CZanBaseHashElem* m_pPrev = nullptr;
  CZanBaseHash<Node>* m_pTable = nullptr;
  uint32_t m_nBucket = 0;
  // Order of linking into the table: within a bucket the walk runs from the highest down.
  uint64_t m_nStamp = 0;
  Node* m_pOwner;
};

// A fixed-size bucket table of nodes linked through their CZanBaseHashElem. Names are hashed by
// their length only (bucket = length % count), type codes by value (code % count). Frame names
// often share one length, so a table of many named nodes also keeps a side index by the whole
// name, case folded; the buckets alone still give the walk order.
template <class Node>
class CZanBaseHash {
  static constexpr bool kNamed = requires(const Node& node) { node.GetName(); };
public:
  explicit CZanBaseHash(uint32_t bucketCount) : m_Buckets(bucketCount == 0 ? 1 : bucketCount) {}
  CZanBaseHash(const CZanBaseHash&) = delete;
  CZanBaseHash& operator=(const CZanBaseHash&) = delete;

  uint32_t GetBucketCount() const { return static_cast<uint32_t>(m_Buckets.size()); }
  uint32_t BucketOfLength(size_t length) const {
    return static_cast<uint32_t>(length % m_Buckets.size());
  }
  uint32_t BucketOfCode(uint32_t code) const {
    return static_cast<uint32_t>(code % m_Buckets.size());
  }

  // Links the element at the head of its bucket.
  void Add(CZanBaseHashElem<Node>* elem, uint32_t bucket) {
    Bucket& b = m_Buckets[bucket];
    elem->m_pTable = this;
    elem->m_nBucket = bucket;
    elem->m_pPrev = nullptr;
    elem->m_pNext = b.pHead;
    if (b.pHead != nullptr) {
      b.pHead->m_pPrev = elem;
    }
    b.pHead = elem;
    elem->m_nStamp = ++m_nStamps;
    ++m_nCount;
    if constexpr (kNamed) {
      IndexAdd(elem);
    }
  }

  void Remove(CZanBaseHashElem<Node>* elem) {
    if (elem->m_pTable != this) {
      return;
    }
    Bucket& b = m_Buckets[elem->m_nBucket];
    (elem->m_pPrev != nullptr ? elem->m_pPrev->m_pNext : b.pHead) = elem->m_pNext;
    if (elem->m_pNext != nullptr) {
      elem->m_pNext->m_pPrev = elem->m_pPrev;
    }
    elem->m_pNext = elem->m_pPrev = nullptr;
    elem->m_pTable = nullptr;
    --m_nCount;
    if constexpr (kNamed) {
      IndexRemove(elem);
    }
  }

  uint32_t GetCount() const { return m_nCount; }
  // Before removing every node: the buckets alone can find them while they go.
  void DropIndex() { m_pIndex.reset(); }

  Node* GetFirst() const { return FirstFrom(0); }

  Node* FirstFrom(uint32_t bucket) const {
    for (size_t i = bucket; i < m_Buckets.size(); ++i) {
      if (m_Buckets[i].pHead != nullptr) {
        return m_Buckets[i].pHead->m_pOwner;
      }
    }
    return nullptr;
  }

  // The first node of the bucket, in walk order, that satisfies match.
  template <class Match>
  Node* FindInBucket(uint32_t bucket, Match match) const {
    for (auto* e = m_Buckets[bucket].pHead; e != nullptr; e = e->m_pNext) {
      if (match(*e->m_pOwner)) {
        return e->m_pOwner;
      }
    }
    return nullptr;
  }

  // The node whose name (Node::GetName(), a std::string) equals the given text, ignoring ASCII
  // case unless caseSensitive.
  Node* FindByName(const char* name, size_t length, bool caseSensitive) const {
    if (m_pIndex != nullptr) {
      return FindIndexed(std::string_view(name, length), caseSensitive);
    }
    return FindInBucket(BucketOfLength(length), [&](const Node& node) {
      const auto& own = node.GetName();
      if (own.size() != length) {
        return false;
      }
      return caseSensitive ? std::memcmp(own.data(), name, length) == 0
                           : ZanAsciiEqualNoCase(own, std::string_view(name, length));
    });
  }
  Node* FindByName(const char* name, bool caseSensitive) const {
    return FindByName(name, std::strlen(name), caseSensitive);
  }

  // Tables with fewer nodes than this search their bucket.
  static constexpr uint32_t kIndexFrom = 16;

private:
  struct Bucket {
    CZanBaseHashElem<Node>* pHead = nullptr;
  };
  using Index = CZanRezNameIndex<CZanBaseHashElem<Node>>;

  static uint64_t FoldedHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
      hash = (hash ^ static_cast<unsigned char>(ZanAsciiUpper(c))) * 1099511628211ull;
    }
    // The index takes the low bits; fold the well-mixed high ones into them.
    return hash ^ (hash >> 32);
  }

  void IndexAdd(CZanBaseHashElem<Node>* elem) {
    if (m_pIndex != nullptr) {
      m_pIndex->Insert(FoldedHash(elem->m_pOwner->GetName()), elem);
      return;
    }
    if (m_nCount < kIndexFrom) {
      return;
    }
    m_pIndex = std::make_unique<Index>();
    for (const Bucket& b : m_Buckets) {
      for (auto* e = b.pHead; e != nullptr; e = e->m_pNext) {
        m_pIndex->Insert(FoldedHash(e->m_pOwner->GetName()), e);
      }
    }
  }

  void IndexRemove(CZanBaseHashElem<Node>* elem) {
    if (m_pIndex != nullptr) {
      m_pIndex->Erase(FoldedHash(elem->m_pOwner->GetName()), elem);
    }
  }

  // Of the nodes that match, the most recently linked one: the first the bucket walk meets.
  Node* FindIndexed(std::string_view name, bool caseSensitive) const {
    const CZanBaseHashElem<Node>* best = nullptr;
    m_pIndex->ForEach(FoldedHash(name), [&](const CZanBaseHashElem<Node>* elem) {
      const std::string_view own = elem->m_pOwner->GetName();
      const bool same = caseSensitive ? own == name : ZanAsciiEqualNoCase(own, name);
      if (same && (best == nullptr || elem->m_nStamp > best->m_nStamp)) {
        best = elem;
      }
    });
    return best == nullptr ? nullptr : best->m_pOwner;
  }

  std::vector<Bucket> m_Buckets;
  uint32_t m_nCount = 0;
  uint64_t m_nStamps = 0;
  std::unique_ptr<Index> m_pIndex;
};
