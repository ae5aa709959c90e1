#pragma once
// The settings for stamping page numbers on a set of pages: the number format, the first number,
// the position on the page, the font family and the font size, over the page-range panel with
// "All pages". "Start at" keeps to 1 to 65535 and "Size" to 6 to 72 points: a value beyond the
// top is corrected as it is typed, one below the bottom when OK is pressed, so that a size can be
// typed digit by digit. OK is refused, after a message, for a list that is empty or names a page
// twice. Every run starts from the same defaults. GUI thread only.

#include <functional>
#include <string>
#include <vector>

#include "core/fonts/cid/font_lookup.h"
#include "main/controls/fields/font_combo_box.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class PageNumberDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 9300;
  static constexpr int FormatListId = 9301, StartId = 9302, PositionListId = 9304, FormatGroupId = 9305,
                       FormatLabelId = 9306, StartLabelId = 9307, PositionLabelId = 9308, RemoveId = 9313,
                       FontListId = 9314, SizeId = 9315, FontLabelId = 9317, SizeLabelId = 9318, TextGroupId = 9319;
  static constexpr int MinimumStart = 1, MaximumStart = 65535;
  static constexpr int MinimumSize = 6, MaximumSize = 72;

  // What OK hands back; the format and position identifiers are those of the page-number writer.
  struct Result {
    int format = 0;
    int position = 0;
    int firstNumber = 0;
    Core::FontFamilyKey family;
    float fontSize = 0;
  };

  struct Fonts {
    Core::FontFamilyTable document;
    Core::FontFamilyTable installed;
    // The first of these names that starts a listed family's name chooses it first, else
    // "Times New Roman" does; without either no family is chosen, and OK gives "Times New Roman".
    std::vector<std::string> preferred;
  };

  // `removeNumbers` runs for "Remove Page Numbers" with this dialog as the parent, which stays
  // open; by default the removal command.
  PageNumberDialog(int pageCount, int currentPage, Fonts fonts, Platform::Ui::Window* parent = nullptr,
                   std::function<void(Platform::Ui::Window&)> removeNumbers = {});

  // Zero until OK.
  const Result& GetResult() const { return result_; }
  // The families listed, once the dialog has been initialised.
  const Controls::FontComboBox& FontList() const { return fontList_; }

  // The list texts, sorted as the lists show them, with the identifier of each.
  struct Named {
    std::wstring name;
    int id;
  };
  static std::vector<Named> FormatNames();
  static std::vector<Named> PositionNames();

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnEditChanged(int id) override;

 private:
  Fonts fonts_;
  std::function<void(Platform::Ui::Window&)> removeNumbers_;
  std::vector<Named> formats_;
  std::vector<Named> positions_;
  Controls::FontComboBox fontList_{FontListId};
  Result result_;
};

}  // namespace Dialogs
