#pragma once
// The default page layout of new views, stored as "LayoutValue" under "ViewLayout" in the
// program's settings.

namespace Command {

class ViewLayoutSetting {
 public:
  // 0 to 4; a missing, unreadable or other value reads as 1 (continuous).
  static int Load();
  // Failures to write are dropped: the default stays as it was.
  static void Save(int layout);
};

}  // namespace Command
