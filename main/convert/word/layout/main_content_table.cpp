#include "main/convert/word/layout/main_content_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "main/convert/word/objects/text_object.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/properties/paragraph_property.h"
#include "main/convert/word/properties/property.h"
#include "main/convert/word/properties/section_property.h"
#include "main/convert/word/properties/text_paragraphs.h"

namespace Converter::WordConverter {

namespace {

// One point in centimetres, as the section's units reckon it.
constexpr float kContentTablePoint = 1.0f / 28.35f;

// The tallest gap written as a paragraph's space before, in centimetres. LibreOffice lays out a
// large space next to a section of columns in a loop, and a space before at the top of a column
// lower than it is; such a gap is an empty paragraph of that exact height instead.
constexpr float kLongestParagraphSpacing = 3.0f;
// The lowest empty paragraph written: a twip.
constexpr float kShortestSpacer = 2.54f / 1440.0f;

// An empty paragraph `height` centimetres high; the first of a column carries the column break.
void WriteSpacerParagraph(ParagraphProperty& paragraph, float height, bool columnBreakFirst) {
  paragraph.Reset(columnBreakFirst);
  paragraph.SetLineRule(L"exact");
  paragraph.SetLineSpacing(height / kContentTablePoint);
  paragraph.InsertParagraphBreak();
}

Math::Rectangle TopDownBounds(const ExtractedObject& object) {
  Math::Rectangle box = object.GetBounds();
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  return box;
}

void Cover(Math::Rectangle& into, const Math::Rectangle& box, bool& first) {
  if (first) {
    into = box;
    first = false;
    return;
  }
  into.left = std::min(into.left, box.left);
  into.top = std::min(into.top, box.top);
  into.right = std::max(into.right, box.right);
  into.bottom = std::max(into.bottom, box.bottom);
}

}  // namespace

Math::Rectangle UnionOfBounds(const ObjectGroup& objects) {
  Math::Rectangle bounds;
  bool first = true;
  for (const auto& object : objects) {
    if (object) Cover(bounds, TopDownBounds(*object), first);
  }
  return bounds;
}

void ContentColumn::SortObjects() {
  std::sort(objects_.begin(), objects_.end(), [](const auto& a, const auto& b) {
    const Math::Rectangle first = TopDownBounds(*a);
    const Math::Rectangle second = TopDownBounds(*b);
    if (first.top != second.top) return first.top < second.top;
    return first.left < second.left;
  });
}

float ContentColumn::GetLeftIndent(std::size_t i) const { return TopDownBounds(*objects_[i]).left - bounds_.left; }

float ContentColumn::GetRightIndent(std::size_t i) const { return bounds_.right - TopDownBounds(*objects_[i]).right; }

void ContentRow::ComputeBounds() {
  bool first = true;
  bounds_ = Math::Rectangle();
  for (const ContentColumn& column : columns_) Cover(bounds_, column.GetBounds(), first);
}

void ContentRow::AlignColumns() {
  for (ContentColumn& column : columns_) column.SetVerticalExtent(bounds_.top, bounds_.bottom);
}

void ContentRow::SortColumns() {
  std::sort(columns_.begin(), columns_.end(),
            [](const ContentColumn& a, const ContentColumn& b) { return a.GetBounds().left < b.GetBounds().left; });
  for (ContentColumn& column : columns_) column.SortObjects();
}

float ContentRow::GetColumnGap(std::size_t i) const {
  return columns_[i + 1].GetBounds().left - columns_[i].GetBounds().right;
}

MainContentTable::MainContentTable(float* progress, float step, ProgressCallback onProgress, CancelCallback cancelled)
    : progress_(progress), step_(step), onProgress_(std::move(onProgress)), cancelled_(std::move(cancelled)) {}

MainContentTable::~MainContentTable() = default;

void MainContentTable::AddRow(const std::vector<ObjectGroup>& groups) {
  ContentRow row;
  for (const ObjectGroup& group : groups) {
    ContentColumn column;
    for (const auto& object : group) {
      if (object) column.Add(object);
    }
    column.ComputeBounds();
    row.AddColumn(std::move(column));
  }
  row.ComputeBounds();
  row.AlignColumns();
  rows_.push_back(std::move(row));
}

void MainContentTable::ComputeBounds() {
  bool first = true;
  bounds_ = Math::Rectangle();
  for (const ContentRow& row : rows_) Cover(bounds_, row.GetBounds(), first);
}

void MainContentTable::Sort() {
  std::sort(rows_.begin(), rows_.end(),
            [](const ContentRow& a, const ContentRow& b) { return a.GetBounds().top < b.GetBounds().top; });
  for (ContentRow& row : rows_) row.SortColumns();
}

float MainContentTable::GetSpaceBetween(const ExtractedObject& object, const ExtractedObject& next) {
  return std::max(0.0f, TopDownBounds(next).top - TopDownBounds(object).bottom);
}

void MainContentTable::Advance() {
  if (progress_ == nullptr) return;
  *progress_ = static_cast<float>(static_cast<double>(*progress_) + static_cast<double>(step_));
  onProgress_(*progress_);
}

void MainContentTable::Write(GlobalContext& context, float pageWidth, float pageHeight, int code) {
  if (context.mainStream == nullptr) return;
  std::wostream& out = context.mainStream->GetStream();
  const Property dialect(context);
  section_ = std::make_unique<SectionProperty>(out, dialect);
  section_->SetPageSize(pageWidth, pageHeight);
  if (rows_.empty()) {
    WriteEmptyPage(context, code);
    return;
  }
  if (cancelled_()) return;
  bool documentStart = code == kFirstPage || code == kOnlyPage;
  bool documentEnd = code == kLastPage || code == kOnlyPage;
  if (context.useWord && context.wordVersion >= 12) {
    // Every page is a document of its own, merged later.
    documentStart = false;
    documentEnd = true;
    section_->InsertSection();
    section_->InsertSectionBreak(true);
    ParagraphProperty empty(out, dialect);
    empty.Reset(false);
    empty.InsertParagraphBreak();
  }
  float currentY = 0;
  for (std::size_t g = 0; g < rows_.size(); ++g) {
    if (cancelled_()) return;
    const ContentRow& row = rows_[g];
    const bool firstRow = g == 0;
    const bool lastRow = g + 1 == rows_.size();
    section_->InsertSection();
    if (firstRow) {
      section_->SetTopMargin(bounds_.top - kContentTablePoint);
      section_->SetBottomMargin(0);
      currentY = bounds_.top;
    }
    // Every section of the page keeps the page's content margins: readers that lay continuous
    // sections out on one page (LibreOffice) take the first one's margins for all of them. A row's
    // own place is its paragraphs' indent instead, and its outer columns widen by that much.
    const float rowLeft = row.GetBounds().left - bounds_.left;
    const float rowRight = bounds_.right - row.GetBounds().right;
    section_->SetLeftMargin(0);
    section_->SetRightMargin(0);
    section_->SetLeftMargin(bounds_.left);
    section_->SetRightMargin(section_->GetPageSize().first - bounds_.right);
    const std::size_t n = row.GetColumnCount();
    if (n > 1) section_->SetColumnCount(static_cast<int>(n));
    float rowHeight = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (cancelled_()) break;
      const ContentColumn& column = row.GetColumn(i);
      const int position = n == 1 ? 3 : (i + 1 == n ? 2 : (i == 0 ? 1 : 0));
      const Indent indent{i == 0 ? rowLeft : 0.0f, i + 1 == n ? rowRight : 0.0f};
      float width = column.GetWidth();
      if (!(width > kMinColumnWidth)) width = kMinColumnWidth;
      if (position != 3) section_->SetColumnWidth(static_cast<int>(i), width + indent.left + indent.right);
      if (position != 2 && position != 3) section_->SetColumnSpace(static_cast<int>(i), row.GetColumnGap(i));
      float extra = 0;
      if (!lastRow) extra = std::min(0.0f, rows_[g + 1].GetBounds().top - column.GetBounds().bottom);
      // The next row starts below this section's break paragraph.
      const float nextTop = lastRow ? std::numeric_limits<float>::quiet_NaN()
                                    : rows_[g + 1].GetBounds().top - SectionProperty::kBreakHeight * kContentTablePoint;
      rowHeight = std::max(rowHeight, WriteColumn(context, column, currentY, extra, position, indent, nextTop));
    }
    // The gap to the next row closed each column, so the next row starts at its top.
    currentY = lastRow ? currentY + rowHeight : rows_[g + 1].GetBounds().top;
    const bool newPage = firstRow && !documentStart;
    if (lastRow && documentEnd) {
      section_->InsertLastSectionBreakInDocument(newPage);
    } else {
      section_->InsertSectionBreak(newPage);
    }
  }
}

