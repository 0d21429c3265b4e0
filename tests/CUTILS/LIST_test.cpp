/* Tests of the TList template. */
#include "LIST.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the list's storage steps, order, searches, ranges and copying. The tests fill small lists
// of known numbers, and most compare the contents through this helper, which copies a list into a
// vector, or look at Limit, the number of slots held.
std::vector<int> items(const TList<int> &l) {
  std::vector<int> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l[static_cast<int16_t>(i)]);
  return v;
}

TEST(TList, GrowsAndShrinksInSteps) {
  TList<int> l(4, 4);
  EXPECT_EQ(l.Limit, 4);
  for (int i = 0; i < 5; ++i) l.Add(i);
  EXPECT_EQ(l.Limit, 8);
  // Free slots equal to the growth step are kept; only more than that gives a step back, so Limit
  // falls from 8 to 4 at the next Delete.
  l.Delete(0);  // 4 in use, 4 free
  EXPECT_EQ(l.Limit, 8);
  l.Delete(0);  // 3 in use, 5 free
  EXPECT_EQ(l.Limit, 4);
  EXPECT_EQ(items(l), (std::vector<int>{2, 3, 4}));
}

TEST(TList, InsertKeepsOrder) {
  TList<int> l(2, 2);
  l.Add(1);
  l.Add(2);
  l.Insert(0, 0);  // full list grows
  EXPECT_EQ(l.Limit, 4);
  l.Insert(static_cast<int16_t>(l.Count()), 3);  // at Count() appends
  // The list is 0, 1, 2, 3 here, and the 9 goes before the element at index 2.
  l.Insert(2, 9);
  EXPECT_EQ(items(l), (std::vector<int>{0, 1, 9, 2, 3}));
  EXPECT_EQ(l.Last(), 3);
}

TEST(TList, DeleteInTheMiddleAndOutOfRange) {
  TList<int> l(10, 10);
  for (int i = 0; i < 5; ++i) l.Add(i);
  l.Delete(2);
  l.Delete(7);   // no such element
  l.Delete(-1);  // no such element
  // An index beyond Count(), here 9 with 4 elements, is refused and the list is unchanged.
  EXPECT_FALSE(l.Insert(9, 5));
  EXPECT_EQ(items(l), (std::vector<int>{0, 1, 3, 4}));
}

TEST(TList, DeleteAllGivesBackTheInitialStorage) {
  TList<int> l(3, 5);
  // In steps of 5 from 3, Limit passes 8, 13 and 18 to reach 23, so the 3 below shows a real
  // release.
  for (int i = 0; i < 20; ++i) l.Add(i);
  l.DeleteAll();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Limit, 3);
  l.Add(7);
  EXPECT_EQ(items(l), (std::vector<int>{7}));
}

int isOdd(const void *e, void *) {
  return *static_cast<const int *>(e) % 2;
}

TEST(TList, Searches) {
  TList<int> l(4, 4);
  for (int v : {0, 1, 2, 3, 4}) l.Add(v);
  ASSERT_NE(l.FirstThat(isOdd, nullptr), nullptr);
  EXPECT_EQ(*l.FirstThat(isOdd, nullptr), 1);
  EXPECT_EQ(*l.LastThat(isOdd, nullptr), 3);
  // The range leaves out its stop index: 2 to 3 covers only the element 2, which is even. Were
  // index 3 included, the 3 would be found.
  EXPECT_EQ(l.FirstThat(isOdd, nullptr, 2, 3), nullptr);
  EXPECT_EQ(l.LastThat(isOdd, nullptr, 2, 3), nullptr);
  EXPECT_EQ(l.FirstThat(isOdd, nullptr, 3, 2), nullptr);
  EXPECT_EQ(*l.LastThat(isOdd, nullptr, 0, 100), 3);  // stop past the end
  TList<int> empty(1, 1);
  EXPECT_EQ(empty.FirstThat(isOdd, nullptr), nullptr);
  EXPECT_EQ(empty.LastThat(isOdd, nullptr), nullptr);
}

void sumInto(void *e, void *args) {
  *static_cast<int *>(args) += *static_cast<int *>(e);
}

TEST(TList, ForEachOverAllAndARange) {
  TList<int> l(4, 4);
  for (int v : {1, 2, 3, 4}) l.Add(v);
  int sum = 0;
  l.ForEach(sumInto, &sum);
  EXPECT_EQ(sum, 10);
  sum = 0;
  // Indexes 1 and 2 hold 2 and 3, which gives 5.
  l.ForEach(sumInto, &sum, 1, 3);
  EXPECT_EQ(sum, 5);
}

TEST(TList, AssignmentIsADeepCopy) {
  TList<int> a(2, 3), b(7, 1);
  for (int v : {1, 2, 3}) a.Add(v);
  b = a;
  EXPECT_EQ(b.Limit, a.Limit);
  EXPECT_EQ(b.GrowBy, 3);
  // The copy takes over Limit and GrowBy but keeps its own initial size.
  EXPECT_EQ(b.InitSize, 7);
  // Changing a afterwards shows that b has storage of its own.
  a[0] = 9;
  EXPECT_EQ(items(b), (std::vector<int>{1, 2, 3}));
  // Assigning a list to itself must not free the elements before they are copied.
  b = b;
  EXPECT_EQ(items(b), (std::vector<int>{1, 2, 3}));
}

// An array type cannot be assigned with '=', so this checks that the list copies such elements
// whole.
typedef char nauName[9];

TEST(TList, HoldsFixedSizeNames) {
  TList<nauName> l(10, 10);
  nauName a = "NAU1", b = "NAU2";
  l.Add(a);
  l.Insert(0, b);
  EXPECT_STREQ(l[0], "NAU2");
  EXPECT_STREQ(l[1], "NAU1");
}

}  // namespace
