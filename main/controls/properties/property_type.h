#pragma once
// The kind codes of property values: the properties pane builds the row of a property by its code.
// The numbers are fixed; 14 and 15 are reserved for dates and stamp names, which no object
// publishes yet.

namespace Controls {

enum class PropertyType : int {
  Int = 0,
  Bool = 1,
  Color = 2,
  String = 3,
  EnumList = 4,
  StringList = 5,
  StringPairList = 6,
  Certificate = 7,
  Password = 8,
  FileDialog = 9,
  FontList = 10,
  IconDialog = 11,
  Float = 12,
  EventDialog = 13,
  DateTime = 14,
  StampSubtype = 15,
  BorderStyle = 16,
  NumberWithAuto = 17,
};

}  // namespace Controls
