/*
 * This header defines the staging of a unit inside PELLAML: the staged
 * unit with its ports, PUs and devices (the tree the writer and the
 * validator walk), the staged port table porttbl, the NetView PUs as
 * staged, and the one owner of this state. The map table that the same
 * staging fills is in stage/maptable.h.
 *
 * A caller stages a unit it has read and edited in this order:
 *   PUTUNIT (the unit record; its path is the staging key), PUTPORT once
 *   with every port, PUTPU once per port, PUTMAPENTRY; PUTX25PASS and the
 *   twenty override puts at any point, also before PUTUNIT.
 *
 * Lifecycle of the staging:
 *
 *   nothing staged --PUTUNIT--> staged
 *   staged --PUTUNIT--> staged (the earlier unit released first; the
 *                       override tables and X.25 entries are kept)
 *   staged --PUTPORT--> staged, ports replaced, porttbl restarted
 *   staged --PUTPU----> staged, that port's PUs replaced, map rows added
 *   staged --PUTMAPENTRY--> staged, map rows added
 *   staged --SAVEUNIT-----> saved     \   each ends with EndStaging():
 *   staged --ISDIRTY------> compared   |  nothing staged, the twenty
 *   staged --VALIDATEUNIT-> validated  |  override tables empty, no
 *   any    --DELBUFS------> released  /   X.25 entry staged
 *
 * While nothing is staged PUTPORT and PUTPU return 0. The map table's
 * rows and counters stay after the end of a staging until the next
 * PUTUNIT resets them.
 *
 * The staged entries are copies: texts cut to their width and terminated,
 * counts capped at what the records hold. The rules that turn the caller's
 * port and PU records into entries (first words, defaults, derived values)
 * are in stage/portrules.h.
 *
 * What the writer and the validator read: Staging().Unit() (the staged
 * unit entry, null when nothing is staged) with its ports and their PUs
 * in staging order, porttbl/portidx, the NetView values, and the product
 * gates of the staged unit. They use the staged unit's own product type
 * (TKolvField::producttype, Gates()), never the library's ptype, which any
 * GETUNIT during the staging changes.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STAGE_STAGING_H
#define PELLAML_STAGE_STAGING_H

#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "PELLAMREC.h"

/* One staged PU (control unit) of a port, with its devices. */
struct TCUField {
  uint8_t CUID;            /* CU address */
  char css[9];             /* PU state as put */
  char connectid[5];       /* connection id of the PU's map row */
  char css_str[3];         /* "I" when css begins with E, else "O" */
  char CUNAUName[20];      /* NAU name */
  uint8_t putype;          /* not staged */
  char puxid[10];          /* XID */
  uint8_t sap;             /* source SAP (the record's ssa) */
  uint8_t rsa;             /* remote SAP */
  char gpa[3];             /* group poll address */
  char dlci[16];           /* the record's rma; the writer puts a MAC here,
                              the validation a destination address of up
                              to 15 characters */
  uint8_t ada;             /* device poll address */
  char cut[5];             /* SDLC PU type */
  char destname[15];       /* destination, "None" when none */
  uint8_t max;             /* setting MAX */
  char contype[10];        /* connection type */
  char mapport[5];         /* mapped port name */
  char ssapstr[4];         /* mapped SAP text (hexadecimal) */
  char hsdlctpa[4];        /* HSDLC TPA text */
  char hsdlctgpa[4];       /* HSDLC TGPA text */
  char dlcir2[5];          /* the record's dlci */
  char maxdata[5];         /* maximum data text */
  char devices[32][8];     /* device model per device slot (bisync, RJE) */
  uint8_t dlo;             /* setting DLO */
  uint8_t dhi;             /* setting DHI */
  char altdestname[15];    /* alternate destination, "None" when none */
  char prd[5];             /* PRD */
  char asd[5];             /* ASD */
  int16_t bad;             /* flag BAD */
  char tpr[8];             /* transmission priority */
  char dmd[5];             /* duplex (the record's dat) */
  char dbuport[5];         /* dial backup port, "None" when none */
  char dbudestname[15];    /* dial backup destination, "None" */
  char altdbudestname[15]; /* alternate dial backup destination, "None" */
  char ica[5];             /* ICA (SDLC ports), "None" when none */
};

/* The settings of one staged port; which of them a port carries depends on
 * its protocol (stage/portrules.h). Zero where its type stages nothing. */
