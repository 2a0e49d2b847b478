#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "foundation/rez/ZanRezFormat.h"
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
  Node* m_pOwner;
};

// A fixed-size bucket table of nodes linked through their CZanBaseHashElem. Names are hashed by
// their length only (bucket = length % count), type codes by value (code % count).
template <class Node>
class CZanBaseHash {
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
  }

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

private:
  struct Bucket {
    CZanBaseHashElem<Node>* pHead = nullptr;
  };
  std::vector<Bucket> m_Buckets;
};
