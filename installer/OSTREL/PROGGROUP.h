/*
 * This header defines the program group of the installed product: the
 * group and its five items, sent as macros to the program-group service.
 */
#ifndef OSTREL_PROGGROUP_H
#define OSTREL_PROGGROUP_H

#include <string>
#include <vector>

#include "SETUP.h"

namespace ostrel {

/* The macros in the order they are sent (each at most 255 characters). */
std::vector<std::string> GroupMacros(const Setup &s);

/* Sends the macros; raises InstallError when the service does not answer.
 * The macros' own results are not examined (ReplaceItem fails for an item
 * that is not there yet). */
void CreateProgramGroup(const Setup &s);

}  // namespace ostrel

#endif /* OSTREL_PROGGROUP_H */
