/*
 * This header defines what the validation reads from the release
 * description image.ini of a unit's code version: the protocol
 * permissions and the limits of lines, PUs and devices, section
 * "Protocols".
 *
 * The file is "<release directory of the product><code version>\image.ini".
 * A code version that holds a path separator ("\" or "/") or "..", or a
 * product without a release directory, reads as having no image.ini: it
 * names no folder of the release directory. A missing file or key gives
 * the key's default.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_IMAGEINI_H
#define PELLAML_VALIDATE_IMAGEINI_H

#include <stddef.h>
#include <stdint.h>

/* The section's values; permissions 0 = not allowed. */
struct ImageProtocols {
  int tbscok = 0, tsdlcok = 0, tascok = 0, hbscok = 0, hsdlcok = 0;
  int hascok = 0, prjeok = 0, srjeok = 0, x25ok = 0;
  int maxlinef = 12; /* MAXLINE */
  int maxpuf = 60;   /* MAXPU */
  int maxdvf = 254;  /* MAXDV */
};

/* Room for the path of a release description. */
constexpr size_t kImageIniPathSize = 260;

/* path := the image.ini path of the code version of that product type;
 * false, with path "", when there is none (see above). */
bool ImageIniPath(int16_t producttype, const char *codeversion, char *path,
                  size_t size);

/* The values of the code version's image.ini (all defaults without one). */
ImageProtocols ReadImageProtocols(int16_t producttype, const char *codeversion);

#endif /* PELLAML_VALIDATE_IMAGEINI_H */
