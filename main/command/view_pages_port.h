#pragma once
// What the page commands use of a document view: the changes of its document's page list and
// pages, each one undo step, and what follows a change. Page lists hold 0-based indices. What
// they read or write of other files goes through view_document_files_port.h.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "main/command/page_number_settings.h"

namespace Core {
class Document;
}

namespace Command {

class ViewPagesPort {
 public:
  // Left, top, right and bottom, in points.
  using Margins = std::array<float, 4>;

  virtual ~ViewPagesPort() = default;
  // Refused (nothing changes) when the list would take every page.
  virtual void DeletePages(const std::vector<unsigned>& pages) = 0;
  // The pages in their order after the page at `target` (-1: in front of the first page).
  virtual void MovePages(const std::vector<unsigned>& pages, int target) = 0;
  // `angle` 0, 90, 180 or 270; false when no page changed.
  virtual bool RotatePages(const std::vector<unsigned>& pages, int angle) = 0;
  // `color` 0x00BBGGRR; a page's earlier background is replaced.
  virtual void SetPageBackground(const std::vector<unsigned>& pages, std::uint32_t color) = 0;
  virtual bool PageHasBackground(unsigned page) = 0;
  // The page's /Rotate; 0 outside the pages.
  virtual int GetPageRotation(int page) const = 0;
  // The page sizes and margins in points. The page setup fills them; until then it says it cannot.
  virtual bool CanSetUpPages() const { return false; }
  virtual void ApplyPageSize(const std::vector<unsigned>& /*pages*/, float /*width*/, float /*height*/) {}
  // True when any content moved.
  virtual bool ApplyPageMargins(const std::vector<unsigned>& /*pages*/, const Margins& /*margins*/) { return false; }
  // Writes a page number into each of the pages, as one undo step.
  virtual void InsertPageNumbers(const std::vector<unsigned>& /*pages*/, const PageNumberSettings& /*settings*/) {}
  // Takes the page numbers out of the pages and tells the user the result; the number of pages
  // that had any.
  virtual int RemovePageNumbers(const std::vector<unsigned>& /*pages*/) { return 0; }
  // The crop box's width and height of a page; 0 outside the pages.
  virtual std::array<float, 2> GetPageSize(unsigned /*page*/) const { return {}; }
  // Pages of `source` (indices, repeats allowed) inserted after the page at `position` (-1: in
  // front), made like their neighbour in size and rotation with `adjust`.
  virtual void InsertPages(const std::shared_ptr<Core::Document>& /*source*/, int /*position*/,
                           const std::vector<unsigned>& /*pages*/, bool /*adjust*/) {}
  // Whether a page has unsaved changes, for the insert dialog.
  virtual bool IsPageModified(unsigned /*page*/) const { return false; }
  // Headers and footers from what the edit tool or the caret marks on one page (images, drawings,
  // text). Whether something is marked that is not yet part of a header or footer; an item of it
  // on every page (`allPages`) or on the marked page's parity; the marked content kept where it
  // repeats on the other pages, looked for under a progress dialog, the outcome told to the user.
  // Each one undo step; false when nothing was made.
  virtual bool HasHeaderMarks() const { return false; }
  virtual bool CreateHeader(bool /*allPages*/) { return false; }
  virtual bool RetainHeader() { return false; }
};

}  // namespace Command
