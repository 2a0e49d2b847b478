/*
 * Links and unlinks nodes of intrusive lists, and builds lists of copied names on top of that. The
 * link functions change pointers only, while the name functions also allocate and free.
 */
#include "foundation/collection/ZanLinkedList.h"

#include <cstring>
#include <new>

void LinkedListAddTail(ZanListNode* node, ZanList* list) {
  if (node == nullptr || list == nullptr) {
    return;
  }
  node->pNext = nullptr;
  node->pPrev = list->pTail;
  if (list->pTail != nullptr) {
    list->pTail->pNext = node;
  } else {
    list->pHead = node;
  }
  list->pTail = node;
}

void ZanListAddHead(ZanListNode* node, ZanList* list) {
  if (node == nullptr || list == nullptr) {
    return;
  }
  node->pPrev = nullptr;
  node->pNext = list->pHead;
  if (list->pHead != nullptr) {
    list->pHead->pPrev = node;
  } else {
    list->pTail = node;
  }
  list->pHead = node;
}

void LinkedListUnlink(ZanListNode* node, ZanList* list) {
  if (node == nullptr || list == nullptr) {
    return;
  }
  // The head and tail move only if they really point to this node, so a node with null links that
  // is in no list changes nothing.
  if (node->pPrev != nullptr) {
    node->pPrev->pNext = node->pNext;
  } else if (list->pHead == node) {
    list->pHead = node->pNext;
  }
  if (node->pNext != nullptr) {
    node->pNext->pPrev = node->pPrev;
  } else if (list->pTail == node) {
    list->pTail = node->pPrev;
  }
  node->pNext = nullptr;
  node->pPrev = nullptr;
}

bool AddNameToList(ZanList* list, const char* name) {
  if (list == nullptr || name == nullptr) {
    return false;
  }
  // One extra byte holds the terminating zero: "abc" takes 4.
  const size_t size = std::strlen(name) + 1;
  auto* node = new (std::nothrow) ZanNameNode;
  char* text = new (std::nothrow) char[size];
  // Either allocation may have failed alone; deleting the null one does nothing.
  if (node == nullptr || text == nullptr) {
    delete node;
    delete[] text;
    return false;
  }
  std::memcpy(text, name, size);
  node->pszText = text;
  // Names end up newest first: adding a, then b gives b, a.
  ZanListAddHead(node, list);
  return true;
}

void FreeNameList(ZanList* list) {
  if (list == nullptr) {
    return;
  }
  while (list->pHead != nullptr) {
    auto* node = static_cast<ZanNameNode*>(list->pHead);
    // Unlinking comes before the deletes because it reads the node's links, and it also advances
    // the head.
    LinkedListUnlink(node, list);
    delete[] node->pszText;
    delete node;
  }
}
