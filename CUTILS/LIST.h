/*
 * This header defines TList, the product's growable array template.
 *
 * Elements are held by value in one contiguous heap block of Limit
 * elements, of which the first nCount are in use. The block grows by
 * GrowBy elements when full and gives GrowBy elements back when more than
 * GrowBy are free after a Delete; it is replaced, never resized in place,
 * so a reference or pointer to an element stays valid only until the next
 * Add, Insert, Delete, DeleteAll or assignment. The list frees only its
 * block, never what an element points to.
 *
 * Indexes are signed 16-bit; the range forms take an unsigned 16-bit start
 * and stop for the half-open range start..stop-1. An index outside the
 * list makes Insert and Delete do nothing; operator[] and Last require a
 * valid index. When memory runs out, Add and Insert return false and leave
 * the list as it was.
 *
 * T must be trivially copyable (pointers, numbers, plain records and
 * fixed-size character arrays).
 */
#ifndef CUTILS_LIST_H
#define CUTILS_LIST_H

#include <assert.h>
#include <stdint.h>
#include <string.h>

#include <new>
#include <type_traits>

template <typename T>
class TList {
  static_assert(std::is_trivially_copyable_v<T>, "TList holds plain values");

 public:
  typedef void (*IterFunc)(void *element, void *args);
  typedef int (*CondFunc)(const void *element, void *args);

  TList(int initSize, int growBy)
      : Items(nullptr),
        InitSize(initSize > 0 ? initSize : 0),
        GrowBy(growBy > 0 ? growBy : 1),
        Limit(0),
        nCount(0) {
    Items = allocate(InitSize);
    if (Items) Limit = InitSize;
  }

  TList(const TList &other)
      : Items(nullptr),
        InitSize(other.InitSize),
        GrowBy(1),
        Limit(0),
        nCount(0) {
    *this = other;
  }

  ~TList() { delete[] Items; }

  /* Appends a copy of item. */
  bool Add(const T &item) { return Insert(static_cast<int16_t>(nCount), item); }

  /* Inserts a copy of item before the element at index (0..Count()). */
  bool Insert(int16_t index, const T &item) {
    if (index < 0 || index > nCount) return false;
    if (nCount + 1 > Limit) {
      T *grown = allocate(Limit + GrowBy);
      if (!grown) return false;
      copyElems(grown, Items, index);
      copyElems(grown + index + 1, Items + index, nCount - index);
      delete[] Items;
      Items = grown;
      Limit += GrowBy;
    } else {
      memmove(static_cast<void *>(Items + index + 1), Items + index,
              sizeof(T) * static_cast<size_t>(nCount - index));
    }
    memcpy(static_cast<void *>(Items + index), &item, sizeof(T));
    ++nCount;
    return true;
  }

  /* Removes the element at index (0..Count()-1). */
  void Delete(int16_t index) {
    if (index < 0 || index >= nCount) return;
    --nCount;
    if (Limit - nCount > GrowBy) {
      T *shrunk = allocate(Limit - GrowBy);
      if (shrunk) {
        copyElems(shrunk, Items, index);
        copyElems(shrunk + index, Items + index + 1, nCount - index);
        delete[] Items;
        Items = shrunk;
        Limit -= GrowBy;
        return;
      }
    }
    memmove(static_cast<void *>(Items + index), Items + index + 1,
            sizeof(T) * static_cast<size_t>(nCount - index));
  }

  /* Frees the storage and starts again with InitSize elements. */
  void DeleteAll() {
    delete[] Items;
    Items = allocate(InitSize);
    Limit = Items ? InitSize : 0;
    nCount = 0;
  }

  int Count() const { return nCount; }

  T &Last() const {
    assert(nCount > 0);
    return Items[nCount - 1];
  }

  T &operator[](int16_t index) const {
    assert(index >= 0 && index < nCount);
    return Items[index];
  }

  /* Deep copy: Limit, GrowBy and nCount from other; InitSize stays. */
  TList &operator=(const TList &other) {
    if (this == &other) return *this;
    T *copy = allocate(other.Limit);
    if (!copy && other.Limit > 0) return *this;
    copyElems(copy, other.Items, other.nCount);
    delete[] Items;
    Items = copy;
    Limit = other.Limit;
    GrowBy = other.GrowBy;
    nCount = other.nCount;
    return *this;
  }

  void ForEach(IterFunc iter, void *args) {
    ForEach(iter, args, 0, static_cast<uint16_t>(nCount));
  }

  void ForEach(IterFunc iter, void *args, uint16_t start, uint16_t stop) {
    for (int i = start; i < clampStop(stop); ++i) iter(&Items[i], args);
  }

  T *FirstThat(CondFunc cond, void *args) const {
    return FirstThat(cond, args, 0, static_cast<uint16_t>(nCount));
  }

  T *FirstThat(CondFunc cond, void *args, uint16_t start, uint16_t stop) const {
    for (int i = start; i < clampStop(stop); ++i) {
      if (cond(&Items[i], args)) return &Items[i];
    }
    return nullptr;
  }

  T *LastThat(CondFunc cond, void *args) const {
    return LastThat(cond, args, 0, static_cast<uint16_t>(nCount));
  }

  T *LastThat(CondFunc cond, void *args, uint16_t start, uint16_t stop) const {
    for (int i = clampStop(stop) - 1; i >= static_cast<int>(start); --i) {
      if (cond(&Items[i], args)) return &Items[i];
    }
    return nullptr;
  }

  T *Items;     /* the storage: Limit elements, the first nCount in use */
  int InitSize; /* elements allocated at construction and after DeleteAll */
  int GrowBy;   /* elements by which the storage grows and shrinks */
  int Limit;    /* elements the storage holds now */
  int nCount;   /* elements in use */

 private:
  static T *allocate(int count) {
    if (count <= 0) return nullptr;
    return new (std::nothrow) T[static_cast<size_t>(count)];
  }

  static void copyElems(T *dst, const T *src, int count) {
    if (count > 0)
      memcpy(static_cast<void *>(dst), src,
             sizeof(T) * static_cast<size_t>(count));
  }

  int clampStop(uint16_t stop) const { return stop < nCount ? stop : nCount; }
};

#endif /* CUTILS_LIST_H */
