#include "main/convert/word/layout/page_layout_builder.h"

#include <algorithm>

#include "main/convert/word/layout/text_layers_builder.h"

namespace Converter::WordConverter {

namespace {

Math::Rectangle LayoutBounds(const ExtractedObject& object) {
  Math::Rectangle box = object.GetBounds();
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  return box;
}

}  // namespace

PageLayoutBuilder::PageLayoutBuilder(MainContentTable& table, const ObjectGroup& pageObjects, ObjectGroup& behindText,
                                     ObjectGroup& inFront, const Math::Rectangle& pageRect)
    : table_(&table), pageObjects_(&pageObjects), behindText_(&behindText), inFront_(&inFront), pageRect_(pageRect) {
  if (pageRect_.top > pageRect_.bottom) std::swap(pageRect_.top, pageRect_.bottom);
  if (pageRect_.left > pageRect_.right) std::swap(pageRect_.left, pageRect_.right);
}

void PageLayoutBuilder::Run() {
  if (pageObjects_->empty()) return;
  FilterFlowText();
  TextLayersBuilder layers(*pageObjects_, mainFlow_, *behindText_, *inFront_);
  layers.Run();
  BuildBands();
  BuildRows();
  table_->ComputeBounds();
  table_->Sort();
}

void PageLayoutBuilder::FilterFlowText() {
  for (const auto& object : *pageObjects_) {
    if (!object || !object->IsFlowText()) continue;
    const Math::Rectangle box = LayoutBounds(*object);
    const bool outside = box.left < pageRect_.left || box.right > pageRect_.right || box.top < pageRect_.top ||
                         box.bottom > pageRect_.bottom;
    if (outside || box.right - box.left < kMinColumnWidth) object->ClearFlowText();
  }
}

void PageLayoutBuilder::MergeInterval(IntervalList& list, Interval interval) {
  for (;;) {
    const auto hit = std::find_if(list.begin(), list.end(), [&](const Interval& entry) {
      return entry.low <= interval.high && interval.low <= entry.high;
    });
    if (hit == list.end()) break;
    interval.low = std::min(interval.low, hit->low);
    interval.high = std::max(interval.high, hit->high);
    interval.objects.insert(interval.objects.end(), hit->objects.begin(), hit->objects.end());
    list.erase(hit);
  }
  list.push_back(std::move(interval));
}

void PageLayoutBuilder::BuildBands() {
  IntervalList list;
  for (const auto& object : mainFlow_) {
    const Math::Rectangle box = LayoutBounds(*object);
    MergeInterval(list, {box.top, box.bottom, {object}});
  }
  mainFlow_.clear();
  bands_.clear();
  for (Interval& interval : list) bands_.push_back(std::move(interval.objects));
}

void PageLayoutBuilder::MoveColumnOverlaps(ObjectGroup& column) {
  for (std::size_t a = 0; a < column.size(); ++a) {
    const Math::Rectangle first = LayoutBounds(*column[a]);
    std::size_t b = a + 1;
    while (b < column.size()) {
      const Math::Rectangle second = LayoutBounds(*column[b]);
      if (first.top > second.bottom || second.top > first.bottom) {
        ++b;
        continue;
      }
      behindText_->push_back(column[b]);
      column.erase(column.begin() + static_cast<std::ptrdiff_t>(b));
    }
  }
}

void PageLayoutBuilder::BuildRows() {
  for (const ObjectGroup& band : bands_) {
    IntervalList list;
    for (const auto& object : band) {
      const Math::Rectangle box = LayoutBounds(*object);
      MergeInterval(list, {box.left, box.right, {object}});
    }
    std::vector<ObjectGroup> columns;
    for (Interval& interval : list) {
      MoveColumnOverlaps(interval.objects);
      columns.push_back(std::move(interval.objects));
    }
    table_->AddRow(columns);
  }
}

}  // namespace Converter::WordConverter
