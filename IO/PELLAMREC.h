/*
 * This header defines the records that PELLAML exchanges with its callers:
 * the unit (tunit), its ports (tport, portarray), PUs (tpu, puarray), map
 * entries (MapEntry, maparray) and X.25 pass-through entries
 * (TX25PassEntry). Their byte layout is part of the library's interface:
 * every record is byte-packed, integers are little-endian with fixed widths
 * (byte = uint8_t, int = int16_t, word = uint16_t, dword = uint32_t), and a
 * text field of N bytes holds a zero-terminated text of at most N-1
 * characters. Every size and field offset is checked at compile time.
 *
 * The override-table records are in OVRREC.h.
 *
 * Port numbers: the LAN port is 0 or 9 (which one depends on the call),
 * serial ports 1 to 8, WAN1 10 and WAN2 11.
 *
 * Valid C99 and C++.
 */
#ifndef PELLAMREC_H
#define PELLAMREC_H

#include <stddef.h>
#include <stdint.h>

/* Limits of the record families. */
#define PELLAM_MAX_PORTS 12
#define PELLAM_MAX_PUS 122
#define PELLAM_MAX_DEVICES 32
#define PELLAM_MAX_MAPS 242
#define PELLAM_MAX_X25PASS 120
#define PELLAM_MAX_HUNT 9
#define PELLAM_IMAC_SLOTS 10
#define PELLAM_PV_SLOTS 9

#pragma pack(push, 1)

/* One further internal MAC address with the internal ring behind it
 * (TESK units); tunit.imac slots 2 to 9 are used. */
typedef struct Imac {
  int16_t
      enair; /*    0 the slot is in use (set when its ring number is non-zero or its ring port or DLCI is read) */
  char ima[13];   /*    2 internal MAC address (12 hexadecimal digits) */
  uint16_t irn;   /*   15 internal ring number */
  char irport[5]; /*   17 port of the internal ring */
  char irdlci[5]; /*   22 DLCI of the internal ring ("0" when none) */
} Imac;

