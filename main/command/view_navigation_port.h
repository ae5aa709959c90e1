#pragma once
// What the commands use of a document view's pages: where the view stands, moving between pages,
// and repainting what a command changed.

#include <vector>

namespace Command {

class ViewNavigationPort {
 public:
  virtual ~ViewNavigationPort() = default;
  virtual bool IsAtFirstPage() const = 0;
  virtual bool IsAtLastPage() const = 0;
  // The 1-based page at the centre of the window.
  virtual int GetCentralPage() const = 0;
  virtual int GetPageCount() const = 0;
  // The pages shown at once (two in the flipper), or none.
  virtual std::vector<int> GetShownPages() const = 0;
  virtual void PrevPage() = 0;
  virtual void NextPage() = 0;
  // A page of 0 or beyond the count is refused and nothing moves.
  virtual void GoToPage(int page) = 0;
  virtual void UpdateCaret() = 0;
  virtual void UpdateTransformer() = 0;
  virtual void InvalidateAnnotations() = 0;
  // Repaints the whole view (rulers included).
  virtual void Invalidate() = 0;
};

}  // namespace Command
