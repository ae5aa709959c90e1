#pragma once
// How page numbers are written into pages: the text's format, its place on the page as it is
// displayed, the first number and the font.

#include <string>

namespace Command {

struct PageNumberSettings {
  enum Kind { kNumber = 0, kDashed = 1, kOfTotal = 2, kSlashTotal = 3, kPageNumber = 4, kPageOfTotal = 5 };
  enum Position { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3, kTopCentre = 4, kBottomCentre = 5 };

  int kind = kNumber;
  int position = kBottomCentre;
  int startNumber = 1;
  std::string fontFamily = "Times New Roman";
  int fontFlag = 1;
  int fontStyle = 0;  // 0 regular, 1 bold, 2 italic, 3 bold italic
  float fontSize = 12;
};

}  // namespace Command
