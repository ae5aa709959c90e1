#pragma once
// The flowing text of one Word page as rows of newspaper columns: each row becomes a section whose
// column count, widths and spacing repeat the row's geometry on the page (the page's sections
// share its content margins, the rows' offsets are their paragraphs' indents), and each
// column's text objects become paragraphs whose space before and after repeat the page's vertical
// gaps. Geometry is in page centimetres, y downwards (top holds the smaller value).

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/word/objects/extracted_object.h"

namespace Converter::WordConverter {

struct GlobalContext;
class SectionProperty;

using ObjectGroup = std::vector<std::shared_ptr<ExtractedObject>>;

// Page position codes of a page within the output file.
inline constexpr int kMiddlePage = 2;
inline constexpr int kFirstPage = 3;
inline constexpr int kLastPage = 4;
inline constexpr int kOnlyPage = 5;

// Columns narrower than this are widened to it; text narrower than it never flows.
inline constexpr float kMinColumnWidth = 1.27f;

// The covering rectangle of the bounds, top-down; the zero rectangle for none.
Math::Rectangle UnionOfBounds(const ObjectGroup& objects);

class ContentColumn {
 public:
  void Add(std::shared_ptr<ExtractedObject> object) { objects_.push_back(std::move(object)); }
  void ComputeBounds() { bounds_ = UnionOfBounds(objects_); }
  // By top, then left.
  void SortObjects();
  std::size_t GetObjectCount() const { return objects_.size(); }
  const std::shared_ptr<ExtractedObject>& GetObject(std::size_t i) const { return objects_[i]; }
  float GetWidth() const { return bounds_.right - bounds_.left; }
  void SetVerticalExtent(float top, float bottom) {
    bounds_.top = top;
    bounds_.bottom = bottom;
  }
  float GetLeftIndent(std::size_t i) const;
  float GetRightIndent(std::size_t i) const;
  const Math::Rectangle& GetBounds() const { return bounds_; }

 private:
  ObjectGroup objects_;
  Math::Rectangle bounds_;
};

class ContentRow {
 public:
  void AddColumn(ContentColumn column) { columns_.push_back(std::move(column)); }
  void ComputeBounds();
  // Every column takes the row's top and bottom.
  void AlignColumns();
  // By left edge, then each column's objects.
  void SortColumns();
  std::size_t GetColumnCount() const { return columns_.size(); }
  const ContentColumn& GetColumn(std::size_t i) const { return columns_[i]; }
  // The left of column i + 1 minus the right of column i.
  float GetColumnGap(std::size_t i) const;
  const Math::Rectangle& GetBounds() const { return bounds_; }

 private:
  std::vector<ContentColumn> columns_;
  Math::Rectangle bounds_;
};

class MainContentTable {
 public:
  using ProgressCallback = std::function<void(float)>;
  using CancelCallback = std::function<bool()>;

  // The progress value is the caller's and grows by `step` per written object; both callbacks
  // must be set.
  MainContentTable(float* progress, float step, ProgressCallback onProgress, CancelCallback cancelled);
  virtual ~MainContentTable();
  MainContentTable(const MainContentTable&) = delete;
  MainContentTable& operator=(const MainContentTable&) = delete;

  // One group per column.
  void AddRow(const std::vector<ObjectGroup>& groups);
  void ComputeBounds();
  // Rows by top, columns by left, objects by top then left.
  void Sort();
  // The flowing text and the page's section; `code` is the page's position in the file.
  void Write(GlobalContext& context, float pageWidth, float pageHeight, int code);

  std::size_t GetRowCount() const { return rows_.size(); }
  const ContentRow& GetRow(std::size_t i) const { return rows_[i]; }
  const Math::Rectangle& GetBounds() const { return bounds_; }

  // The next object's top minus this one's bottom, never below 0.
  static float GetSpaceBetween(const ExtractedObject& object, const ExtractedObject& next);

 private:
  // What a row stands in from the page's content margins on each side.
  struct Indent {
    float left = 0;
    float right = 0;
  };
  // `nextTop`: the next row's top, NaN for the last row.
  float WriteColumn(GlobalContext& context, const ContentColumn& column, float startY, float extra, int position,
                    const Indent& indent, float nextTop);
  void WriteEmptyPage(GlobalContext& context, int code);
  void Advance();

  std::vector<ContentRow> rows_;
  Math::Rectangle bounds_;
  float* progress_;
  float step_;
  ProgressCallback onProgress_;
  CancelCallback cancelled_;
  std::unique_ptr<SectionProperty> section_;
};

}  // namespace Converter::WordConverter
