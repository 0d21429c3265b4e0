/*
 * This header defines the release flags of the validation: statics of the
 * validation module that the validation's entry sets from the staged
 * unit's product type before anything is tested, and that the keyword
 * rules, the predicates and the validators read.
 *
 *   R5_or_later     not of release level 4 or lower (set once per call)
 *   R6_or_later     R5_or_later and not of release level 5 (once per call)
 *   R7_or_later     R6_or_later and not of release level 6 (once per call)
 *   R6plus_or_later R6_or_later and (not of release level 6, or the
 *                   unit's code version at step level 5) (per unit entry)
 *
 * All are 0 until the entry sets them; a test sets them directly.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_RELEASE_H
#define PELLAML_VALIDATE_RELEASE_H

extern int R5_or_later;
extern int R6_or_later;
extern int R7_or_later;
extern int R6plus_or_later;

#endif /* PELLAML_VALIDATE_RELEASE_H */
