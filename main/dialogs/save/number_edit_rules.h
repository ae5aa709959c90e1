#pragma once
// The rules of the reduce-file-size dialog's number edits, applied when an edit is left: a target
// resolution of 9 to 2400 dpi, a threshold from the target up to ten times it, a JPEG 2000 tile
// size of 128 to 2048. A value out of range gives the edit's last accepted value back, but for the
// threshold, which becomes ten times the target.

#include <string>

namespace Dialogs {

class NumberEditRules {
 public:
  // Resolutions in dpi and tile sizes in pixels.
  static constexpr int kMinTarget = 9, kMinTile = 128, kMaxTile = 2048, kThresholdFactor = 10;
  static constexpr int kMaxTarget = 2400;  // dpi, not a command id

  // The number an edit's text starts with (blanks, a sign, digits); 0 when it starts with none.
  static long long LeadingNumber(const std::wstring& text);
  // The whole text as a number; 0 for an empty text or one with anything but digits.
  static int WholeNumber(const std::wstring& text);

  // The value each edit keeps after `typed`, given its last accepted value or the target.
  static int Target(long long typed, int lastAccepted);
  static int Threshold(long long typed, int target);
  static int TileSize(long long typed, int lastAccepted);
};

}  // namespace Dialogs