/* The unit-wide settings of one unit. */
typedef struct tunit {
  char nvd[16]; /*    0 destination MAC address of NetView PU 1 */
  char nvx[9];  /*   16 XID of NetView PU 1 */
  uint8_t rsa;  /*   25 remote SAP of NetView PU 1 */
  char ssp
      [6]; /*   26 speed of the management station serial link ("1200" to "19200") */
  uint16_t crt;          /*   32 call retry timer */
  char nd2[16];          /*   34 destination MAC address of NetView PU 2 */
  char nx2[9];           /*   50 XID of NetView PU 2 */
  uint8_t rs2;           /*   59 remote SAP of NetView PU 2 */
  int16_t producttype;   /*   60 product type code of the unit */
  char codeversion[12];  /*   62 code version of the unit ("None" when unset) */
  char description[256]; /*   74 description; lines separated by CR CR LF */
  char cid[9];           /*  330 configuration id */
  int16_t enanv1;        /*  339 NetView PU 1 enabled (0 or 1) */
  int16_t enanv2;        /*  341 NetView PU 2 enabled (0 or 1) */
  char bima[13];         /*  343 burned-in internal MAC address */
  char ima[13];          /*  356 internal MAC address */
  uint16_t irn;          /*  369 internal ring number */
  uint8_t ibn;           /*  371 internal bridge number */
  Imac imac
      [10]; /*  372 further internal MAC addresses with their rings, slot n = 2..9 (slots 0 and 1 stay empty) */
  char nvdestname1
      [14]; /*  642 destination name of NetView PU 1 ("None" when none) */
  char nvdestname2[14]; /*  656 destination name of NetView PU 2 */
  int16_t
      imaistrfmt; /*  670 IMA text form: 1 = IMA values are read whole, 0 = the last character of each IMA value is dropped when read */
  char mgrconnection
      [16]; /*  672 how the manager reaches the unit ("LAN", "IMA", ...) */
  int16_t enamgmtgtwy; /*  688 management gateway enabled */
  uint8_t spl;         /*  690 serial port logoff timer */
  int16_t AllowAsDest; /*  691 the unit may be chosen as a destination */
  uint16_t brp;        /*  693 bridge priority */
  uint8_t mag;         /*  695 bridging maximum age (6 to 40) */
  uint8_t hlt;         /*  696 bridging hello timer (1 to 10) */
  uint8_t nvssap1;     /*  697 source SAP of NetView PU 1 */
  uint8_t nvssap2;     /*  698 source SAP of NetView PU 2 */
  char nvmap1[5];      /*  699 mapped port of NetView PU 1 */
  char nvmap2[5];      /*  704 mapped port of NetView PU 2 */
  char nvcontyp1
      [12]; /*  709 connection type of NetView PU 1 ("Answer" or "Originate") */
  char nvcontyp2[12];  /*  721 connection type of NetView PU 2 */
  uint8_t nvhsdlctpa1; /*  733 HSDLC TPA of NetView PU 1 */
  uint8_t nvhsdlctpa2; /*  734 HSDLC TPA of NetView PU 2 */
  uint8_t nvhsdlcgpa1; /*  735 HSDLC TGPA of NetView PU 1 */
  uint8_t nvhsdlcgpa2; /*  736 HSDLC TGPA of NetView PU 2 */
  int16_t enasnmp;     /*  737 SNMP in use */
  char slo[41];        /*  739 SNMP text SLO (blanks allowed) */
  char sna[41];        /*  780 SNMP text SNA */
  char sco[41];        /*  821 SNMP text SCO */
  char cna[41];        /*  862 SNMP community name */
  char cip[16];        /*  903 SNMP community IP address */
  int16_t ctp;         /*  919 SNMP traps on (1) or off (0) */
  char cac[3];         /*  921 SNMP community access */
  char nvdlci1[5];     /*  924 DLCI of NetView PU 1 */
  char nvdlci2[5];     /*  929 DLCI of NetView PU 2 */
  int16_t enb;         /*  934 flag ENB */
  uint8_t bdl;         /*  936 bridging delay (1 to 4) */
  int16_t fix;         /*  937 filter flag FIX */
  int16_t fip;         /*  939 filter flag FIP (IP) */
  int16_t fnb;         /*  941 filter flag FNB */
  int16_t fsn;         /*  943 filter flag FSN */
  int16_t fsm;         /*  945 filter flag FSM */
  int16_t fwo;         /*  947 filter flag FWO */
  int16_t ixtgbl;      /*  949 IPX bridging target: 1 = all ports */
  char ixtp[5];        /*  951 IPX bridging target port */
  uint16_t ixtd;       /*  956 IPX bridging target DLCI */
  int16_t iptgbl;      /*  958 IP bridging target: 1 = all ports */
  char iptp[5];        /*  960 IP bridging target port */
  uint16_t iptd;       /*  965 IP bridging target DLCI */
  int16_t nbtgbl;      /*  967 NetBIOS bridging target: 1 = all ports */
  char nbtp[5];        /*  969 NetBIOS bridging target port */
  uint16_t nbtd;       /*  974 NetBIOS bridging target DLCI */
  int16_t sntgbl;      /*  976 SNA/LLC2 bridging target: 1 = all ports */
  char sntp[5];        /*  978 SNA/LLC2 bridging target port */
  uint16_t sntd;       /*  983 SNA/LLC2 bridging target DLCI */
  int16_t ottgbl;      /*  985 other traffic bridging target: 1 = all ports */
  char ottp[5];        /*  987 other traffic bridging target port */
  uint16_t ottd;       /*  992 other traffic bridging target DLCI */
  char srp[7];         /*  994 traffic priority SRP */
  char ltp[7];         /* 1001 traffic priority LTP */
  char slp[7];         /* 1008 traffic priority SLP */
  char ipp[7];         /* 1015 IP traffic priority */
  char ixp[7];         /* 1022 IPX traffic priority */
  char nbp[7];         /* 1029 NetBIOS traffic priority */
  char ott[7];         /* 1036 other traffic priority */
  int16_t tbp;         /* 1043 flag TBP */
  uint32_t bat;        /* 1045 bridge aging timer (10 to 60000) */
  uint8_t hbw;         /* 1049 bandwidth share HBW, percent */
  uint8_t mbw;         /* 1050 bandwidth share MBW, percent */
  uint8_t lbw;         /* 1051 bandwidth share LBW, percent */
  int16_t tpe;         /* 1052 T7 enabled */
  char tsp[7];         /* 1054 T7 speed */
  char tpa[5];         /* 1061 T7 parity (None, Even, Odd) */
  char tdb[2];         /* 1066 T7 data bits */
  char tst[4];         /* 1068 T7 stop bits */
  uint16_t tid;        /* 1072 T7 idle timer, milliseconds */
  uint16_t t7g;        /* 1074 T7 transmit frame gap, milliseconds */
  uint16_t tfc;        /* 1076 T7 receive forwarding count */
  char tip[16];        /* 1078 T7 IP address */
  uint16_t tpn;        /* 1094 T7 UDP port number */
  int16_t sle;         /* 1096 SLIP enabled */
  char sus[10];        /* 1098 SLIP use (End, Modem, Routing) */
  char sps[7];         /* 1108 SLIP speed */
  char ssb[4];         /* 1115 SLIP stop bits */
  uint16_t sit;        /* 1119 SLIP idle timer */
  char sip[16];        /* 1121 SLIP IP address */
  char snk[16];        /* 1137 SLIP network mask */
  char sdg[16];        /* 1153 SLIP default gateway */
  char ser[10];        /* 1169 SLIP setting SER (Yes, No) */
  int16_t ebg;         /* 1179 flag EBG */
  uint8_t mpd;         /* 1181 setting MPD */
  int16_t mde;         /* 1182 flag MDE */
  int16_t eip;         /* 1184 flag EIP */
  char erb[15];        /* 1186 setting ERB */
  char rtp[8];         /* 1201 priority RTP */
  char pha[16];        /* 1209 BOOTP primary helper address */
  char sha[16];        /* 1225 BOOTP secondary helper address */
  int16_t eix;         /* 1241 IPX enabled */
  char rxp[8];         /* 1243 priority RXP */
  int16_t eri;         /* 1251 IPX flag ERI */
  int16_t esp;         /* 1253 IPX flag ESP */
  int16_t enp;         /* 1255 IPX flag ENP */
  char ign[9];         /* 1257 IPX global node id */
  char iip[16];        /* 1266 internal IP address */
  char inm[16];        /* 1282 internal IP network mask */
  char nvdbuport1[5];  /* 1298 dial backup port of NetView PU 1 */
  char nvdbuport2[5];  /* 1303 dial backup port of NetView PU 2 */
  char nvdbudestname1[14]; /* 1308 dial backup destination of NetView PU 1 */
  char nvdbudestname2[14]; /* 1322 dial backup destination of NetView PU 2 */
  int16_t ipe;             /* 1336 flag IPE */
  int16_t exb;             /* 1338 flag EXB */
  int16_t eib;             /* 1340 flag EIB */
  int16_t ebb;             /* 1342 flag EBB */
  int16_t esb;             /* 1344 flag ESB */
  int16_t emb;             /* 1346 flag EMB */
  int16_t eob;             /* 1348 flag EOB */
  int16_t enaAutoLLC;      /* 1350 AutoLLC enabled */
  char dhd[14];            /* 1352 AutoLLC primary destination */
  char dht[5];             /* 1366 AutoLLC setting DHT */
  char dhe[5];             /* 1371 AutoLLC DLCI DHE */
  char dhp[5];             /* 1376 AutoLLC DLCI DHP */
  char dha[5];             /* 1381 AutoLLC DLCI DHA */
  char dam[14];            /* 1386 AutoLLC alternate destination */
  int16_t dbd;             /* 1400 AutoLLC flag DBD */
  char dtp[8];             /* 1402 AutoLLC priority */
  char dff[16];            /* 1410 AutoLLC frame format */
  uint16_t ipi;            /* 1426 setting IPI */
  int16_t
      AutoincSsapX25pass; /* 1428 X.25 pass-through SSAPs are numbered automatically */
  int16_t AutoincSsapQllc; /* 1430 QLLC SSAPs are numbered automatically */
  char patchid[5];         /* 1432 patch id ("None" when unset) */
  int16_t DuplicateRing2;  /* 1437 flag DuplicateRing2 */
  int16_t ipRedirect;      /* 1439 IP redirection enabled */
  uint16_t irm;   /* 1441 IP redirection response timer, milliseconds */
  uint16_t irr;   /* 1443 IP redirection number of attempts */
  uint16_t irt;   /* 1445 IP redirection PING interval, seconds */
  char nvprd1[5]; /* 1447 PRD value of NetView PU 1 */
  char nvprd2[5]; /* 1452 PRD value of NetView PU 2 */
} tunit;

/* One parallel virtual circuit of a port. */
typedef struct Pv {
  char pvport[5];  /*    0 port name, "0" when none */
  uint16_t pvdlci; /*    5 DLCI, 0 when none */
} Pv;

