/*
 * This file contains MessageBox: the hook a test installs, the handler a
 * dialog layer installs, and the standard-error form used when neither
 * answers, which writes "caption: text" and answers with the default button.
 */
#include "win/msgbox.h"

#include <stdio.h>

#include "beep.h"

namespace {

/* The buttons of each box type, left to right. */
struct ButtonSet {
  int count;
  int ids[3];
};
const ButtonSet kButtons[] = {
    /* MB_OK */ {1, {IDOK}},
    /* MB_OKCANCEL */ {2, {IDOK, IDCANCEL}},
    /* MB_ABORTRETRYIGNORE */ {3, {IDABORT, IDRETRY, IDIGNORE}},
    /* MB_YESNOCANCEL */ {3, {IDYES, IDNO, IDCANCEL}},
    /* MB_YESNO */ {2, {IDYES, IDNO}},
    /* MB_RETRYCANCEL */ {2, {IDRETRY, IDCANCEL}},
};

/* Windows' caption when none is given. */
constexpr char kDefaultCaption[] = "Error";

int StderrBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  fprintf(stderr, "%s: %s\n", caption, text);
  fflush(stderr);
  return MessageBoxDefaultResult(style);
}

MessageBoxHandler g_handler = StderrBox;
MessageBoxHook g_hook = nullptr;
void *g_hookCtx = nullptr;
void (*g_beep)(UINT) = nullptr; /* the dialog layer's bell, when it runs */

}  // namespace

extern "C" {

int MessageBoxDefaultResult(UINT style) {
  UINT type = style & MB_TYPEMASK;
  const ButtonSet &set = type < sizeof kButtons / sizeof kButtons[0]
                             ? kButtons[type]
                             : kButtons[MB_OK];
  UINT def = (style & MB_DEFMASK) >> 8;
  return set.ids[def < static_cast<UINT>(set.count) ? def : 0];
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  if (!text) text = "";
  if (!caption) caption = kDefaultCaption;
  if (g_hook) {
    int answer = g_hook(owner, text, caption, style, g_hookCtx);
    if (answer != 0) return answer;
  }
  return g_handler(owner, text, caption, style);
}

void MessageBeep(UINT type) {
  if (g_beep) g_beep(type);
}

void KolvSetBeepHandler(void (*beep)(UINT type)) {
  g_beep = beep;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler old = g_handler == StderrBox ? nullptr : g_handler;
  g_handler = handler ? handler : StderrBox;
  return old;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook, void *ctx) {
  MessageBoxHook old = g_hook;
  g_hook = hook;
  g_hookCtx = ctx;
  return old;
}

}  // extern "C"
