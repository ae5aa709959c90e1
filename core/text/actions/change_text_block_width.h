#pragma once
// Gives a text block another width (the on-page resize handle) and lays it out. With the
// per-paragraph flag the right indents are fitted too, so that a paragraph whose lines no longer
// fit gives up right indent before its lines wrap; the indents are worked out once, when the
// step is made.

#include <cstddef>
#include <vector>

#include "core/document/history/rollable_action.h"
#include "core/text/actions/layout_keeping_place.h"

namespace Core {

class PageContainer;

class ChangeTextBlockWidth : public RollableAction {
 public:
  // The container must outlive the action.
  ChangeTextBlockWidth(const PageContainer& container, int page, int block, float width, bool perParagraph);
  // With the per-paragraph flag, a widening made for paragraph `widened` alone: every other
  // paragraph's right indent grows by the widening, so that its lines stay where they are.
  void KeepOtherParagraphs(std::size_t widened);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

  const std::vector<float>& GetOldRightIndents() const { return oldRightIndents_; }
  const std::vector<float>& GetNewRightIndents() const { return newRightIndents_; }

 private:
  void Run(bool apply);

  const PageContainer& container_;
  int block_;
  float newWidth_;
  float oldWidth_ = 0;
  bool perParagraph_;
  std::vector<float> oldRightIndents_;
  std::vector<float> newRightIndents_;
  PlaceKeeping keeping_;
};

}  // namespace Core
