/*
 * This header defines validparm, the rule book for single keyword values
 * of a unit: given a unit configuration keyword and its value as text, it
 * answers 0 (valid) or the ErrMsgs code (validate/errmsgs.h) of the fault.
 *
 * Numbers are decimal throughout, read as the library reads numbers
 * (Atoi16 of text/fieldtext.h: optional sign, digits, 0 when there are
 * none); the keywords TID and TPN take 32-bit numbers. Callers hand
 * numeric settings over as decimal text.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_VALIDPARM_H
#define PELLAML_VALIDATE_VALIDPARM_H

#include <stdint.h>

/* What validparm returns for a key that no rule handles. */
constexpr uint8_t kNoRule = 255;

/*
 * Upper-cases keyval in place (the caller's text is changed), then tries
 * every rule in order; a rule matches when key begins with its keyword
 * (any case, over the keyword's length), and every matching rule sets the
 * result, so the last one stands. 0: valid; kNoRule: no rule matched;
 * else the ErrMsgs code. A null keyval reads as the empty text.
 */
uint8_t validparm(const char *key, char *keyval);

/* The decimal value of a text as a 32-bit number (optional blanks and
 * sign, digits up to the first other character, 0 when there are none;
 * wraps to 32 bits). */
int32_t Atoi32(const char *text);

/* The hexadecimal value of a text as a 32-bit conversion reads it (strtol
 * with base 16: blanks, sign and "0x" accepted; saturates at the 32-bit
 * limits; 0 when there is no digit). */
int32_t Htoi32(const char *text);

#endif /* PELLAML_VALIDATE_VALIDPARM_H */
