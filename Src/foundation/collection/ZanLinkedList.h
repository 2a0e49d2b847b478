#pragma once

// Plain intrusive doubly linked lists: a node type starts with ZanListNode, and the list only
// links nodes, never owns them.
struct ZanListNode {
  ZanListNode* pNext = nullptr;
  ZanListNode* pPrev = nullptr;
};

struct ZanList {
  ZanListNode* pHead = nullptr;
  ZanListNode* pTail = nullptr;
};

// A node of AddNameToList with its heap copy of the name.
struct ZanNameNode : ZanListNode {
  char* pszText = nullptr;
};

// Each step does nothing when node or list is null. Adding assumes the node is in no list;
// unlinking assumes it is in this one, and leaves its links null.
void LinkedListAddTail(ZanListNode* node, ZanList* list);
void ZanListAddHead(ZanListNode* node, ZanList* list);
void LinkedListUnlink(ZanListNode* node, ZanList* list);

// Adds a ZanNameNode holding a copy of name at the head of list; false for a null list or name
// or when memory runs out.
bool AddNameToList(ZanList* list, const char* name);
// Unlinks and frees every node of a list that AddNameToList filled.
void FreeNameList(ZanList* list);
