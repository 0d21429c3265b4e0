/*
 * This header defines the interface of GARRINL, the product's Windows
 * utilities; only file deletion is used. Valid C99 and C++.
 */
#ifndef GARRINL_H
#define GARRINL_H

#include "outside_api.h"

WIN_BEGIN_DECLS

/* Deletes the file at a DOS path; a missing file is no error. */
OUTSIDE_API int DELETEFILE(const char *path);

WIN_END_DECLS

#endif /* GARRINL_H */
