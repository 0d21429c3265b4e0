/*
 * This file contains the release flags of the validation (see release.h).
 */
#include "validate/release.h"

int R5_or_later = 0;
int R6_or_later = 0;
int R7_or_later = 0;
int R6plus_or_later = 0;
