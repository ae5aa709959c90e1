#pragma once
// The default page fitting of new views, stored as "PageFitting" under "PageFitting" in the
// program's settings.

namespace Command {

class PageFittingSetting {
 public:
  // 0 to 4; a missing, unreadable or other value reads as 1 (actual size).
  static int Load();
  // Failures to write are dropped: the default stays as it was.
  static void Save(int fitting);
};

}  // namespace Command
