/*
 * This file contains the terminal adapter: it copies the character grid to
 * the terminal through ncurses and turns the terminal's keys and mouse
 * reports into the layer's events. The terminal is put back in its normal
 * state on every way out: Stop, exit() (atexit) and the fatal signals,
 * after which the signal takes its default course. Ctrl+C is a key, not a
 * signal, while the layer runs, and an interrupt signal from outside is
 * read as that key (the program's close query runs, as in a windowed
 * program).
 */
#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "../keys.h"
#include "../layer.h"
#include "msgsock.h"

namespace ui {

namespace {

const int kFatalSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                             SIGSEGV, SIGBUS, SIGFPE};
constexpr int kMinCols = 80, kMinRows = 24;
/* How long an Esc waits for the key it may prefix (Alt+key); a loaded
 * machine can split the two bytes. */
constexpr int kEscDelayMs = 50;

volatile sig_atomic_t g_cursesOn = 0;
volatile sig_atomic_t g_interrupted = 0;
int g_wakePipe[2] = {
    -1, -1}; /* written by the interrupt handler, polled by the loop */
bool g_handlersInstalled = false;

void RestoreTerminal() {
  if (g_cursesOn) {
    g_cursesOn = 0;
    endwin();
    fflush(stdout);
  }
}

void OnFatalSignal(int sig) {
  RestoreTerminal();
  kolv::RemoveOwnFilesNow();
  signal(sig, SIG_DFL);
  raise(sig);
}

/* While the layer runs, an interrupt is noted for the loop; once the
 * terminal is restored it ends the program as it normally would. */
void OnInterrupt(int sig) {
  if (!g_cursesOn) {
    OnFatalSignal(sig);
    return;
  }
  int saved = errno;
  g_interrupted = 1;
  if (g_wakePipe[1] >= 0) {
    char one = 1;
    ssize_t n = write(g_wakePipe[1], &one, 1);
    (void)n; /* a full pipe already wakes the loop */
  }
  errno = saved;
}

void InstallHandlers() {
  if (g_handlersInstalled) return;
  g_handlersInstalled = true;
  atexit(RestoreTerminal);
  if (pipe2(g_wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    g_wakePipe[0] = g_wakePipe[1] = -1;
  for (int sig : kFatalSignals) {
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(sig, &sa, nullptr);
  }
  struct sigaction sa {};
  sa.sa_handler = OnInterrupt;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
}

/* Ctrl+C reaches the program as a key: the terminal's interrupt character
 * is switched off in the program's mode (ncurses gives the shell's mode
 * back, with it, when the terminal is restored). */
void CtrlCAsKey() {
  termios tio{};
  if (tcgetattr(STDIN_FILENO, &tio) != 0) return;
  tio.c_cc[VINTR] = _POSIX_VDISABLE;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &tio) == 0) def_prog_mode();
}

/* Line-drawing glyphs go out as ASCII, so the terminal shows exactly the
 * text the virtual screen reads (whatever the locale and the terminal's
 * alternate character set). */
chtype CursesChar(uint16_t ch) {
  return static_cast<unsigned char>(AsciiOf(ch));
}

chtype CursesAttr(uint8_t a) {
  chtype out = 0;
  if (a & A_REV) out |= A_REVERSE;
  if (a & A_DIMMED) out |= A_DIM;
  if (a & A_BOLDED) out |= A_BOLD;
  if (a & A_ULINE) out |= A_UNDERLINE;
  return out;
}

/* A key from ncurses in the layer's codes; 0 for keys the layer ignores. */
int MapKey(int k) {
  switch (k) {
    case '\t':
      return VK_TAB;
    case KEY_BTAB:
      return VK_BACKTAB;
    case '\r':
    case '\n':
    case KEY_ENTER:
      return VK_RETURN;
    case KEY_BACKSPACE:
    case 127:
    case 8:
      return VK_BACK;
    case KEY_DC:
      return VK_DELETE;
    case KEY_IC:
      return VK_INSERT;
    case KEY_UP:
      return VK_UP;
    case KEY_DOWN:
      return VK_DOWN;
    case KEY_LEFT:
      return VK_LEFT;
    case KEY_RIGHT:
      return VK_RIGHT;
    case KEY_HOME:
      return VK_HOME;
    case KEY_END:
      return VK_END;
    case KEY_PPAGE:
      return VK_PRIOR;
    case KEY_NPAGE:
      return VK_NEXT;
    case KEY_RESIZE:
      return VK_RESIZE;
    default:
      break;
  }
  if (k >= KEY_F(1) && k <= KEY_F(12)) return VK_F1 + (k - KEY_F(1));
  if (k >= KEY_F(49) && k <= KEY_F(60)) /* Alt with a function key (xterm) */
    return VK_ALT | (VK_F1 + (k - KEY_F(49)));
  if (k >= 1 && k <= 26) return VK_CTRL | ('A' + k - 1);
  if (k >= 32 && k < 127) return k;
  const char *name = keyname(k);
  if (name && strcmp(name, "kDN3") == 0) return VK_ALT | VK_DOWN;
  if (name && strcmp(name, "kUP3") == 0) return VK_ALT | VK_UP;
  return 0;
}

class CursesTerminal : public Terminal {
 public:
  bool Start() {
    /* The one line that says why: the program adds none of its own. */
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      fprintf(stderr,
              "The program needs a terminal of at least %d x %d as its input "
              "and output.\n",
              kMinCols, kMinRows);
      return false;
    }
    if (!newterm(nullptr, stdout, stdin)) {
      fprintf(stderr, "The terminal cannot be used (TERM is not known).\n");
      return false;
    }
    g_cursesOn = 1;
    InstallHandlers();
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    if (cols < kMinCols || rows < kMinRows) {
      RestoreTerminal();
      fprintf(stderr,
              "The terminal must be at least %d x %d (it is %d x %d).\n",
              kMinCols, kMinRows, cols, rows);
      return false;
    }
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(kEscDelayMs);
    mousemask(BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED, nullptr);
    CtrlCAsKey();
    return true;
  }

