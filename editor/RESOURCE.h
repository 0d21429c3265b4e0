/*
 * This header defines the resource ids of the destination list editor
 * (dialogs, controls, menu commands, strings) and the lookup of its string
 * table.
 */
#ifndef EDITOR_RESOURCE_H
#define EDITOR_RESOURCE_H

namespace morvel {

/* Dialogs and the accelerator table. */
enum : int {
  IDD_ADDMODIFY = 503,
  IDD_DEST = 502,
  IDA_DEST = 501,
  IDM_DEST = 800,
};

/* Controls of the main window (dialog 502). */
enum : int {
  IDC_DESTLIST = 100,
  IDC_HEADER = 101,
};

/* Controls of the add/modify dialog (dialog 503). */
enum : int {
  IDC_GROUP = 101,
  IDC_NAME = 102,
  IDC_TYPE = 103,
  IDC_ADDRESS = 104,
  IDC_SAP = 105,
  IDC_STATIC = -1,
};

/* Menu commands; each command's status text is the string of the same id. */
enum : int {
  CM_SAVE = 802,
  CM_PRINT = 803,  // has a status text, but no command uses it
  CM_EXIT = 804,
  CM_ADD = 806,
  CM_MODIFY = 807,
  CM_DELETE = 808,
  CM_HELP = 810,
};

/* Strings of the add/modify dialog's checks. */
enum : int {
  IDS_VALIDATION_TITLE = 101,
  IDS_NAME_REQUIRED = 102,
  IDS_NAME_SPACES = 103,
  IDS_NAME_UNIQUE = 104,
  IDS_NAME_NODE = 105,
  IDS_MAC_INVALID = 106,
  IDS_MAC_REQUIRED = 107,
  IDS_SAP_INVALID = 108,
  IDS_TYPE_REQUIRED = 109,
};

/* The text of a string resource; "" for an unknown id. */
const char *ResString(int id);

}  // namespace morvel

#endif /* EDITOR_RESOURCE_H */