/* One port of a unit. */
typedef struct tport {
  uint8_t portid; /*    0 port number 0 to 11 (see the port-number rule) */
  char pss[9];    /*    1 port state text ("Enabled" / "Disabled") */
  char porttype
      [9]; /*   10 port protocol (TSDLC, HSDLC, TBSC, HBSC, TASC, HASC, XDCE, XDTE, PRJE, SRJE, XFR, DBU, TKR, ENC, ISDN) */
  char linenau[9];    /*   19 line NAU name */
  char clo[9];        /*   28 clocking (Internal, External, XI, XE) */
  char spe[7];        /*   37 line speed in kbps text ("9.6", "64.0", ...) */
  char lmp[9];        /*   44 frame-relay local management protocol */
  uint8_t lpt;        /*   53 link polling timer */
  uint8_t fsp;        /*   54 full status polling count */
  uint8_t t1;         /*   55 timer 1, seconds */
  uint8_t t2;         /*   56 timer 2, tenths of a second */
  uint8_t tti;        /*   57 timer i, seconds */
  uint8_t rws;        /*   58 receive window size */
  uint8_t tws;        /*   59 transmit window size */
  char n2[4];         /*   60 retry count */
  char car[10];       /*   64 carrier (Constant, Switched) */
  char pau[6];        /*   74 pause, seconds text ("0.20") */
  char nrz[4];        /*   80 NRZI (Yes, No) */
  char st1[4];        /*   84 SDLC T1 timer */
  char slo[4];        /*   88 slowpoll timer */
  char pra[4];        /*   92 poll rate */
  char vma[13];       /*   96 virtual MAC address */
  uint16_t vrn;       /*  109 virtual ring number */
  uint8_t vbn;        /*  111 virtual bridge number */
  char localmac[13];  /*  112 local MAC address */
  char burnedmac[13]; /*  125 burned-in MAC address */
  uint8_t lsp;        /*  138 setting LSP */
  int16_t
      slt; /*  139 flag SLT (a new TKR or ENC port of a release-1 unit takes the unit's SLT) */
  char bct
      [2]; /*  141 broadcast type N, A or S (a new TKR or ENC port of a release-1 unit takes the unit's BCT) */
  uint16_t rn;           /*  143 ring number */
  uint8_t bn;            /*  145 bridge number */
  char ipa[16];          /*  146 IP address */
  char nmk[16];          /*  162 network mask */
  char ip2[16];          /*  178 second IP address */
  char nm2[16];          /*  194 second network mask */
  char dfg[16];          /*  210 primary default gateway */
  char df2[16];          /*  226 secondary default gateway */
  char eff[11];          /*  242 ethernet frame format EFF (IEEE, Ethernet-2) */
  int16_t mfs;           /*  253 flag MFS */
  char iff[11];          /*  255 ethernet frame format IFF (IEEE, Ethernet-2) */
  char DTEAddr[16];      /*  266 X.25 DTE address */
  uint8_t LWS;           /*  282 X.25 setting LWS */
  char TPS[5];           /*  283 X.25 setting TPS */
  char RPS[5];           /*  288 X.25 setting RPS */
  uint16_t LTC;          /*  293 X.25 setting LTC */
  uint16_t HTC;          /*  295 X.25 setting HTC */
  int16_t UCA;           /*  297 X.25 flag UCA */
  uint8_t RTO;           /*  299 reply timeout, seconds */
  char SessionTerm[26];  /*  300 bisync session termination text */
  char tht[4];           /*  326 setting THT */
  char phy[4];           /*  330 setting PHY */
  char par[5];           /*  334 parity */
  char dat[2];           /*  339 data bits */
  char sto[4];           /*  341 stop bits */
  uint16_t idl;          /*  345 setting IDL */
  uint16_t tfg;          /*  347 setting TFG */
  uint16_t rfc;          /*  349 setting RFC */
  int16_t esf;           /*  351 flag ESF */
  uint16_t aof;          /*  353 setting AOF */
  uint16_t cbs;          /*  355 frame-relay committed burst size */
  uint16_t ebs;          /*  357 frame-relay excess burst size */
  char sbp[25];          /*  359 setting SBP (None, GANTU) */
  uint8_t slw;           /*  384 setting SLW */
  uint8_t dlw;           /*  385 setting DLW */
  int16_t ifr;           /*  386 flag IFR */
  uint8_t sst;           /*  388 session switch threshold */
  int16_t fst;           /*  389 flag FST */
  int16_t EnaSAPFreqCtl; /*  391 IPX SAP frequency control enabled */
  uint16_t SAPFwdInterval;    /*  393 IPX SAP forwarding interval */
  uint16_t SAPFilterInterval; /*  395 IPX SAP filter interval */
  int16_t frt;                /*  397 flag FRT */
  int16_t EnaRIPFreqCtl;      /*  399 IPX RIP frequency control enabled */
  uint16_t RIPFwdInterval;    /*  401 IPX RIP forwarding interval */
  uint16_t RIPFilterInterval; /*  403 IPX RIP filter interval */
  uint16_t ird;               /*  405 setting IRD */
  int16_t pnr;                /*  407 flag PNR */
  int16_t pxa;                /*  409 setting PXA */
  char bpt[5];                /*  411 setting BPT ("BOTH") */
  uint16_t rut;               /*  416 IPX RIP update timer */
  uint16_t rat;               /*  418 IPX RIP aging timer */
  uint16_t sut;               /*  420 IPX SAP update timer */
  uint16_t sat;               /*  422 IPX SAP aging timer */
  char dct[8];       /*  424 dial-backup modem type (Hayes, V25, Direct) */
  Pv pv[9];          /*  432 parallel virtual circuits, n = 1..9 */
  char dpt[5];       /*  495 setting DPT (a port name) */
  char dlp[5];       /*  500 setting DLP (a port name) */
  uint16_t dit;      /*  505 setting DIT */
  uint16_t dst;      /*  507 setting DST */
  char mis[41];      /*  509 modem text MIS */
  char mds[41];      /*  550 modem text MDS */
  char mhs[41];      /*  591 modem text MHS */
  uint16_t dti;      /*  632 dial backup timer, seconds */
  int16_t tcu;       /*  634 flag TCU */
  char dcontype[10]; /*  636 dial connection type (Originate, Answer) */
  char lff[16];      /*  646 LAN frame formats (Token, IEEE, Ethernet, All) */
  char rtu[11];      /*  662 setting RTU (No, Spanning) */
  int16_t ibs;       /*  673 flag IBS */
  int16_t cts;       /*  675 modem signal CTS used */
  int16_t dcd;       /*  677 modem signal DCD used */
  int16_t dsr;       /*  679 modem signal DSR used */
  int16_t dtr;       /*  681 modem signal DTR used */
  int16_t rts;       /*  683 modem signal RTS used */
  char rcl[8];       /*  685 setting RCL ("Default") */
  uint8_t rtc;       /*  693 setting RTC */
  int16_t rsm;       /*  694 flag RSM */
  char arp[16]; /*  696 ARP format (None, Auto, InARP, Routed, 802.5, 802.3) */
  int16_t nps;  /*  712 flag NPS */
  char ixf[16]; /*  714 setting IXF ("LLC") */
  int16_t ort;  /*  730 flag ORT */
  char dev
      [19]; /*  732 physical device type ("SERIAL", "DSU_CSU_DDS", "LAN", ...) */
  char ist[9];       /*  751 ISDN switch type ("US5ESS") */
  uint8_t ict;       /*  760 ISDN setting ICT */
  uint8_t ira;       /*  761 ISDN setting IRA */
  uint8_t icd;       /*  762 ISDN setting ICD */
  uint8_t ift;       /*  763 ISDN setting IFT */
  uint8_t ifp;       /*  764 ISDN setting IFP */
  char ils[21];      /*  765 ISDN text ILS */
  int16_t irequired; /*  786 ISDN flag IREQUIRED */
  char xfu[4];       /*  788 setting XFU ("EOM") */
  char prt[5];       /*  792 asynchronous print protocol (Pass, 2265) */
  char lid[22];      /*  797 text LID */
} tport;