  void Size(int *cols, int *rows) override { getmaxyx(stdscr, *rows, *cols); }

  void Present(const Grid &g, int caretCol, int caretRow) override {
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < g.Cols(); ++c) {
        const Cell &cell = g.At(c, r);
        mvaddch(r, c, CursesChar(cell.ch) | CursesAttr(cell.attr));
      }
    if (caretCol >= 0) {
      curs_set(1);
      move(caretRow, caretCol);
    } else {
      curs_set(0);
    }
    refresh();
  }

  int InputFd() override { return STDIN_FILENO; }
  int WakeFd() override { return g_wakePipe[0]; }

  bool Read(std::deque<InputEvent> &out) override {
    char drain[64];
    while (g_wakePipe[0] >= 0 && read(g_wakePipe[0], drain, sizeof drain) > 0) {
    }
    if (g_interrupted) {
      g_interrupted = 0;
      out.push_back(InputEvent{InputEvent::Key, kCtrlC, 0, 0, false});
    }
    bool got = false;
    for (int k; (k = getch()) != ERR;) {
      got = true;
      if (k == KEY_MOUSE) {
        MEVENT me;
        if (getmouse(&me) == OK &&
            (me.bstate & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)))
          out.push_back(InputEvent{InputEvent::Click, 0, me.x, me.y,
                                   (me.bstate & BUTTON1_DOUBLE_CLICKED) != 0});
        continue;
      }
      if (k == 27) {
        timeout(kEscDelayMs);
        int next = getch();
        nodelay(stdscr, TRUE);
        if (next == ERR) {
          out.push_back(InputEvent{InputEvent::Key, VK_ESCAPE, 0, 0, false});
          continue;
        }
        int m = MapKey(next);
        if (m >= 'a' && m <= 'z') m -= 32;
        if (m)
          out.push_back(InputEvent{InputEvent::Key, VK_ALT | m, 0, 0, false});
        continue;
      }
      if (int m = MapKey(k))
        out.push_back(InputEvent{InputEvent::Key, m, 0, 0, false});
    }
    return got;
  }

  void Beep() override { beep(); }
  void ForceRedraw() override { clearok(curscr, TRUE); }
  void Stop() override { RestoreTerminal(); }
};

}  // namespace

std::unique_ptr<Terminal> OpenCursesTerminal() {
  auto t = std::make_unique<CursesTerminal>();
  if (!t->Start()) return nullptr;
  return t;
}

}  // namespace ui
