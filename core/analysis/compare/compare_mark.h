#pragma once
// One difference found by a comparison, as it becomes a highlight on the second page of its pair.
#include <cstdint>
#include <string>
#include <vector>

#include "common/math/rectangle.h"
#include "common/math/tetragon.h"

namespace Core {

struct CompareMark {
  enum Kind { kInsert, kDelete, kReplace, kChange };
  Kind kind = kInsert;
  Math::Rectangle rect;
  std::wstring text;
  // In page space.
  std::vector<Math::Tetragon> quads;

  // The annotation's author.
  static const wchar_t* TitleOf(Kind kind) {
    switch (kind) {
      case kInsert: return L"Compare : insert";
      case kDelete: return L"Compare : delete";
      case kReplace: return L"Compare : replace";
      case kChange: break;
    }
    return L"Compare : change";
  }
  // Red in the low byte.
  static std::uint32_t ColorOf(Kind kind) {
    switch (kind) {
      case kInsert: return 16741960u;
      case kDelete: return 5665535u;
      case kReplace: return 42495u;
      case kChange: break;
    }
    return 4128704u;
  }
};

}  // namespace Core
