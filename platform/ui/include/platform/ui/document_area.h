#pragma once
// The frame's tabbed area of child frames, one tab each; owns them.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/child_frame.h"

namespace Platform::Ui {

class DocumentArea {
 public:
  // Made by the frame window with the toolkit's tab widget.
  explicit DocumentArea(void* tabWidget);
  ~DocumentArea();
  DocumentArea(const DocumentArea&) = delete;
  DocumentArea& operator=(const DocumentArea&) = delete;

  // Adds a tab and makes it active.
  ChildFrame* Add(std::unique_ptr<ChildFrame> child);
  // Takes the child out of the area (its tab goes); null when it is not here.
  std::unique_ptr<ChildFrame> Remove(ChildFrame* child);
  int Count() const;
  ChildFrame* At(int index) const;
  int IndexOf(const ChildFrame* child) const;
  ChildFrame* Active() const;
  void Activate(ChildFrame* child);
  // Shows the child's title on its tab again, after a change.
  void UpdateTitle(ChildFrame* child);

  // Called with the new active child (null when the last goes).
  std::function<void(ChildFrame*)> onActivate;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
