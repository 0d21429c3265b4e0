/*
 * This file contains the store lookups of one save (see lookupmemo.h):
 * the answers of GETENTRY and DESTGETENTRY kept for the keys and names
 * already asked while a save is under way.
 */
#include "names/lookupmemo.h"

#include <string.h>

#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

template <typename Rec>
struct Answer {
  int found = 0;
  Rec rec; /* what the store wrote into a cleared record */
};

/* Kept answers by the question's bytes; a question already asked is found
 * without a copy of its bytes. */
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const {
    return std::hash<std::string_view>()(key);
  }
};
template <typename Rec>
using Kept =
    std::unordered_map<std::string, Answer<Rec>, KeyHash, std::equal_to<>>;

/* What the save under way has asked. */
struct Active {
  bool on = false;
  Kept<TCfgEntry> entries;
  Kept<THostDestRec> dests;

  void Clear() {
    on = false;
    entries.clear();
    dests.clear();
  }
};

Active &active() {
  static Active a;
  return a;
}

/* The kept answer for key, asking the store through ask the first time;
 * the store's own answer when nothing can be kept. */
template <typename Rec, typename Ask>
int Recall(Kept<Rec> &kept, std::string_view key, Rec *rec, Ask ask) {
  try {
    auto it = kept.find(key);
    if (it == kept.end()) {
      Answer<Rec> a;
      memset(&a.rec, 0, sizeof a.rec);
      a.found = ask(&a.rec);
      it = kept.emplace(std::string(key), a).first;
    }
    if (it->second.found) *rec = it->second.rec;
    return it->second.found;
  } catch (const std::bad_alloc &) {
    return ask(rec);
  }
}

}  // namespace

SaveLookups::SaveLookups() {
  Active &a = active();
  a.Clear();
  a.on = true;
}

SaveLookups::~SaveLookups() {
  active().Clear();
}

int MemoGetEntry(TNostraKey *key, TCfgEntry *entry) {
  Active &a = active();
  if (!a.on || !key || !entry) return GETENTRY(key, entry);
  std::string_view bytes(reinterpret_cast<const char *>(key), sizeof *key);
  return Recall(a.entries, bytes, entry,
                [key](TCfgEntry *e) { return GETENTRY(key, e); });
}

int MemoDestGetEntry(const char *name, THostDestRec *rec) {
  Active &a = active();
  if (!a.on || !name || !rec) return DESTGETENTRY(name, rec);
  return Recall(a.dests, std::string_view(name), rec,
                [name](THostDestRec *d) { return DESTGETENTRY(name, d); });
}

void MemoForgetDests() {
  active().dests.clear();
}