struct PortSettings {
  uint8_t PortID;         /* port number 0 to 11 (LAN 0) */
  char portname[5];       /* "LAN", "WAN1", "WAN2" or the number */
  char pss[9];            /* port state */
  char pss_str[3];        /* "I" when pss begins with E, else "O" */
  char PortNAUName[20];   /* line NAU name */
  char protocol[9];       /* first word of the record's porttype */
  char clocking[9];       /* CLO */
  char speed[7];          /* SPE */
  char nrzi[4];           /* NRZ */
  char carrier[10];       /* CAR */
  char pause[6];          /* PAU */
  uint8_t t1, t2, tti;    /* timers */
  char n2[4];             /* retry count */
  uint8_t xtws;           /* the record's tws */
  uint8_t xrws;           /* the record's rws */
  char lmp[9];            /* frame-relay management protocol */
  uint8_t lpt, fsp;       /* link polling timer, full status count */
  char st1[4];            /* SDLC T1 timer */
  char slo[4];            /* slowpoll timer */
  char pra[4];            /* poll rate (derived on bisync and RJE ports) */
  char vma[15];           /* virtual MAC address */
  uint16_t vrn;           /* virtual ring number */
  uint8_t vbn;            /* virtual bridge number */
  uint8_t pucnt;          /* PUs put for this port (PUTPU) */
  char localmac[13];      /* MAC */
  char burnedmac[13];     /* burned-in MAC */
  uint8_t lsp;            /* LSP */
  int16_t slt;            /* SLT flag */
  char slt_str[4];        /* "YES" when slt is 1, else "NO" */
  char bct[2];            /* broadcast type */
  uint16_t rn;            /* ring number */
  uint8_t bn;             /* bridge number */
  char ipa[16], nmk[16];  /* IP address (unpadded), network mask */
  char ip2[16], nm2[16];  /* second IP address and mask */
  char dfg[16], df2[16];  /* default gateways */
  char eff[11];           /* ethernet frame format EFF */
  int16_t mfs;            /* MFS flag */
  char mfs_str[5];        /* "Yes" when the record's mfs is 1, else "No" */
  int16_t enabridging;    /* not staged */
  char enabridge_str[4];  /* not staged */
  char iff[11];           /* ethernet frame format IFF */
  char DTEAddr[16];       /* X.25 DTE address */
  char Sense[4];          /* not staged */
  uint8_t LWS;            /* X.25 LWS */
  char TPS[5], RPS[5];    /* X.25 packet sizes */
  uint16_t LTC, HTC;      /* X.25 channels */
  int16_t UCA;            /* X.25 UCA flag */
  uint8_t RTO;            /* reply timeout */
  char SessionTerm[26];   /* bisync session termination */
  char tht[4];            /* THT */
  char phy[4], par[5];    /* async physical, parity */
  char dat[2], sto[4];    /* async data bits, stop bits */
  uint16_t idl, tfg, rfc; /* async timers */
  int16_t esf;            /* flag ESF */
  uint16_t aof;           /* AOF */
  uint16_t cbs, ebs;      /* frame-relay burst sizes */
  char sbp[25];           /* SBP */
  uint8_t slw, dlw;       /* SLW, DLW */
  int16_t ifr;            /* flag IFR */
  uint8_t sst;            /* session switch threshold */
  int16_t fst;            /* flag FST */
  int16_t EnaSAPFreqCtl;  /* IPX SAP frequency control */
  uint16_t SAPFwdInterval, SAPFilterInterval;
  int16_t frt;           /* flag FRT */
  int16_t EnaRIPFreqCtl; /* IPX RIP frequency control */
  uint16_t RIPFwdInterval, RIPFilterInterval;
  uint16_t ird;          /* IRD */
  int16_t pnr;           /* flag PNR */
  int16_t pxa;           /* PXA */
  char bpt[5];           /* BPT */
  uint16_t rut, rat;     /* IPX RIP timers */
  uint16_t sut, sat;     /* IPX SAP timers */
  char dct[8];           /* dial-backup modem type */
  Pv pv[9];              /* parallel circuits; slot 0 is never staged */
  char dpt[5], dlp[5];   /* DPT, DLP ("None" staged as empty) */
  uint16_t dit, dst;     /* DIT, DST */
  char mis[41], mds[41]; /* modem texts */
  char mhs[41];          /* modem text MHS */
  uint16_t dti;          /* dial backup timer */
  int16_t tcu;           /* flag TCU */
  char dcontype[10];     /* dial connection type */
  char lff[16];          /* LAN frame formats */
  char ipf[16];          /* not staged */
  char rtu[11];          /* RTU */
  int16_t ibs;           /* flag IBS */
  int16_t cts, dcd, dsr; /* modem signals */
  int16_t dtr, rts;      /* modem signals */
  char rcl[8];           /* RCL */
  uint8_t rtc;           /* RTC */
  int16_t rsm;           /* flag RSM */
  char arp[16];          /* ARP format */
  int16_t nps;           /* flag NPS */
  int16_t ort;           /* flag ORT */
  char dev[19];          /* physical device type */
  char ist[9];           /* ISDN switch type */
  uint8_t ict, ira, icd; /* ISDN settings */
  uint8_t ift, ifp;      /* ISDN settings */
  char ils[21];          /* ISDN text ILS */
  int16_t irequired;     /* ISDN flag */
  char xfu[4];           /* XFU, "EOM" when empty */
  char prt[5];           /* async print protocol */
  char lid[22];          /* LID */
  char ixf[16];          /* IXF */
};

