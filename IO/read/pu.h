/*
 * This header defines the PU reader's shared pieces: the device addresses
 * of a PU's 32 device slots and the counting rule behind GETPUCOUNT, which
 * GETPU also uses so that it never fills more records than were counted.
 * The exports GETPUCOUNT and GETPU are in PELLAML.h.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_READ_PU_H
#define PELLAML_READ_PU_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"
#include "read/familytext.h"

class UnitFile;

/* Device address of each device slot, in slot order ("40", "C1".."C9",
 * "4A".."4F", "50", "D1".."D9", "5A".."5F"). */
extern const char *const dvaddr[PELLAM_MAX_DEVICES];

/* The counting rule of GETPUCOUNT, fed one "CFG POR" line at a time: a CU
 * line of the port counts unless it continues the CU address of the port's
 * previous CU line (compared as text) or is a device line. */
class PuCounter {
 public:
  explicit PuCounter(uint8_t portid) : portid_(portid) {}
  void PorLine(std::string_view line);
  uint8_t Count() const { return static_cast<uint8_t>(count_); }
  uint8_t Port() const { return portid_; }

 private:
  uint8_t portid_;
  unsigned count_ = 0;  // at most 255
  char prev_[2] = {};   // the previous CU address
  size_t prevLen_ = 0;
  PortCache ports_;
};

/* The number of CUs of port portid (LAN 0) by the counting rule, at most 255. */
uint8_t CountPUs(const UnitFile &file, uint8_t portid);

#endif /* PELLAML_READ_PU_H */
