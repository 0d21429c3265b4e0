/*
 * This file contains the editor's string table: the status-line texts of
 * the menu commands and the messages of the add/modify dialog's checks.
 */
#include "RESOURCE.h"

namespace morvel {
namespace {

struct StringRes {
  int id;
  const char *text;
};

constexpr StringRes kStrings[] = {
    {IDS_VALIDATION_TITLE, "Validation Error!"},
    {IDS_NAME_REQUIRED, "Destination name required."},
    {IDS_NAME_SPACES, "Spaces not allowed in destination name."},
    {IDS_NAME_UNIQUE, "Destination name must be unique."},
    {IDS_NAME_NODE, "Destination name must be unique.  Name in use by node."},
    {IDS_MAC_INVALID, "Invalid MAC Address."},
    {IDS_MAC_REQUIRED, "MAC Address Required."},
    {IDS_SAP_INVALID,
     "Invalid destination SAP.  SAP value must be between 0x04 and 0xFC and "
     "evenly divisible by 4."},
    // A stored type the dialog does not offer leaves the type list empty.
    {IDS_TYPE_REQUIRED, "Address type required."},
    {CM_SAVE, "Save the host destinations list"},
    {CM_PRINT, "Print the hosts destinations list"},
    {CM_EXIT, "Exit the application"},
    {CM_ADD, "Add a host destination entry"},
    {CM_MODIFY, "Modify the selected host destination entry"},
    {CM_DELETE, "Delete the selected host destination entry"},
    {CM_HELP, "Access on-line help"},
};

}  // namespace

const char *ResString(int id) {
  for (const StringRes &s : kStrings)
    if (s.id == id) return s.text;
  return "";
}

}  // namespace morvel
