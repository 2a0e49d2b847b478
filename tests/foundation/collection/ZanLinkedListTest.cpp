/*
 * Drives an intrusive doubly linked list through adds at both ends and removals, and compares the
 * whole order after each step. The nodes live in one vector and are identified by their index in
 * it, so that vector must keep its size while the list points into it. The name helpers allocate
 * their own nodes instead, which FreeNameList has to release at the end.
 */
#include "foundation/collection/ZanLinkedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks both directions and checks that they agree with each other and with head and tail.
std::vector<int> Order(const ZanList& list, const std::vector<ZanListNode>& nodes) {
  std::vector<int> forward;
  const ZanListNode* prev = nullptr;
  for (const ZanListNode* n = list.pHead; n != nullptr; n = n->pNext) {
    EXPECT_EQ(n->pPrev, prev);
    // The pointer difference is the node's index, which is valid only because the walked nodes are
    // elements of this vector.
    forward.push_back(static_cast<int>(n - nodes.data()));
    prev = n;
  }
  // On an empty list prev is still null, so the tail must be null as well.
  EXPECT_EQ(list.pTail, prev);
  return forward;
}

// Expected holds the order after this step. The steps share one list, so each row starts from the
// result of the row above it.
struct Step {
  char op;  // 'T' add tail, 'H' add head, 'U' unlink
  int node;
  std::vector<int> expected;
};

TEST(ZanLinkedList, StepsTable) {
  const Step steps[] = {
      {'T', 0, {0}},
      {'U', 0, {}},
      {'H', 1, {1}},
      {'T', 2, {1, 2}},
      {'H', 3, {3, 1, 2}},
      {'T', 4, {3, 1, 2, 4}},
      {'U', 1, {3, 2, 4}},
      {'U', 3, {2, 4}},
      {'U', 4, {2}},
      {'H', 0, {0, 2}},
      {'U', 2, {0}},
      {'U', 0, {}},
  };
  std::vector<ZanListNode> nodes(5);
  ZanList list;
  for (const auto& s : steps) {
    ZanListNode* node = &nodes[static_cast<size_t>(s.node)];
    if (s.op == 'T') {
      LinkedListAddTail(node, &list);
    } else if (s.op == 'H') {
      ZanListAddHead(node, &list);
    } else {
      LinkedListUnlink(node, &list);
      EXPECT_EQ(node->pNext, nullptr);
      EXPECT_EQ(node->pPrev, nullptr);
    }
    EXPECT_EQ(Order(list, nodes), s.expected) << s.op << s.node;
  }
  EXPECT_EQ(list.pHead, nullptr);
}

TEST(ZanLinkedList, NullArgumentsDoNothing) {
  ZanList list;
  ZanListNode node;
  LinkedListAddTail(nullptr, &list);
  ZanListAddHead(nullptr, &list);
  LinkedListUnlink(nullptr, &list);
  LinkedListAddTail(&node, nullptr);
  LinkedListUnlink(&node, nullptr);
  EXPECT_EQ(list.pHead, nullptr);
  EXPECT_EQ(list.pTail, nullptr);
}

TEST(ZanLinkedList, NamesGoToTheHeadAsCopies) {
  ZanList list;
  std::string name = "first";
  ASSERT_TRUE(AddNameToList(&list, name.c_str()));
  ASSERT_TRUE(AddNameToList(&list, "second"));
  // Changing the source string after the add shows that the list kept its own copy of the text.
  name = "changed";
  std::vector<std::string> texts;
  for (ZanListNode* n = list.pHead; n != nullptr; n = n->pNext) {
    texts.emplace_back(static_cast<ZanNameNode*>(n)->pszText);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(AddNameToList(&list, nullptr));
  EXPECT_FALSE(AddNameToList(nullptr, "x"));
  FreeNameList(&list);
  EXPECT_EQ(list.pHead, nullptr);
  EXPECT_EQ(list.pTail, nullptr);
}

}  // namespace
