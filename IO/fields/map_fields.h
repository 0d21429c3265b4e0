/*
 * This header defines the map-entry family of the field catalogue.
 *
 * The current kind carries a map entry (MapEntry) on three positional
 * remark lines (positions.h): "REM SOURCEMAP:", "REM DESTMAP:" and "REM
 * ADESTMAP:". One row per position gives the entry's field, its read, the
 * value the line sets before its tokens, and the member of the writer's
 * view of a map-table row (MapRemarkView) written there with its form.
 *
 * The older kind rebuilds an entry from the port lines that share its
 * connection id: each line's keyword pairs go into one scratchmap per port
 * (MapOlderIndex, whole keywords, any case), from which the reader
 * assembles the entry. Where the writer's FCU, XCU and LCU lines write the
 * same keyword from a maptbl member, the keyword's row names that member
 * and its form (FindWrittenMapRow); line layout, row kinds and gates stay
 * with the writer.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_MAP_FIELDS_H
#define PELLAML_FIELDS_MAP_FIELDS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"
#include "fields/keywords.h"
#include "fields/positions.h"
#include "fields/rules.h"
#include "names/names.h"
#include "stage/maptable.h"

namespace fields {

/* ---- Current kind: the remark lines ------------------------------------ */

enum class MapLine : uint8_t { Source, Dest, AltDest };

/* A map-table row as its remark lines write it: the row, and the values
 * the writer derives for it. */
struct MapRemarkView {
  maptbl row;
  char pname[kPortNameSize];         /* the row's port name */
  uint8_t stagedRsap;                /* rsap as staged, before the writer's */
  char dte[sizeof(maptbl::DteName)]; /* DteName, or its mark */
};

const PosLine &MapRemarkLine(MapLine line);

/* ---- Named rules of the remark lines (read/map.cpp) -------------------- */
void mapPortRule(const PosRow &, char *, std::string_view);     // LAN names
void mapIcaRule(const PosRow &, char *, std::string_view);      // "UND": None
void mapDteNameRule(const PosRow &, char *, std::string_view);  // QLLC name
void mapBadRule(const PosRow &, char *, std::string_view);      // any: 1

/* ---- Older kind: the port lines of a connection id ------------------- */

/* One port of one connection id, as its lines give it. */
struct scratchmap {
  uint8_t portnum;  // 0: slot free
  char portname[5], protocol[5];
  char FCU[3], XCU[3], LCU[3];
  char XID[9], SDL[5], SSA[3], RSA[3], RMA[16], SLX[4], NAU[9], PRD[5], ASD[5],
      AMA[16], TPR[8];
  char BroadcastAllDlci[4], ICA[5];
};

struct MapOlderRow;
typedef void (*MapOlderSpecial)(const MapOlderRow &row, scratchmap &s,
                                std::string_view value);

struct MapOlderRow {
  std::string_view keyword;
  FieldRef scratch;  // in scratchmap
  Rule rule;
  const char *const *table;  // Table
  const translate *pairs;    // Lookup
  MapOlderSpecial special;   // Special
  FieldRef staged;           // in maptbl (width 0: the writer derives it)
  Written written;           // kCfgPair when a CU line writes the keyword
};

const MapOlderRow *MapOlderRows(size_t &count);
const KeywordIndex<MapOlderRow> &MapOlderIndex();

/* Reads one keyword pair of a port line into the scratch slot. */
void ApplyMapOlder(const MapOlderRow &row, scratchmap &s,
                   std::string_view value);

/* The row the CU lines write the keyword from (exact spelling); null when
 * none. */
const MapOlderRow *FindWrittenMapRow(std::string_view keyword);

/* The keyword's value in its written form: from the row's maptbl member,
 * or from field (width bytes) for a value the writer derives. */
void FormatMapWritten(const MapOlderRow &row, const maptbl &m, char *out,
                      size_t size, const char *field = nullptr,
                      size_t width = 0);

/* Named rules of the older kind (read/map.cpp). */
void mapZeroEmptyRule(const MapOlderRow &, scratchmap &, std::string_view);
void mapLcuRule(const MapOlderRow &, scratchmap &, std::string_view);

}  // namespace fields

#endif /* PELLAML_FIELDS_MAP_FIELDS_H */
