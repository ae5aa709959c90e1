#include "main/tools/selection/line_annotation_selection.h"

#include <map>

namespace Tools {

namespace {

using Outline = std::vector<Math::Point>;

const std::map<std::wstring, Outline>& Templates() {
  static const std::map<std::wstring, Outline> templates{
      {L"TRIANGLE", {{10, 0}, {0, 0}, {10, 20}, {20, 0}, {10, 0}}},
      {L"BLOCK_ARROW", {{100, 100}, {175, 100}, {175, 60}, {250, 125}, {175, 190}, {175, 150}, {100, 150}, {100, 100}}},
      {L"MULTIPLY",
       {{20, 30},
        {40, 50},
        {0, 90},
        {10, 100},
        {50, 60},
        {90, 100},
        {100, 90},
        {60, 50},
        {100, 10},
        {90, 0},
        {50, 40},
        {10, 0},
        {0, 10},
        {20, 30}}},
      {L"EXPLOSION", {{43, 20},  {43, 47},  {25, 32}, {34, 52},  {2, 40},  {24, 64}, {3, 75},  {30, 75},  {4, 102},
                      {43, 80},  {43, 105}, {60, 82}, {80, 114}, {77, 83}, {98, 90}, {87, 77}, {114, 75}, {94, 67},
                      {117, 52}, {87, 56},  {97, 28}, {73, 50},  {73, 21}, {56, 47}, {43, 13}, {43, 20}}},
      // An open curly brace 100 high; its tip is not symmetric (no points at 4 and 6 on the way out).
      {L"BRACES", {{20, 0},         {19, 0.050126}, {18, 0.202041},  {17, 0.460608},  {16, 0.834848},  {15, 1.339746},
                   {14, 2},         {13, 2.858572}, {12, 4},         {11, 5.641101},  {10, 10},        {10, 40},
                   {10, 40},        {9, 44.358898}, {8, 46},         {7, 47.141430},  {6, 48},         {5, 48.660255},
                   {4, 49.165154},  {3, 49.539391}, {2, 49.797958},  {1, 49.949875},  {0, 50},         {0, 50},
                   {1, 50.050125},  {2, 50.202042}, {3, 50.460609},  {5, 51.339745},  {7, 52.858570},  {8, 54},
                   {9, 55.641102},  {10, 60},       {10, 90},        {10, 90},        {11, 94.358902}, {12, 96},
                   {13, 97.141426}, {14, 98},       {15, 98.660255}, {16, 99.165154}, {17, 99.539391}, {18, 99.797958},
                   {19, 99.949875}, {20, 100}}},
      {L"STAR",
       {{39, 38},
        {46, 58},
        {12, 85},
        {54, 82},
        {66, 123},
        {78, 82},
        {121, 85},
        {85, 58},
        {102, 18},
        {66, 44},
        {32, 18},
        {39, 38}}},
  };
  return templates;
}

}  // namespace

LineAnnotationSelection::LineAnnotationSelection(View::BaseDocumentView* view, const std::wstring& kind, bool line)
    : ViewSelection(view) {
  if (line) return;
  if (const auto found = Templates().find(kind); found != Templates().end()) {
    kind_ = kind;
    points_ = found->second;
  } else {
    kind_ = kind == L"CIRCLE" ? kind : L"RECTANGLE";
  }
}

}  // namespace Tools