float MainContentTable::WriteColumn(GlobalContext& context, const ContentColumn& column, float startY, float extra,
                                    int position, const Indent& indent, float nextTop) {
  ParagraphProperty paragraph(context.mainStream->GetStream(), Property(context));
  float y = startY;
  float total = 0;
  const std::size_t count = column.GetObjectCount();
  for (std::size_t i = 0; i < count; ++i) {
    if (cancelled_()) break;
    const auto& object = column.GetObject(i);
    const bool columnBreak = i == 0 && (position == 0 || position == 2);
    const Math::Rectangle bounds = TopDownBounds(*object);
    float spaceBefore = bounds.top - y;
    if (spaceBefore > kLongestParagraphSpacing || (i == 0 && spaceBefore >= kShortestSpacer)) {
      WriteSpacerParagraph(paragraph, spaceBefore, columnBreak);
      y += spaceBefore;
      total += spaceBefore;
      spaceBefore = 0;
      paragraph.Reset(false);
    } else {
      paragraph.Reset(columnBreak);
    }
    float spaceAfter = i + 1 < count ? GetSpaceBetween(*object, *column.GetObject(i + 1)) : 0.0f;
    if (i + 1 == count && extra < 0) spaceAfter += extra;
    float h = 0;
    if (auto* text = dynamic_cast<TextObject*>(object.get())) {
      h = WriteTextParagraphs(context, paragraph, *text,
                              {column.GetLeftIndent(i) + indent.left, column.GetRightIndent(i) + indent.right},
                              spaceBefore, spaceAfter, false);
    }
    if (!std::isfinite(h)) h = 0;
    y += std::max(spaceBefore, 0.0f) + h;
    total += std::max(spaceBefore, 0.0f) + h;
    paragraph.InsertParagraphBreak();
    // An empty paragraph under the column's last one reaches down to the next row: its first
    // paragraphs then need no space before, which readers apply differently at the top of a
    // section's columns. LibreOffice lays out a column's last space after as taller than it is.
    if (i + 1 == count && nextTop - y >= kShortestSpacer) WriteSpacerParagraph(paragraph, nextTop - y, false);
    Advance();
  }
  return total;
}

void MainContentTable::WriteEmptyPage(GlobalContext& context, int code) {
  section_->InsertSection();
  if (context.useWord && context.wordVersion >= 12) {
    section_->InsertSectionBreak(false);
    section_->InsertSection();
    section_->InsertLastSectionBreakInDocument(true);
    return;
  }
  switch (code) {
    case kFirstPage: section_->InsertSectionBreak(false); break;
    case kMiddlePage: section_->InsertSectionBreak(true); break;
    case kLastPage: section_->InsertLastSectionBreakInDocument(true); break;
    case kOnlyPage: section_->InsertLastSectionBreakInDocument(false); break;
    default: break;
  }
}

}  // namespace Converter::WordConverter
