/*
 * This file contains the value and pair tables of the unit configuration
 * file's keyword values and their two lookups.
 */
#include "fields/valtables.h"

#include "text/fieldtext.h"

// Maps loosely typed values to one fixed spelling by scanning small null-ended tables. Both
// lookups take the first entry that begins with the input, so the order of entries decides what a
// short or empty value becomes. An input that matches no entry is copied through instead of being
// rejected, so a caller can't tell a miss from a hit.
const char *const parityTable[] = {"None", "Even", "Odd", nullptr};
const char *const susTable[] = {"End", "Modem", "Routing", nullptr};
const char *const yesnoTable[] = {"Yes", "No", nullptr};
// Order settles shared first letters: "H" gives "HSDLC" and "T" gives "TSDLC", while "HB" is
// enough to reach "HBSC".
const char *const protocolTable[] = {"TSDLC", "HSDLC", "TBSC", "HBSC",
                                     "TASC",  "HASC",  "XDCE", "XDTE",
                                     "PRJE",  "SRJE",  nullptr};
const char *const carrierTable[] = {"Constant", "Switched", nullptr};
const char *const clockingTable[] = {"Internal", "External", "XI", "XE",
                                     nullptr};
const char *const priorityTable[] = {"Default", "Urgent", "High",
                                     "Medium",  "Low",    nullptr};
// "1" stops at "1200"; "19" is the shortest input that reaches "19200".
const char *const modemSpeedTable[] = {"1200", "2400",  "4800",
                                       "9600", "19200", nullptr};
const char *const contypeTable[] = {"Originate", "Answer", nullptr};
const char *const ethernetTable[] = {"IEEE", "Ethernet-2", nullptr};
const char *const defyesnoTable[] = {"Default", "Yes", "No", nullptr};
const char *const lmpTable[] = {"None", "AnnexD", "AnnexA", "LMI", nullptr};
// Without the "None" entry of lmpTable, an empty value becomes "AnnexD" here, and "None" matches
// nothing and is kept as typed.
const char *const lmpOldTable[] = {"AnnexD", "AnnexA", "LMI", nullptr};
const char *const sbpTable[] = {"None", "GANTU", nullptr};
const char *const bothTable[] = {"Both", nullptr};
const char *const lffTable[] = {"Token", "IEEE", "Ethernet", "All", nullptr};
const char *const arpFmtTable[] = {"None",  "Auto",  "InARP", "Routed",
                                   "802.5", "802.3", nullptr};
const char *const rtuTable[] = {"No", "Spanning", nullptr};
const char *const duplexTable[] = {"Full", "Half", nullptr};
const char *const asyncSpeedTable[] = {"1200", "2400",  "4800",
                                       "9600", "19200", nullptr};
const char *const deviceTable[] = {"CRT", "Printer", nullptr};
const char *const prtTable[] = {"Pass", "2265", nullptr};

// A short number goes to the first row it fits: "56" gives "56.0", but "48" already matches "4800"
// and gives "4.8", so the 48K row needs "48K" or "48.".
const translate portSpeedTable[] = {
    {"1200", "1.2"},     {"2400", "2.4"},     {"3600", "3.6"},
    {"4800", "4.8"},     {"7200", "7.2"},     {"9600", "9.6"},
    {"14400", "14.4"},   {"19200", "19.2"},   {"28800", "28.8"},
    {"48K", "48.0"},     {"56K", "56.0"},     {"64K", "64.0"},
    {"128K", "128.0"},   {"256K", "256.0"},   {"384K", "384.0"},
    {"512K", "512.0"},   {"768K", "768.0"},   {"1024K", "1024.0"},
    {"1544K", "1544.0"}, {"2048K", "2048.0"}, {nullptr, nullptr}};
const translate modemTypeTable[] = {{"HAYES", "Hayes"},
                                    {"V25BIS", "V25"},
                                    {"DIRECT", "Direct"},
                                    {nullptr, nullptr}};
const translate UndNoneTable[] = {{"Undefined", "None"}, {nullptr, nullptr}};
const translate BCTTable[] = {
    {"None", "N"}, {"All", "A"}, {"Single", "S"}, {nullptr, nullptr}};

void getTranslatedString(std::string_view in, const char *const *ptable,
                         char *out, size_t outSize) {
  // A null table skips the loop, so the input is copied as it stands.
  for (const char *const *entry = ptable; entry && *entry; ++entry) {
    if (StartsWithNoCase(*entry, in)) {
      CopyText(out, outSize, *entry);
      return;
    }
  }
  CopyText(out, outSize, in);
}

void getLookupString(std::string_view in, const translate *ptable, char *out,
                     size_t outSize) {
  for (const translate *pair = ptable; pair && pair->in; ++pair) {
    // Testing the out-text too keeps an already converted value stable: "19.2" misses "19200" but
    // matches its partner and stays "19.2".
    if (StartsWithNoCase(pair->in, in) || StartsWithNoCase(pair->out, in)) {
      CopyText(out, outSize, pair->out);
      return;
    }
  }
  CopyText(out, outSize, in);
}