/* The port slots of a unit, filled from slot 0 in file order. */
typedef struct portarray {
  tport parray[PELLAM_MAX_PORTS];
} portarray;

/* One PU (control unit) of a port, with its devices. */
typedef struct tpu {
  uint8_t puid;         /*    0 CU (PU) address, hexadecimal on the line */
  char css[9];          /*    1 PU state ("Enabled", "Disabled") */
  char cun[9];          /*   10 PU NAU name */
  char xid[9];          /*   19 XID, 8 hexadecimal digits or "0" */
  char cut[5];          /*   28 SDLC PU type (T1, T2.0, T2.1) */
  uint8_t ssa;          /*   33 source SAP */
  uint8_t rsa;          /*   34 remote SAP */
  char rma[13];         /*   35 remote MAC address */
  char gpa[3];          /*   48 group poll address (leading zeros removed) */
  uint8_t ada;          /*   51 device poll address */
  char destname[14];    /*   52 destination name ("None") */
  char altdestname[14]; /*   66 alternate destination name ("None") */
  uint8_t max;          /*   80 setting MAX */
  char contype[10];     /*   81 connection type ("Originate", "Answer") */
  char mapport[5];      /*   91 mapped port name */
  char ssapstr[4];      /*   96 mapped SAP text */
  char hsdlctpa[4];     /*  100 HSDLC TPA text */
  char hsdlctgpa[4];    /*  104 HSDLC TGPA text */
  char dlci[5];         /*  108 DLCI text */
  char prd[5];          /*  113 PRD text */
  char asd[5];          /*  118 ASD text */
  int16_t bad;          /*  123 flag BAD */
  char maxdata[5];      /*  125 maximum data text */
  char devices
      [32]
      [8]; /*  130 device model per device address (slot i = address i of dvaddr; "None", "CRT", "Printer") */
  uint8_t dlo;             /*  386 setting DLO */
  uint8_t dhi;             /*  387 setting DHI */
  char tpr[8];             /*  388 transmission priority ("Default") */
  char dat[5];             /*  396 duplex ("Full", "Half") */
  char dbuport[5];         /*  401 dial backup port ("None") */
  char dbudestname[14];    /*  406 dial backup destination ("None") */
  char altdbudestname[14]; /*  420 alternate dial backup destination ("None") */
  char cid[5];             /*  434 connection id */
  char ica[5];             /*  439 ICA text ("None") */
} tpu;

/* The PUs of one port, in the order of their first CU line. */
typedef struct puarray {
  tpu puarry[PELLAM_MAX_PUS];
} puarray;

/* One cross-connection of the unit. */
typedef struct MapEntry {
  char nau[9];             /*    0 NAU name */
  char srcxid[9];          /*    9 source XID */
  char srcport[5];         /*   18 source port name */
  char srcdlci[5];         /*   23 source DLCI */
  char srcmac[13];         /*   28 source MAC address */
  uint8_t srcdsap;         /*   41 source DSAP */
  uint8_t srcssap;         /*   42 source SSAP */
  char destxid[9];         /*   43 destination XID */
  char destport[5];        /*   52 destination port name */
  char destdlci[5];        /*   57 destination DLCI */
  char destprd[5];         /*   62 destination PRD */
  char destasd[5];         /*   67 destination ASD */
  char destname[14];       /*   72 destination name */
  char altdestname[14];    /*   86 alternate destination name */
  uint8_t destssap;        /*  100 destination SSAP */
  int16_t bad;             /*  101 flag BAD */
  char tpr[8];             /*  103 transmission priority */
  char wanaddr[16];        /*  111 WAN (X.25 DTE) address */
  char slx[4];             /*  127 SLX text ("No") */
  char calldir[4];         /*  131 call direction ("<--") */
  char dbuport[5];         /*  135 dial backup port */
  char dbudestname[14];    /*  140 dial backup destination */
  char altdbudestname[14]; /*  154 alternate dial backup destination */
  char DteName[14];        /*  168 DTE name */
  int16_t qllcveltmap;     /*  182 the entry is a QLLC VELT mapping */
  char cid
      [5]; /*  184 connection id (not set by the readers of the current kind) */
  char ica[5]; /*  189 ICA text */
} MapEntry;

typedef struct maparray {
  MapEntry mapary[PELLAM_MAX_MAPS];
} maparray;

/* One member of an X.25 pass-through hunt group. */
typedef struct THuntGroupMember {
  char X25Port[5];  /*    0 X.25 port name; empty = no member */
  char DTEName[14]; /*    5 DTE name, "None" when none */
} THuntGroupMember;

/* One X.25 pass-through entry. */
typedef struct TX25PassEntry {
  char FrLanPort[5];   /*    0 frame-relay or LAN port of the entry */
  char destname[14];   /*    5 destination name */
  uint8_t ssap;        /*   19 source SAP */
  uint8_t dsap;        /*   20 destination SAP */
  uint16_t dlci;       /*   21 DLCI */
  char farDTEName[14]; /*   23 far DTE name ("None") */
  THuntGroupMember huntGroup
      [9]; /*   37 hunt-group members, in order; the first member with an empty X25Port ends the list */
  char cid[5]; /*  208 connection id */
} TX25PassEntry;

#pragma pack(pop)

/*
 * Layout checks. C++ and C11 have static_assert; plain C99 gets a typedef
 * of an array whose size is negative when the check fails.
 */
#if defined(__cplusplus)
#define PELLAM_STATIC_ASSERT(cond, tag) static_assert(cond, #tag)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define PELLAM_STATIC_ASSERT(cond, tag) _Static_assert(cond, #tag)
#else
#define PELLAM_STATIC_ASSERT(cond, tag) \
  typedef char pellam_check_##tag[(cond) ? 1 : -1]
