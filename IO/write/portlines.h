/*
 * This header defines the port writer's inside: the port loop
 * (write/portlines.cpp, behind the frame's hook WritePortBlocks) builds
 * each port's head and control signals and writes the remarks every port
 * has; the protocol sections (write/portsections.cpp) continue the head
 * with the lines of the port's protocol, one table of layouts per
 * protocol.
 *
 * A port block, in file order:
 *   head of the first command line ("CFG POR <port> TYP <protocol>", or
 *   the LAN head), NAU name, control signals
 *   the protocol section (token ring, ethernet, X.25, frame relay, SDLC,
 *   bisync, RJE, asynchronous), continuing the head; its further command
 *   lines start again from startcmd
 *   the dial-backup definition (DBU ports)
 *   control-signal remarks, the ISDN line (port 11), DevPhysType
 *   the port's PU and device lines (WritePuLines)
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_PORTLINES_H
#define PELLAML_WRITE_PORTLINES_H

#include <vector>

#include "MORVELL.h"
#include "stage/staging.h"

/* Port numbers from this one on stand for no port and get no lines. */
constexpr uint8_t kFirstNoPortId = 34;

/* The protocol section of the port: the first line continues the text in
 * outbuf; returns false when no section takes the protocol (then nothing
 * is written and outbuf is left as it was). */
bool WriteProtocolSection(const TKolvField &unit, const TPortField &port);
/* The dial-backup definition of a "DBU" port: its command line on TESK
 * units from release 5 on, and its remarks. */
void WriteDialBackup(const TKolvField &unit, const TPortField &port);

/* outbuf := startcmd: the start of the port's further command lines. */
void RestartPortLine();

/* Whether text begins with prefix, compared without regard to case. */
bool PortBegins(const char *text, const char *prefix);

/* The PU and device lines of one port (write/pu*.cpp); dests is the
 * destination list (ReadDestinationList), read once for all the ports. */
void WritePuLines(const TPortField &port,
                  const std::vector<THostDestRec> &dests);

#endif /* PELLAML_WRITE_PORTLINES_H */