/* One staged port with its PUs in the order they were put. */
struct TPortField : PortSettings {
  std::vector<TCUField> cus;
};

/* The staged unit: the caller's unit record as put (texts terminated
 * within their width), with the staging's own rules applied to its
 * members (defaults, unpadded addresses, NetView ports), and the members
 * the record does not have. producttype is the staged unit's own
 * product type, whole. */
struct TKolvField : tunit {
  std::string unitpath;          /* the staging key, as given */
  std::string KOLVName;          /* the name part of unitpath */
  uint8_t ProductType;           /* low 8 bits of producttype */
  char CodeVersion[13];          /* codeversion, "None" when empty */
  char Description[257];         /* description, lines ended by 0x02 */
  char nvconid1[5];              /* connection id of NetView PU 1's map row */
  char nvconid2[5];              /* connection id of NetView PU 2's map row */
  char dhdmac[15];               /* MAC of dhd, "0" when dhd is empty */
  char dammac[15];               /* MAC of dam, "0" when dam is empty */
  std::vector<TPortField> ports; /* in the order of the caller's array */
};

/* The staging root: the one staged unit. */
struct NetNode {
  int16_t numberofkolv = 0; /* unit entries: 1 after PUTUNIT */
  std::unique_ptr<TKolvField> kolv;
};

/* One row of the staged port table. */
struct PortTblRow {
  uint8_t portid;   /* port number as staged (LAN 0) */
  char protocol[9]; /* the port's protocol */
  char portname[5]; /* "LAN", "WAN1", ... */
  char ipaddr[16];  /* not filled by the staging */
};

/* The product predicates of the staged unit's product type, taken once by
 * PUTUNIT (each QVISRn holds for release levels 1 to n). */
struct ProductGates {
  bool r1, r2, r3, r4, r5, r6;
  bool velt, velt2r1, tesk, tesk4, buro, hascom2;
};

/* The NetView PUs as staged by PUTUNIT; read by the PU staging. */
struct StagedNetView {
  int16_t ena;  /* enanv1 / enanv2 */
  char xid[10]; /* nvx / nx2 */
  char map[5];  /* the mapped port name, "0" when not enabled */
  char cid[5];  /* connection id of its map row ("" when none) */
};

/* The one staging state of the library. */
class StagingState {
 public:
  /* The staged unit entry, null when nothing is staged. */
  TKolvField *Unit() const { return root_ ? root_->kolv.get() : nullptr; }
  /* The staging root, null when nothing is staged. */
  NetNode *Root() const { return root_.get(); }
  /* The staged unit entry whose path equals unitpath ignoring case. */
  TKolvField *FindUnit(const char *unitpath) const;
  /* The first staged port of that number; port 0 and 34 and above are no
   * port for PUs. */
  TPortField *FindPortForPus(uint8_t portid) const;
  /* Gates of the staged unit (all false when nothing is staged). */
  const ProductGates &Gates() const { return gates_; }

  /* Starts a new staging from a unit record (the earlier one released). */
  void StageUnit(const char *unitpath, const tunit &rec);
  /* Releases the staged tree only (PUTUNIT's first step). */
  void ReleaseTree();

  /* The staged port table: rows 0 to portidx - 1 in use. */
  PortTblRow porttbl[PELLAM_MAX_PORTS] = {};
  uint16_t portidx = 0;
  /* NetView PU 1 and 2 as staged (nv1sena/nv1sxid/nv1smap/nv1scid...). */
  StagedNetView nv[2] = {};

  /* Counters of the map table globalmap (stage/maptable.h). */
  uint16_t globalmapidx = 0; /* next row to fill, at most kMapSinkRow */
  uint16_t maxglobalidx = 0; /* sessions counted: N, A rows, map entries */
  uint8_t portref[PELLAM_MAX_PORTS] = {}; /* last CU of port p at p - 1 */
  uint8_t sparecu = 0;      /* last CU of rows on a port without counter */
  int16_t dbucucount = 0;   /* dial-backup CUs counted by the writer */
  bool mapoverflow = false; /* a row landed on the sink: the table is cut */

 private:
  std::unique_ptr<NetNode> root_;
  ProductGates gates_ = {};
};

/* The library's one staging state. */
StagingState &Staging();

/* Ends the staging: no tree, the twenty override tables empty, no staged
 * X.25 pass-through entry. What SAVEUNIT, ISDIRTY, VALIDATEUNIT and
 * DELBUFS do at their end. Harmless when nothing is staged. */
void EndStaging();

/* Encodes a description in place: each piece between runs of CR and LF
 * followed by the byte 0x02; an empty text stays empty. size is the
 * buffer's size; the result is cut to fit. */
void prc_description(char *desc, size_t size);

/* The product gates of a product type. */
ProductGates GatesOf(int16_t producttype);

#endif /* PELLAML_STAGE_STAGING_H */
