/*
 * This header defines the state of one validation of a staged unit
 * (VALIDATEUNIT) and the stages that walk it:
 *
 *   entry (walk.cpp): release flags, sets, product record, counters,
 *     the host destination snapshot (lookups.cpp)
 *     for each staged unit entry:
 *       map-table checks       (walkmap.cpp)
 *       NetView and unit-wide  (unitchecks.cpp)  -- may skip the entry
 *       port walk              (portwalk.cpp)
 *         PU walk per port     (puwalk.cpp)
 *       end checks             (puwalk_end.cpp)
 *   exit (walk.cpp): X.25 pass-through check, end of the staging, result
 *
 * The checks the stages share are in walkchecks.cpp.
 *
 * The result rule. A fault writes one whole message into the caller's
 * buffer (replacing what it held) and sets errstate to 0; most faults
 * also set othererror. A fault ends the validation unless its stage says
 * otherwise; a fault that lets the checks go on is replaced by a later
 * one. A check that withdraws its own fault puts errstate and othererror
 * back to what they were before that check and leaves its message.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_WALK_H
#define PELLAML_VALIDATE_WALK_H

#include <stdint.h>
#include <string.h>
#include <strings.h>

#include <vector>

#include "MORVELL.h"
#include "stage/staging.h"
#include "text/fieldtext.h"
#include "validate/dupsets.h"
#include "validate/imageini.h"

/* How a stage leaves the walk of a unit entry. */
enum class Flow : uint8_t {
  kGoOn,      /* the next stage runs */
  kSkipEntry, /* the rest of this unit entry is skipped */
  kEnd,       /* the validation ends: the exit follows */
};

/* The state of one validation, made by its entry and dropped at its
 * exit. */
struct ValidationRun {
  char *DiagStr = nullptr;    /* the caller's buffer, kDiagStrSize bytes */
  const char *unitname = "";  /* the staging key asked for */
  TKolvField *unit = nullptr; /* the unit entry under test */
  ProductGates gates = {};    /* of the staged product type */
  int16_t steplevel = 0;      /* of the unit entry's code version */

  int16_t errstate = 1;   /* 1 while no fault is known */
  int16_t othererror = 0; /* set with most faults; per unit entry */

  /* The product record's values the later stages read. */
  uint8_t ProdRelease = 0;
  uint16_t Platform = 0;
  int cpu = 0; /* processor class QVCPU */

  TNauNameList dupnau;       /* NAU names of the unit */
  TWORDList ringNumberList;  /* ring numbers of the unit */
  uint16_t imcount[10] = {}; /* incoming-call uses of IM0 to IM9 */
  bool nvOnHsdlc[2] = {};    /* NetView PU 1 / 2 mapped to an HSDLC line */
  std::vector<THostDestRec> HostDests; /* the host destination snapshot
                                          (validate/lookups.h) */

  ImageProtocols image; /* permissions and limits of image.ini */
  int16_t ebg_on = 0;   /* the unit's excess-burst control */

  /* Kept by the port walk for the whole unit entry. */
  int maxline = 0, maxpu = 0, maxdv = 0;
  int dfgcount = 0, df2count = 0;
  bool devicesCut = false; /* maxdv passed maxdvf: no more counting */
  int countxfr = 0;
  bool foundlan = false, founddbu = false, foundlink = false;
  bool foundx25 = false, foundaccess = false, foundxid = false;
  bool badprotocol = false;

  /* A fault that ends the walk where its stage says: message, errstate 0
   * and othererror 1. */
  void Fault(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
  /* A fault that leaves othererror as it is. */
  void FaultKeep(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
};

/* errstate and othererror as they stand, to withdraw a fault again. */
struct ResultMark {
  int16_t errstate, othererror;
  explicit ResultMark(const ValidationRun &run)
      : errstate(run.errstate), othererror(run.othererror) {}
  void Restore(ValidationRun &run) const {
    run.errstate = errstate;
    run.othererror = othererror;
  }
};

/* The map-table checks of the unit entry. */
Flow CheckMapTable(ValidationRun &run);
/* The NetView PUs, the code version, image.ini, the unit name, the
 * override tables and the unit-wide settings; kSkipEntry when the entry
 * is not the one named by unitname. */
Flow CheckUnitWide(ValidationRun &run);
/* The port walk with the PU walks; it ends at the first port fault. */
void WalkPorts(ValidationRun &run);
/* The PU walk of one port and the two checks after it; true when one of
 * those checks ends the port walk. */
bool WalkPus(ValidationRun &run, TPortField &port, const char *portlabel);
/* The end checks after the port walk of a unit entry. */
Flow EndChecks(ValidationRun &run);

/* ---- Words of the checks ------------------------------------------- */

/* The text begins with the word, any case, over the word's length. */
inline bool Begins(const char *text, const char *word) {
  return StartsWithNoCase(text ? text : "", word);
}
/* The text equals the word as a whole, any case. */
inline bool Is(const char *text, const char *word) {
  return strcasecmp(text ? text : "", word) == 0;
}
/* Set: neither empty nor "0". */
inline bool IsSet(const char *text) {
  return text && text[0] && strcmp(text, "0") != 0;
}
/* Named: neither empty nor "None" (any case). */
inline bool IsNamed(const char *text) {
  return text && text[0] && !Is(text, "None");
}
/* Empty or "none" (any case). */
inline bool NoName(const char *text) {
  return !IsNamed(text);
}

/* ---- Checks the stages share (walkchecks.cpp) ---------------------- */

/* K(KEY, value) in the head form: validparm of the value under key; on a
 * code, the fault "<head>: <text>" (run.Fault). true on a fault. The
 * text value is upper-cased in place. */
bool KeyFault(ValidationRun &run, const char *key, const char *head,
              char *value);
/* The same for a number, handed over as decimal text. */
bool KeyNumFault(ValidationRun &run, const char *key, const char *head,
                 long value);

/*
 * The checks of an IP address with its mask, in their order: an address
 * given but not valid, a mask given but not valid, the mask
 * 255.255.255.255, an address given without a mask, a broadcast address
 * for the mask. Messages "<label>: <text>", the mask's under label
 * followed by " mask". An address or mask counts as given when it is not
 * empty, or with zeroIsEmpty when it is set (neither empty nor "0").
 * true on a fault (run.Fault).
 */
bool IpWithMaskFault(ValidationRun &run, const char *label, const char *ip,
                     const char *mask, bool zeroIsEmpty);

/* The staged port of the unit entry with that number (the first in
 * staging order), or null. */
TPortField *FindStagedPort(ValidationRun &run, uint8_t portid);

/* The whole validation of the staged unit: VALIDATEUNIT's work. DiagStr
 * holds at least kDiagStrSize bytes. */
int ValidateStagedUnit(const char *unitname, char *DiagStr);

#endif /* PELLAML_VALIDATE_WALK_H */
