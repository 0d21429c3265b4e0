/*
 * This header defines DDest, the destination list editor's main window
 * (dialog 502): the list of destinations in name order under its column
 * header, the menu, toolbar and status line, the commands, and the close
 * rules, among them the close request "wm_CloseNow" of other programs and
 * the message 0x1400 of a second instance.
 *
 *   made (log opened, list loaded, registered with the network manager)
 *     -> RunModal: commands; Modified 1 after an add, accepted modify or
 *        delete, 0 after a save
 *     -> close query (kill) allows, or "wm_CloseNow" -> loop ends
 *     -> destroyed (NMCLIENTEND)
 */
#ifndef EDITOR_DDEST_H
#define EDITOR_DDEST_H

#include <memory>
#include <string>

#include "DESTSTORE.h"
#include "ENTRIES.h"
#include "win/dialog.h"

namespace morvel {

/* The window title, also what a second instance looks for. */
extern const char *const kEditorTitle;
/* Sent by a second instance to bring the running editor forward. */
constexpr UINT WM_DEST_ACTIVATE = 0x1400;
/* The client kind the editor registers as with the network manager. */
constexpr int kNmClientKind = 11;

/* The help file of a program: its path, cut to 119 characters, with the
 * last three characters replaced by "hlp" when it is longer than four
 * (".../MORVEL.EXE" gives ".../MORVEL.hlp", which ships beside it). */
std::string HelpFileOf(const char *programPath);

class DDest : public ui::Dialog {
 public:
  explicit DDest(const DestStore &store = MorvellStore());
  ~DDest() override;

  int Modified = 0;
  UINT wm_CloseNow = 0;
  std::unique_ptr<TEntries> pEntries;

 protected:
  void OnInit() override;
  void OnCommand(int id, int notify) override;
  bool CanClose() override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  /* The close query; closeNow: asked by "wm_CloseNow" (Yes and No only).
   * True when the close may go on. */
  bool kill(bool closeNow);
  /* Replaces the stored list; reports a failure and keeps Modified. */
  bool SaveList();
  void SetMenuStates();
  /* Inserts the record in order, with its line, and selects it. */
  void InsertEntry(const THostDestRec &rec);
  void RemoveEntry(int index);

  void CmSave();
  void CmAdd();
  void CmModify();
  void CmDelete();
  void CmHelp();

  const DestStore &store_;
};

}  // namespace morvel

#endif /* EDITOR_DDEST_H */
