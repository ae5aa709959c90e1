#pragma once
// What the commands use of a document view's tools: the current tool and the editing that a
// change of tool ends. The document the view shows comes through view_document_port.h.

#include "main/command/tool.h"

namespace Command {

class ViewToolsPort {
 public:
  virtual ~ViewToolsPort() = default;
  virtual int GetTool() const = 0;
  // Makes `tool` current: what the old tool left is cleaned up and the commands that depend on the
  // tool are refreshed.
  virtual void SetTool(int tool) = 0;
  // A tool switched on becomes current; switched off, the edit tool follows.
  virtual void SwitchTool(bool on, int tool) { SetTool(on ? tool : Command::Tool::kEdit); }
  // A text search of the document's caret is running.
  virtual bool IsSearching() const = 0;
  // Ends form-field editing (no active widget).
  virtual void EndFieldEditing() = 0;
  // Makes a pending tab-order change one undoable step, then resets the editor.
  virtual void CommitTabOrder() = 0;
  // The shown pages hold form fields whose tab order can be set.
  virtual bool HasTabOrderFields() const { return false; }
  // Every shown page's fields in reading order, one undoable step per page.
  virtual void OrderTabsAutomatically() {}
  // The missing-font warning of the view, which the message bar shows.
  virtual bool IsMessageBarShown() const { return false; }
  virtual void SetMessageBarShown(bool /*shown*/) {}
};

}  // namespace Command
