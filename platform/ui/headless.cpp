/*
 * This file contains the headless API of uihost.h, with which tests drive
 * the layer: keys, clicks and resizes fed into the input queue, the input
 * hook and idle timeout, the screen read back as text and attributes, the
 * bell count, and the scripted answers of message boxes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "layer.h"
#include "win/dialog.h"

namespace ui {

void FeedKey(int key) {
  TheLayer().input.push_back(InputEvent{InputEvent::Key, key, 0, 0, false});
}

void FeedKeys(std::initializer_list<int> keys) {
  for (int k : keys) FeedKey(k);
}

void FeedText(const char *text) {
  for (const char *p = text ? text : ""; *p; ++p)
    FeedKey(*p == '\n' || *p == '\r' ? static_cast<int>(VK_RETURN)
                                     : static_cast<unsigned char>(*p));
}

void FeedClick(int col, int row, bool doubleClick) {
  TheLayer().input.push_back(
      InputEvent{InputEvent::Click, 0, col, row, doubleClick});
}

void FeedResize(int cols, int rows) {
  TheLayer().input.push_back(InputEvent{
      InputEvent::Resize, 0, std::max(1, cols), std::max(1, rows), false});
}

void ClearInput() {
  TheLayer().input.clear();
}

size_t PendingInput() {
  return TheLayer().input.size();
}

void SetInputHook(std::function<void()> hook) {
  TheLayer().hook = std::move(hook);
}

void SetIdleTimeout(int ms) {
  TheLayer().idleTimeoutMs = std::max(0, ms);
}

std::vector<std::string> ScreenLines() {
  Layer &l = TheLayer();
  std::vector<std::string> lines;
  for (int r = 0; r < l.grid.Rows(); ++r) lines.push_back(l.grid.Line(r));
  return lines;
}

std::string ScreenText() {
  std::string s;
  for (const std::string &line : ScreenLines()) s += line + "\n";
  if (!s.empty()) s.pop_back();
  return s;
}

unsigned ScreenAttr(int col, int row) {
  return TheLayer().grid.At(col, row).attr;
}

bool FindOnScreen(const char *text, int *col, int *row) {
  std::vector<std::string> lines = ScreenLines();
  for (size_t r = 0; r < lines.size(); ++r) {
    size_t at = lines[r].find(text ? text : "");
    if (at != std::string::npos) {
      if (col) *col = static_cast<int>(at);
      if (row) *row = static_cast<int>(r);
      return true;
    }
  }
  return false;
}

int ScreenCols() {
  return TheLayer().grid.Cols();
}

int ScreenRows() {
  return TheLayer().grid.Rows();
}

int BeepCount() {
  return TheLayer().beeps;
}

void QueueBoxAnswer(int result) {
  TheLayer().boxAnswers.push_back(result);
}

void ClearBoxAnswers() {
  TheLayer().boxAnswers.clear();
}

const std::vector<ShownBox> &ShownBoxes() {
  return TheLayer().shownBoxes;
}

void ClearShownBoxes() {
  TheLayer().shownBoxes.clear();
}

}  // namespace ui
