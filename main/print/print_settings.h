#pragma once
// What the print dialog hands the print job: the printer or the file, the sheet, the pages in the
// order chosen and how each page is put on its sheet.

#include <filesystem>
#include <string>
#include <vector>

namespace Printing {

struct PrintSettings {
  struct Subset {
    enum Enum : int { All = 0, Odd = 1, Even = 2 };
  };
  struct Scaling {
    enum Enum : int { None = 0, Fit = 1 };
  };
  // What is printed of each page.
  struct Content {
    enum Enum : int { Document = 0, DocumentAndMarkups = 1, MarkupsOnly = 2 };
  };

  std::string printer;  // "queue" or "queue/instance"; unused when printing to a file
  // The paper: its PWG name and size in hundredths of a millimetre.
  std::string paper;
  int paperWidth = 21000;
  int paperLength = 29700;
  bool landscape = false;
  int copies = 1;
  bool collate = true;

  std::vector<int> pages;  // 0-based page indexes, in print order, duplicates kept
  int subset = Subset::All;
  bool reverse = false;
  int scaling = Scaling::Fit;
  bool autoRotate = true;
  bool paperFromPage = false;
  bool black = false;
  int content = Content::DocumentAndMarkups;

  bool toFile = false;
  std::filesystem::path file;
};

}  // namespace Printing
