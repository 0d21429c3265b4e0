/*
 * This header defines the clean-up of a destination installed over: the
 * network manager's data file moves into WORK, then the files at the top
 * level of the destination go (the subdirectories stay).
 */
#ifndef OSTREL_CLEANUP_H
#define OSTREL_CLEANUP_H

#include "SETUP.h"

namespace ostrel {

/* Only when installing over an existing directory (ExistingDir); D is the
 * normalised DestDir. Raises InstallError before anything is deleted when
 * FENNORL.DAT cannot be moved. */
void CleanTopLevel(Setup &s);

}  // namespace ostrel

#endif /* OSTREL_CLEANUP_H */
