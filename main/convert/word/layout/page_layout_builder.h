#pragma once
// Arranges one Word page: text that sticks out of the page or is narrower than a column may be
// floats; the text layers decide what flows; the flowing objects are grouped into horizontal bands
// by their vertical extents, each band into columns by the horizontal extents, and later objects
// overlapping an earlier one in the same column float behind the text. The bands fill the page's
// main content table, sorted.

#include <utility>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/word/layout/main_content_table.h"

namespace Converter::WordConverter {

class PageLayoutBuilder {
 public:
  // An interval and the objects it was made of.
  struct Interval {
    float low = 0;
    float high = 0;
    ObjectGroup objects;
  };
  using IntervalList = std::vector<Interval>;

  // Everything is borrowed; `pageRect` is in page centimetres with top the smaller value.
  PageLayoutBuilder(MainContentTable& table, const ObjectGroup& pageObjects, ObjectGroup& behindText,
                    ObjectGroup& inFront, const Math::Rectangle& pageRect);

  void Run();

  // Merges the interval into the list, taking in every entry it overlaps or touches.
  static void MergeInterval(IntervalList& list, Interval interval);

 private:
  void FilterFlowText();
  void BuildBands();
  void BuildRows();
  void MoveColumnOverlaps(ObjectGroup& column);

  MainContentTable* table_;
  const ObjectGroup* pageObjects_;
  ObjectGroup mainFlow_;
  ObjectGroup* behindText_;
  ObjectGroup* inFront_;
  std::vector<ObjectGroup> bands_;
  Math::Rectangle pageRect_;
};

}  // namespace Converter::WordConverter