#endif
#define PELLAM_CHECK_SIZE(rec, size) \
  PELLAM_STATIC_ASSERT(sizeof(rec) == (size), size_##rec)
#define PELLAM_CHECK_OFFSET(rec, field, off) \
  PELLAM_STATIC_ASSERT(offsetof(rec, field) == (off), offset_##rec##_##field)

PELLAM_CHECK_SIZE(Imac, 27);
PELLAM_CHECK_SIZE(tunit, 1457);
PELLAM_CHECK_SIZE(Pv, 7);
PELLAM_CHECK_SIZE(tport, 819);
PELLAM_CHECK_SIZE(portarray, 9828);
PELLAM_CHECK_SIZE(tpu, 444);
PELLAM_CHECK_SIZE(puarray, 54168);
PELLAM_CHECK_SIZE(MapEntry, 194);
PELLAM_CHECK_SIZE(maparray, 46948);
PELLAM_CHECK_SIZE(THuntGroupMember, 19);
PELLAM_CHECK_SIZE(TX25PassEntry, 213);

/* tunit.imac[2].ima: the first slot in use. */
PELLAM_STATIC_ASSERT(offsetof(tunit, imac) + 2 * sizeof(Imac) +
                             offsetof(Imac, ima) ==
                         428,
                     offset_tunit_imac2_ima);

PELLAM_CHECK_OFFSET(Imac, enair, 0);
PELLAM_CHECK_OFFSET(Imac, ima, 2);
PELLAM_CHECK_OFFSET(Imac, irn, 15);
PELLAM_CHECK_OFFSET(Imac, irport, 17);
PELLAM_CHECK_OFFSET(Imac, irdlci, 22);
PELLAM_CHECK_OFFSET(tunit, nvd, 0);
PELLAM_CHECK_OFFSET(tunit, nvx, 16);
PELLAM_CHECK_OFFSET(tunit, rsa, 25);
PELLAM_CHECK_OFFSET(tunit, ssp, 26);
PELLAM_CHECK_OFFSET(tunit, crt, 32);
PELLAM_CHECK_OFFSET(tunit, nd2, 34);
PELLAM_CHECK_OFFSET(tunit, nx2, 50);
PELLAM_CHECK_OFFSET(tunit, rs2, 59);
PELLAM_CHECK_OFFSET(tunit, producttype, 60);
PELLAM_CHECK_OFFSET(tunit, codeversion, 62);
PELLAM_CHECK_OFFSET(tunit, description, 74);
PELLAM_CHECK_OFFSET(tunit, cid, 330);
PELLAM_CHECK_OFFSET(tunit, enanv1, 339);
PELLAM_CHECK_OFFSET(tunit, enanv2, 341);
PELLAM_CHECK_OFFSET(tunit, bima, 343);
PELLAM_CHECK_OFFSET(tunit, ima, 356);
PELLAM_CHECK_OFFSET(tunit, irn, 369);
PELLAM_CHECK_OFFSET(tunit, ibn, 371);
PELLAM_CHECK_OFFSET(tunit, imac, 372);
PELLAM_CHECK_OFFSET(tunit, nvdestname1, 642);
PELLAM_CHECK_OFFSET(tunit, nvdestname2, 656);
PELLAM_CHECK_OFFSET(tunit, imaistrfmt, 670);
PELLAM_CHECK_OFFSET(tunit, mgrconnection, 672);
PELLAM_CHECK_OFFSET(tunit, enamgmtgtwy, 688);
PELLAM_CHECK_OFFSET(tunit, spl, 690);
PELLAM_CHECK_OFFSET(tunit, AllowAsDest, 691);
PELLAM_CHECK_OFFSET(tunit, brp, 693);
PELLAM_CHECK_OFFSET(tunit, mag, 695);
PELLAM_CHECK_OFFSET(tunit, hlt, 696);
PELLAM_CHECK_OFFSET(tunit, nvssap1, 697);
PELLAM_CHECK_OFFSET(tunit, nvssap2, 698);
PELLAM_CHECK_OFFSET(tunit, nvmap1, 699);
PELLAM_CHECK_OFFSET(tunit, nvmap2, 704);
PELLAM_CHECK_OFFSET(tunit, nvcontyp1, 709);
PELLAM_CHECK_OFFSET(tunit, nvcontyp2, 721);
PELLAM_CHECK_OFFSET(tunit, nvhsdlctpa1, 733);
PELLAM_CHECK_OFFSET(tunit, nvhsdlctpa2, 734);
PELLAM_CHECK_OFFSET(tunit, nvhsdlcgpa1, 735);
PELLAM_CHECK_OFFSET(tunit, nvhsdlcgpa2, 736);
PELLAM_CHECK_OFFSET(tunit, enasnmp, 737);
PELLAM_CHECK_OFFSET(tunit, slo, 739);
PELLAM_CHECK_OFFSET(tunit, sna, 780);
PELLAM_CHECK_OFFSET(tunit, sco, 821);
PELLAM_CHECK_OFFSET(tunit, cna, 862);
PELLAM_CHECK_OFFSET(tunit, cip, 903);
PELLAM_CHECK_OFFSET(tunit, ctp, 919);
PELLAM_CHECK_OFFSET(tunit, cac, 921);
PELLAM_CHECK_OFFSET(tunit, nvdlci1, 924);
PELLAM_CHECK_OFFSET(tunit, nvdlci2, 929);
PELLAM_CHECK_OFFSET(tunit, enb, 934);
PELLAM_CHECK_OFFSET(tunit, bdl, 936);
PELLAM_CHECK_OFFSET(tunit, fix, 937);
PELLAM_CHECK_OFFSET(tunit, fip, 939);
PELLAM_CHECK_OFFSET(tunit, fnb, 941);
PELLAM_CHECK_OFFSET(tunit, fsn, 943);
PELLAM_CHECK_OFFSET(tunit, fsm, 945);
PELLAM_CHECK_OFFSET(tunit, fwo, 947);
PELLAM_CHECK_OFFSET(tunit, ixtgbl, 949);
PELLAM_CHECK_OFFSET(tunit, ixtp, 951);
PELLAM_CHECK_OFFSET(tunit, ixtd, 956);
PELLAM_CHECK_OFFSET(tunit, iptgbl, 958);
PELLAM_CHECK_OFFSET(tunit, iptp, 960);
PELLAM_CHECK_OFFSET(tunit, iptd, 965);
PELLAM_CHECK_OFFSET(tunit, nbtgbl, 967);
PELLAM_CHECK_OFFSET(tunit, nbtp, 969);
PELLAM_CHECK_OFFSET(tunit, nbtd, 974);
PELLAM_CHECK_OFFSET(tunit, sntgbl, 976);
PELLAM_CHECK_OFFSET(tunit, sntp, 978);
PELLAM_CHECK_OFFSET(tunit, sntd, 983);
PELLAM_CHECK_OFFSET(tunit, ottgbl, 985);
PELLAM_CHECK_OFFSET(tunit, ottp, 987);
PELLAM_CHECK_OFFSET(tunit, ottd, 992);
PELLAM_CHECK_OFFSET(tunit, srp, 994);
PELLAM_CHECK_OFFSET(tunit, ltp, 1001);
PELLAM_CHECK_OFFSET(tunit, slp, 1008);
PELLAM_CHECK_OFFSET(tunit, ipp, 1015);
PELLAM_CHECK_OFFSET(tunit, ixp, 1022);
PELLAM_CHECK_OFFSET(tunit, nbp, 1029);
PELLAM_CHECK_OFFSET(tunit, ott, 1036);
PELLAM_CHECK_OFFSET(tunit, tbp, 1043);
PELLAM_CHECK_OFFSET(tunit, bat, 1045);
PELLAM_CHECK_OFFSET(tunit, hbw, 1049);
PELLAM_CHECK_OFFSET(tunit, mbw, 1050);
PELLAM_CHECK_OFFSET(tunit, lbw, 1051);
PELLAM_CHECK_OFFSET(tunit, tpe, 1052);
PELLAM_CHECK_OFFSET(tunit, tsp, 1054);
PELLAM_CHECK_OFFSET(tunit, tpa, 1061);
PELLAM_CHECK_OFFSET(tunit, tdb, 1066);
PELLAM_CHECK_OFFSET(tunit, tst, 1068);
PELLAM_CHECK_OFFSET(tunit, tid, 1072);
PELLAM_CHECK_OFFSET(tunit, t7g, 1074);
PELLAM_CHECK_OFFSET(tunit, tfc, 1076);
PELLAM_CHECK_OFFSET(tunit, tip, 1078);
PELLAM_CHECK_OFFSET(tunit, tpn, 1094);
PELLAM_CHECK_OFFSET(tunit, sle, 1096);
PELLAM_CHECK_OFFSET(tunit, sus, 1098);
PELLAM_CHECK_OFFSET(tunit, sps, 1108);
PELLAM_CHECK_OFFSET(tunit, ssb, 1115);
PELLAM_CHECK_OFFSET(tunit, sit, 1119);
PELLAM_CHECK_OFFSET(tunit, sip, 1121);
PELLAM_CHECK_OFFSET(tunit, snk, 1137);
PELLAM_CHECK_OFFSET(tunit, sdg, 1153);
PELLAM_CHECK_OFFSET(tunit, ser, 1169);
PELLAM_CHECK_OFFSET(tunit, ebg, 1179);
PELLAM_CHECK_OFFSET(tunit, mpd, 1181);
PELLAM_CHECK_OFFSET(tunit, mde, 1182);
PELLAM_CHECK_OFFSET(tunit, eip, 1184);
PELLAM_CHECK_OFFSET(tunit, erb, 1186);
PELLAM_CHECK_OFFSET(tunit, rtp, 1201);
PELLAM_CHECK_OFFSET(tunit, pha, 1209);
PELLAM_CHECK_OFFSET(tunit, sha, 1225);
PELLAM_CHECK_OFFSET(tunit, eix, 1241);
PELLAM_CHECK_OFFSET(tunit, rxp, 1243);
PELLAM_CHECK_OFFSET(tunit, eri, 1251);
PELLAM_CHECK_OFFSET(tunit, esp, 1253);
PELLAM_CHECK_OFFSET(tunit, enp, 1255);
PELLAM_CHECK_OFFSET(tunit, ign, 1257);
PELLAM_CHECK_OFFSET(tunit, iip, 1266);
PELLAM_CHECK_OFFSET(tunit, inm, 1282);
PELLAM_CHECK_OFFSET(tunit, nvdbuport1, 1298);
PELLAM_CHECK_OFFSET(tunit, nvdbuport2, 1303);
PELLAM_CHECK_OFFSET(tunit, nvdbudestname1, 1308);
PELLAM_CHECK_OFFSET(tunit, nvdbudestname2, 1322);
PELLAM_CHECK_OFFSET(tunit, ipe, 1336);
PELLAM_CHECK_OFFSET(tunit, exb, 1338);
PELLAM_CHECK_OFFSET(tunit, eib, 1340);
PELLAM_CHECK_OFFSET(tunit, ebb, 1342);
PELLAM_CHECK_OFFSET(tunit, esb, 1344);
PELLAM_CHECK_OFFSET(tunit, emb, 1346);
PELLAM_CHECK_OFFSET(tunit, eob, 1348);
PELLAM_CHECK_OFFSET(tunit, enaAutoLLC, 1350);
PELLAM_CHECK_OFFSET(tunit, dhd, 1352);
PELLAM_CHECK_OFFSET(tunit, dht, 1366);
PELLAM_CHECK_OFFSET(tunit, dhe, 1371);
PELLAM_CHECK_OFFSET(tunit, dhp, 1376);
PELLAM_CHECK_OFFSET(tunit, dha, 1381);
PELLAM_CHECK_OFFSET(tunit, dam, 1386);
PELLAM_CHECK_OFFSET(tunit, dbd, 1400);
PELLAM_CHECK_OFFSET(tunit, dtp, 1402);
PELLAM_CHECK_OFFSET(tunit, dff, 1410);
PELLAM_CHECK_OFFSET(tunit, ipi, 1426);
PELLAM_CHECK_OFFSET(tunit, AutoincSsapX25pass, 1428);
PELLAM_CHECK_OFFSET(tunit, AutoincSsapQllc, 1430);
PELLAM_CHECK_OFFSET(tunit, patchid, 1432);
PELLAM_CHECK_OFFSET(tunit, DuplicateRing2, 1437);
PELLAM_CHECK_OFFSET(tunit, ipRedirect, 1439);
PELLAM_CHECK_OFFSET(tunit, irm, 1441);
PELLAM_CHECK_OFFSET(tunit, irr, 1443);
PELLAM_CHECK_OFFSET(tunit, irt, 1445);
PELLAM_CHECK_OFFSET(tunit, nvprd1, 1447);
PELLAM_CHECK_OFFSET(tunit, nvprd2, 1452);
PELLAM_CHECK_OFFSET(tport, portid, 0);
PELLAM_CHECK_OFFSET(tport, pss, 1);
PELLAM_CHECK_OFFSET(tport, porttype, 10);
PELLAM_CHECK_OFFSET(tport, linenau, 19);
PELLAM_CHECK_OFFSET(tport, clo, 28);
PELLAM_CHECK_OFFSET(tport, spe, 37);
PELLAM_CHECK_OFFSET(tport, lmp, 44);
PELLAM_CHECK_OFFSET(tport, lpt, 53);
PELLAM_CHECK_OFFSET(tport, fsp, 54);
PELLAM_CHECK_OFFSET(tport, t1, 55);
PELLAM_CHECK_OFFSET(tport, t2, 56);
PELLAM_CHECK_OFFSET(tport, tti, 57);
PELLAM_CHECK_OFFSET(tport, rws, 58);
PELLAM_CHECK_OFFSET(tport, tws, 59);
PELLAM_CHECK_OFFSET(tport, n2, 60);
PELLAM_CHECK_OFFSET(tport, car, 64);
PELLAM_CHECK_OFFSET(tport, pau, 74);
PELLAM_CHECK_OFFSET(tport, nrz, 80);
PELLAM_CHECK_OFFSET(tport, st1, 84);
PELLAM_CHECK_OFFSET(tport, slo, 88);
PELLAM_CHECK_OFFSET(tport, pra, 92);
PELLAM_CHECK_OFFSET(tport, vma, 96);
PELLAM_CHECK_OFFSET(tport, vrn, 109);
PELLAM_CHECK_OFFSET(tport, vbn, 111);
PELLAM_CHECK_OFFSET(tport, localmac, 112);
PELLAM_CHECK_OFFSET(tport, burnedmac, 125);
PELLAM_CHECK_OFFSET(tport, lsp, 138);
PELLAM_CHECK_OFFSET(tport, slt, 139);
PELLAM_CHECK_OFFSET(tport, bct, 141);
PELLAM_CHECK_OFFSET(tport, rn, 143);
PELLAM_CHECK_OFFSET(tport, bn, 145);
PELLAM_CHECK_OFFSET(tport, ipa, 146);
PELLAM_CHECK_OFFSET(tport, nmk, 162);
PELLAM_CHECK_OFFSET(tport, ip2, 178);
PELLAM_CHECK_OFFSET(tport, nm2, 194);
PELLAM_CHECK_OFFSET(tport, dfg, 210);
PELLAM_CHECK_OFFSET(tport, df2, 226);
PELLAM_CHECK_OFFSET(tport, eff, 242);
PELLAM_CHECK_OFFSET(tport, mfs, 253);
PELLAM_CHECK_OFFSET(tport, iff, 255);
PELLAM_CHECK_OFFSET(tport, DTEAddr, 266);
PELLAM_CHECK_OFFSET(tport, LWS, 282);
PELLAM_CHECK_OFFSET(tport, TPS, 283);
PELLAM_CHECK_OFFSET(tport, RPS, 288);
PELLAM_CHECK_OFFSET(tport, LTC, 293);
PELLAM_CHECK_OFFSET(tport, HTC, 295);
PELLAM_CHECK_OFFSET(tport, UCA, 297);
PELLAM_CHECK_OFFSET(tport, RTO, 299);
PELLAM_CHECK_OFFSET(tport, SessionTerm, 300);
PELLAM_CHECK_OFFSET(tport, tht, 326);
PELLAM_CHECK_OFFSET(tport, phy, 330);
PELLAM_CHECK_OFFSET(tport, par, 334);
PELLAM_CHECK_OFFSET(tport, dat, 339);
PELLAM_CHECK_OFFSET(tport, sto, 341);
PELLAM_CHECK_OFFSET(tport, idl, 345);
PELLAM_CHECK_OFFSET(tport, tfg, 347);
PELLAM_CHECK_OFFSET(tport, rfc, 349);
PELLAM_CHECK_OFFSET(tport, esf, 351);
PELLAM_CHECK_OFFSET(tport, aof, 353);
PELLAM_CHECK_OFFSET(tport, cbs, 355);
PELLAM_CHECK_OFFSET(tport, ebs, 357);
PELLAM_CHECK_OFFSET(tport, sbp, 359);
PELLAM_CHECK_OFFSET(tport, slw, 384);
PELLAM_CHECK_OFFSET(tport, dlw, 385);
PELLAM_CHECK_OFFSET(tport, ifr, 386);
PELLAM_CHECK_OFFSET(tport, sst, 388);
PELLAM_CHECK_OFFSET(tport, fst, 389);
PELLAM_CHECK_OFFSET(tport, EnaSAPFreqCtl, 391);
PELLAM_CHECK_OFFSET(tport, SAPFwdInterval, 393);
PELLAM_CHECK_OFFSET(tport, SAPFilterInterval, 395);
PELLAM_CHECK_OFFSET(tport, frt, 397);
PELLAM_CHECK_OFFSET(tport, EnaRIPFreqCtl, 399);
PELLAM_CHECK_OFFSET(tport, RIPFwdInterval, 401);
PELLAM_CHECK_OFFSET(tport, RIPFilterInterval, 403);
PELLAM_CHECK_OFFSET(tport, ird, 405);
PELLAM_CHECK_OFFSET(tport, pnr, 407);
PELLAM_CHECK_OFFSET(tport, pxa, 409);
PELLAM_CHECK_OFFSET(tport, bpt, 411);
PELLAM_CHECK_OFFSET(tport, rut, 416);
PELLAM_CHECK_OFFSET(tport, rat, 418);
PELLAM_CHECK_OFFSET(tport, sut, 420);
PELLAM_CHECK_OFFSET(tport, sat, 422);
PELLAM_CHECK_OFFSET(tport, dct, 424);
PELLAM_CHECK_OFFSET(tport, pv, 432);
PELLAM_CHECK_OFFSET(tport, dpt, 495);
PELLAM_CHECK_OFFSET(tport, dlp, 500);
PELLAM_CHECK_OFFSET(tport, dit, 505);
PELLAM_CHECK_OFFSET(tport, dst, 507);
PELLAM_CHECK_OFFSET(tport, mis, 509);
PELLAM_CHECK_OFFSET(tport, mds, 550);
PELLAM_CHECK_OFFSET(tport, mhs, 591);
PELLAM_CHECK_OFFSET(tport, dti, 632);
PELLAM_CHECK_OFFSET(tport, tcu, 634);
PELLAM_CHECK_OFFSET(tport, dcontype, 636);
PELLAM_CHECK_OFFSET(tport, lff, 646);
PELLAM_CHECK_OFFSET(tport, rtu, 662);
PELLAM_CHECK_OFFSET(tport, ibs, 673);
PELLAM_CHECK_OFFSET(tport, cts, 675);
PELLAM_CHECK_OFFSET(tport, dcd, 677);
PELLAM_CHECK_OFFSET(tport, dsr, 679);
PELLAM_CHECK_OFFSET(tport, dtr, 681);
PELLAM_CHECK_OFFSET(tport, rts, 683);
PELLAM_CHECK_OFFSET(tport, rcl, 685);
PELLAM_CHECK_OFFSET(tport, rtc, 693);
PELLAM_CHECK_OFFSET(tport, rsm, 694);
PELLAM_CHECK_OFFSET(tport, arp, 696);
PELLAM_CHECK_OFFSET(tport, nps, 712);
PELLAM_CHECK_OFFSET(tport, ixf, 714);
PELLAM_CHECK_OFFSET(tport, ort, 730);
PELLAM_CHECK_OFFSET(tport, dev, 732);
PELLAM_CHECK_OFFSET(tport, ist, 751);
PELLAM_CHECK_OFFSET(tport, ict, 760);
PELLAM_CHECK_OFFSET(tport, ira, 761);
PELLAM_CHECK_OFFSET(tport, icd, 762);
PELLAM_CHECK_OFFSET(tport, ift, 763);
PELLAM_CHECK_OFFSET(tport, ifp, 764);
PELLAM_CHECK_OFFSET(tport, ils, 765);
PELLAM_CHECK_OFFSET(tport, irequired, 786);
PELLAM_CHECK_OFFSET(tport, xfu, 788);
PELLAM_CHECK_OFFSET(tport, prt, 792);
PELLAM_CHECK_OFFSET(tport, lid, 797);
PELLAM_CHECK_OFFSET(tpu, puid, 0);
PELLAM_CHECK_OFFSET(tpu, css, 1);
PELLAM_CHECK_OFFSET(tpu, cun, 10);
PELLAM_CHECK_OFFSET(tpu, xid, 19);
PELLAM_CHECK_OFFSET(tpu, cut, 28);
PELLAM_CHECK_OFFSET(tpu, ssa, 33);
PELLAM_CHECK_OFFSET(tpu, rsa, 34);
PELLAM_CHECK_OFFSET(tpu, rma, 35);
PELLAM_CHECK_OFFSET(tpu, gpa, 48);
PELLAM_CHECK_OFFSET(tpu, ada, 51);
PELLAM_CHECK_OFFSET(tpu, destname, 52);
PELLAM_CHECK_OFFSET(tpu, altdestname, 66);
PELLAM_CHECK_OFFSET(tpu, max, 80);
PELLAM_CHECK_OFFSET(tpu, contype, 81);
PELLAM_CHECK_OFFSET(tpu, mapport, 91);
PELLAM_CHECK_OFFSET(tpu, ssapstr, 96);
PELLAM_CHECK_OFFSET(tpu, hsdlctpa, 100);
PELLAM_CHECK_OFFSET(tpu, hsdlctgpa, 104);
PELLAM_CHECK_OFFSET(tpu, dlci, 108);
PELLAM_CHECK_OFFSET(tpu, prd, 113);
PELLAM_CHECK_OFFSET(tpu, asd, 118);
PELLAM_CHECK_OFFSET(tpu, bad, 123);
PELLAM_CHECK_OFFSET(tpu, maxdata, 125);
PELLAM_CHECK_OFFSET(tpu, devices, 130);
PELLAM_CHECK_OFFSET(tpu, dlo, 386);
PELLAM_CHECK_OFFSET(tpu, dhi, 387);
PELLAM_CHECK_OFFSET(tpu, tpr, 388);
PELLAM_CHECK_OFFSET(tpu, dat, 396);
PELLAM_CHECK_OFFSET(tpu, dbuport, 401);
PELLAM_CHECK_OFFSET(tpu, dbudestname, 406);
PELLAM_CHECK_OFFSET(tpu, altdbudestname, 420);
PELLAM_CHECK_OFFSET(tpu, cid, 434);
PELLAM_CHECK_OFFSET(tpu, ica, 439);
PELLAM_CHECK_OFFSET(MapEntry, nau, 0);
PELLAM_CHECK_OFFSET(MapEntry, srcxid, 9);
PELLAM_CHECK_OFFSET(MapEntry, srcport, 18);
PELLAM_CHECK_OFFSET(MapEntry, srcdlci, 23);
PELLAM_CHECK_OFFSET(MapEntry, srcmac, 28);
PELLAM_CHECK_OFFSET(MapEntry, srcdsap, 41);
PELLAM_CHECK_OFFSET(MapEntry, srcssap, 42);
PELLAM_CHECK_OFFSET(MapEntry, destxid, 43);
PELLAM_CHECK_OFFSET(MapEntry, destport, 52);
PELLAM_CHECK_OFFSET(MapEntry, destdlci, 57);
PELLAM_CHECK_OFFSET(MapEntry, destprd, 62);
PELLAM_CHECK_OFFSET(MapEntry, destasd, 67);
PELLAM_CHECK_OFFSET(MapEntry, destname, 72);
PELLAM_CHECK_OFFSET(MapEntry, altdestname, 86);
PELLAM_CHECK_OFFSET(MapEntry, destssap, 100);
PELLAM_CHECK_OFFSET(MapEntry, bad, 101);
PELLAM_CHECK_OFFSET(MapEntry, tpr, 103);
PELLAM_CHECK_OFFSET(MapEntry, wanaddr, 111);
PELLAM_CHECK_OFFSET(MapEntry, slx, 127);
PELLAM_CHECK_OFFSET(MapEntry, calldir, 131);
PELLAM_CHECK_OFFSET(MapEntry, dbuport, 135);
PELLAM_CHECK_OFFSET(MapEntry, dbudestname, 140);
PELLAM_CHECK_OFFSET(MapEntry, altdbudestname, 154);
PELLAM_CHECK_OFFSET(MapEntry, DteName, 168);
PELLAM_CHECK_OFFSET(MapEntry, qllcveltmap, 182);
PELLAM_CHECK_OFFSET(MapEntry, cid, 184);
PELLAM_CHECK_OFFSET(MapEntry, ica, 189);
PELLAM_CHECK_OFFSET(TX25PassEntry, FrLanPort, 0);
PELLAM_CHECK_OFFSET(TX25PassEntry, destname, 5);
PELLAM_CHECK_OFFSET(TX25PassEntry, ssap, 19);
PELLAM_CHECK_OFFSET(TX25PassEntry, dsap, 20);
PELLAM_CHECK_OFFSET(TX25PassEntry, dlci, 21);
PELLAM_CHECK_OFFSET(TX25PassEntry, farDTEName, 23);
PELLAM_CHECK_OFFSET(TX25PassEntry, huntGroup, 37);
PELLAM_CHECK_OFFSET(TX25PassEntry, cid, 208);
PELLAM_CHECK_OFFSET(Pv, pvport, 0);
PELLAM_CHECK_OFFSET(Pv, pvdlci, 5);
PELLAM_CHECK_OFFSET(THuntGroupMember, X25Port, 0);
PELLAM_CHECK_OFFSET(THuntGroupMember, DTEName, 5);

#include "OVRREC.h"

#endif /* PELLAMREC_H */
