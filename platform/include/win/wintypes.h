/*
 * This header defines the Windows 3.x base types and constants that the
 * product's code is written in. Only the names the product uses are here;
 * the widths follow what the product's records and calls need on Linux.
 * Valid C99 and C++.
 */
#ifndef WIN_WINTYPES_H
#define WIN_WINTYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define WIN_EXTERN_C extern "C"
#define WIN_BEGIN_DECLS extern "C" {
#define WIN_END_DECLS }
#else
#define WIN_EXTERN_C
#define WIN_BEGIN_DECLS
#define WIN_END_DECLS
#endif

/* Marks a function of the platform layer's shared libraries as exported. */
#define WINAPI_EXPORT __attribute__((visibility("default")))

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef void *LPVOID;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

/* A window. Windows of other processes get handles of their own; see winmsg.h. */
typedef struct HWND__ *HWND;
typedef struct HINSTANCE__ *HINSTANCE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* Longest DOS path the product's buffers hold, terminator included. */
#define DOS_MAX_PATH 260

#endif /* WIN_WINTYPES_H */
