/*
 * This header defines the per-user runtime directory that holds the
 * message sockets of the programs with top-level windows:
 * $KOLVMAN_RUNDIR when set (tests), else $XDG_RUNTIME_DIR/kolvman when
 * XDG_RUNTIME_DIR is an absolute path, else /tmp/kolvman-<uid>. It is
 * created with mode 0700 and used only when it is a real directory (no
 * symbolic link) owned by this user with no access for group or others.
 * No Windows types here.
 */
#ifndef KOLV_UI_UNIX_RUNDIR_H
#define KOLV_UI_UNIX_RUNDIR_H

#include <string>

namespace kolv {

/* The directory's path, created when missing; false with a reason in
 * *error when it cannot be made or fails the owner and mode check. */
bool RuntimeDir(std::string *path, std::string *error);

/* The same check on an existing path (exposed for tests). */
bool CheckRuntimeDir(const std::string &path, std::string *error);

}  // namespace kolv

#endif /* KOLV_UI_UNIX_RUNDIR_H */
