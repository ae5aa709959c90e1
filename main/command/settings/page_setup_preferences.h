#pragma once
// The user's measurement unit (an index 0 to 4 of the unit table; 1 is inches) and default paper
// (an identifier of the built-in paper table), read from the settings once at start-up and written
// back once at exit. The paper is stored by its name, so a renamed table entry falls back to 0.
// Settings failures never reach the user: loading keeps the default, saving is skipped.

namespace Command {

class PageSetupPreferences {
 public:
  static constexpr int kDefaultUnit = 1;
  static constexpr int kDefaultPaper = 0;

  int unit = kDefaultUnit;
  int paper = kDefaultPaper;

  void SetUnit(int newUnit) { unit = newUnit; }

  void Load();
  void Save() const;

  bool operator==(const PageSetupPreferences&) const = default;
};

}  // namespace Command
