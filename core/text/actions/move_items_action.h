#pragma once
// Moves a run of paragraphs, words or word parts from one place to another: `count` items at the
// source position's index go, in order, to the target position's index (an index of the target
// container as it is once the run has left it). Apply and revert are the
// same move; after each run the two positions change places, so the next run moves the items
// back. Both containers and every index are checked before the first item moves.

#include <cstdint>

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class Page;

class MoveItemsAction : public RollableAction {
 public:
  void Apply(Document* document) override { Move(document); }
  void Revert(Document* document) override { Move(document); }

 protected:
  MoveItemsAction(const TextPosition& source, const TextPosition& target, std::int32_t count);
  // Moves the items on the page, source to target.
  virtual void MoveOnPage(Page& page, const TextPosition& source, const TextPosition& target) = 0;
  std::int32_t count_;

 private:
  void Move(Document* document);

  TextPosition source_;
  TextPosition target_;
};

class MoveParagraphAction : public MoveItemsAction {
 public:
  MoveParagraphAction(const TextPosition& source, const TextPosition& target, std::int32_t count)
      : MoveItemsAction(source, target, count) {}

 protected:
  void MoveOnPage(Page& page, const TextPosition& source, const TextPosition& target) override;
};

class MoveWordAction : public MoveItemsAction {
 public:
  MoveWordAction(const TextPosition& source, const TextPosition& target, std::int32_t count)
      : MoveItemsAction(source, target, count) {}

 protected:
  void MoveOnPage(Page& page, const TextPosition& source, const TextPosition& target) override;
};

class MoveWordPartAction : public MoveItemsAction {
 public:
  MoveWordPartAction(const TextPosition& source, const TextPosition& target, std::int32_t count)
      : MoveItemsAction(source, target, count) {}

 protected:
  void MoveOnPage(Page& page, const TextPosition& source, const TextPosition& target) override;
};

}  // namespace Core
