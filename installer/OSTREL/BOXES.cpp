/*
 * This file contains the table of the installer's box kinds and the call
 * that shows one.
 */
#include "BOXES.h"

namespace ostrel {
namespace {

struct KindRow {
  BoxKind kind;
  const char *caption;
  unsigned icon;
};

constexpr KindRow kKinds[] = {
    {BoxKind::Warning, "Warning", MB_ICONEXCLAMATION},
    {BoxKind::Information, "Information", MB_ICONINFORMATION},
    {BoxKind::Error, "Error", MB_ICONSTOP},
    {BoxKind::Confirmation, "Confirm", MB_ICONQUESTION},
};

const KindRow &RowOf(BoxKind kind) {
  for (const KindRow &r : kKinds)
    if (r.kind == kind) return r;
  return kKinds[0];
}

}  // namespace

const char *BoxCaption(BoxKind kind) {
  return RowOf(kind).caption;
}

int ShowBox(BoxKind kind, const std::string &text, unsigned buttons) {
  const KindRow &r = RowOf(kind);
  return MessageBox(nullptr, text.c_str(), r.caption, buttons | r.icon);
}

}  // namespace ostrel
