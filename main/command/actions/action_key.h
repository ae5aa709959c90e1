#pragma once
// The key of a registry entry. Keys order and compare by the command id alone; the group travels
// along for the group scans.

namespace Command {

struct ActionKey {
  int group = 0;
  int id = 0;
};

struct ActionKeyLess {
  bool operator()(const ActionKey& a, const ActionKey& b) const { return a.id < b.id; }
};

}  // namespace Command
