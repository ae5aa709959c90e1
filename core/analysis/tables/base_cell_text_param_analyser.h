#pragma once
// What a converter's output format allows of the text in a table cell. Each converter makes its
// own analyser and sets `angle` to the rotation of the text it lays out; the table analysis asks it
// which blocks a cell may keep, whether a cell's blocks can stand together, and what becomes of
// tables the format cannot hold.

#include <vector>

#include "core/textmodel/text_block.h"

namespace Core {

class BaseCellTextParamAnalyser {
 public:
  BaseCellTextParamAnalyser() = default;
  virtual ~BaseCellTextParamAnalyser() = default;
  BaseCellTextParamAnalyser(const BaseCellTextParamAnalyser&) = delete;
  BaseCellTextParamAnalyser& operator=(const BaseCellTextParamAnalyser&) = delete;

  // Moves the blocks a cell may not hold, in order, to `rejected`; the others keep their order.
  virtual void SeparateBlocks(std::vector<TextBlock>& blocks, std::vector<TextBlock>& rejected) const = 0;
  // Whether cells keep their text (else it is laid out as free text).
  virtual bool KeepsTextInCells() const { return true; }
  virtual bool HasColumnLimit() const { return false; }
  // The most columns a table may have; -1 for no limit.
  virtual int GetMaxColumns() const { return -1; }
  virtual bool HasUniformRotation(const std::vector<TextBlock*>& blocks) const = 0;
  // Whether the blocks, turned back by `angle`, lie in horizontal bands that do not meet; bands
  // that only touch meet.
  virtual bool HasSeparateLines(const std::vector<TextBlock*>& blocks) const;

  // Whether the blocks can be one cell's text: uniform rotation, then separate lines.
  bool IsAcceptable(const std::vector<TextBlock*>& blocks) const {
    return HasUniformRotation(blocks) && HasSeparateLines(blocks);
  }

  // Degrees.
  int angle = 0;

 protected:
  // The converter's angle minus the block's rotation.
  float TurnOf(const TextBlock& block) const { return static_cast<float>(angle) - block.GetAngle(); }
  // Fewer than two blocks, or every block exactly at the converter's angle.
  bool AllAtAngle(const std::vector<TextBlock*>& blocks) const;
  // Moves every block that `keep` refuses to `rejected`.
  template <class Keep>
  static void MoveOut(std::vector<TextBlock>& blocks, std::vector<TextBlock>& rejected, Keep keep) {
    std::vector<TextBlock> kept;
    kept.reserve(blocks.size());
    for (TextBlock& block : blocks) (keep(block) ? kept : rejected).push_back(std::move(block));
    blocks = std::move(kept);
  }
};

}  // namespace Core
