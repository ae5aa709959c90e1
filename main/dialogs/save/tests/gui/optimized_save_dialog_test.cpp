// The reduce-file-size dialog driven by the test responder: the levels and the custom pages, the
// number edits' rules, the metadata boxes, and what OK and Cancel leave in the process-wide settings
// and in the dialog's own state file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/document/save/optimized_save_manager.h"
#include "main/dialogs/save/optimized_save_dialog.h"
#include "main/dialogs/save/optimized_save_images_page.h"
#include "main/dialogs/save/optimized_save_metadata_page.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scratch_folder.h"

namespace optimized_save_dialog_test {
namespace {

namespace fs = std::filesystem;
using Dialogs::OptimizedSaveDialog;
using Dialogs::OptimizedSaveDialogSettings;
using Images = Dialogs::OptimizedSaveImagesPage;
using Meta = Dialogs::OptimizedSaveMetadataPage;
using Platform::Ui::CheckState;
namespace Result = Platform::Ui::DialogResult;

constexpr Images::Group kColor = Images::kColor;
// Positions in the colour group's lists. kBicubic belongs to the downsampling list and the others
// to the compression list, so the two equal values of 3 do not clash.
constexpr int kBicubic = 3, kJpeg2000 = 1, kJpeg = 2, kZip = 3, kRetain = 0;

// Binary mode keeps line ends as they are on disk, so that two readings can be compared byte for
// byte.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A private state file, and the process-wide settings put back as they were.
class OptimizedSaveDialogTest : public ::testing::Test {
 protected:
  // The member is initialised before the body runs, so it holds the settings from before the reset
  // below.
  OptimizedSaveDialogTest() : saved_(Manager()) {
    // Every run starts from the settings a first start has.
    Manager().ImageSettings = Core::ImageOptimizeSettings();
    Manager().MetadataSettings = Core::MetadataOptimizeSettings();
  }
  // The manager is one object for the whole process, so values left in it would reach the tests
  // that run later.
  ~OptimizedSaveDialogTest() override {
    Manager().ImageSettings = saved_.ImageSettings;
    Manager().MetadataSettings = saved_.MetadataSettings;
  }
  static Core::OptimizedSaveManager& Manager() { return Core::OptimizedSaveManager::Instance(); }

  // Runs the dialog with `act` as the user; its result.
  int Run(const std::function<void(Platform::Ui::Dialog&)>& act, bool continueToSaveAs = true) {
    // The responder and its script must be in place before DoModal, which does not return until
    // the dialog is closed. Each script therefore ends with a click on OK or Cancel.
    KeloTest::ScriptedResponder responder;
    responder.Dialog(act);
    OptimizedSaveDialog dialog(nullptr, continueToSaveAs, state_);
    const int result = dialog.DoModal();
    // Nothing remaining means the script was really used. Without this check, a dialog that never
    // opened would skip the expectations inside the script and the test could still pass.
    EXPECT_EQ(responder.Remaining(), 0u);
    return result;
  }

  KeloTest::ScratchFolder folder_{"kelo-reduce-size-"};
  // Built from folder_, so it must be declared after it: members are initialised in the order of
  // their declaration.
  const fs::path state_ = folder_.Path() / "DialogSettings.xml";

 private:
  Core::OptimizedSaveSettings saved_;
};

// No state file exists, so the defaults apply: level 4 and no custom settings. Both passes end
// with Cancel, so the second one starts from the same point as the first, and the caption of the
// OK button is what differs between them.
TEST_F(OptimizedSaveDialogTest, TheFirstOpeningShowsTheMaximumLevelDisabled) {
  for (const bool continueToSaveAs : {true, false}) {
    SCOPED_TRACE(continueToSaveAs);
    Run(
        [&](Platform::Ui::Dialog& d) {
          EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Reduce File Size");
          EXPECT_EQ(d.ItemText(Result::Ok), continueToSaveAs ? L"Save As" : L"OK");
          EXPECT_EQ(d.ItemPosition(OptimizedSaveDialog::kSlider), 4);
          EXPECT_TRUE(d.IsItemEnabled(OptimizedSaveDialog::kSlider));
          EXPECT_FALSE(d.IsChecked(OptimizedSaveDialog::kUseCustom));
          EXPECT_FALSE(d.IsItemEnabled(OptimizedSaveDialog::kTabs));
          EXPECT_EQ(d.ItemText(OptimizedSaveDialog::kTabs), L"Images");
          EXPECT_EQ(d.ItemText(kColor.downsample), L"Off");
          EXPECT_EQ(d.ItemText(kColor.target), L"150");
          EXPECT_EQ(d.ItemText(kColor.threshold), L"225");
          EXPECT_EQ(d.ItemText(kColor.compression), L"Retain Existing");
          EXPECT_EQ(d.ItemText(kColor.quality), L"Maximum");
          EXPECT_EQ(d.ItemText(kColor.tile), L"256");
          // Checked apart from the tab control: disabling the tabs must reach the controls on the
          // pages as well.
          EXPECT_FALSE(d.IsItemEnabled(kColor.downsample));
          EXPECT_FALSE(d.IsItemVisible(Images::kMonochrome.quality)) << "monochrome images show no quality";
          EXPECT_FALSE(d.IsItemVisible(Meta::kRemove)) << "on the second page";
          EXPECT_EQ(d.ItemCheckState(Meta::kRemove), CheckState::Unchecked);
          EXPECT_FALSE(d.IsItemEnabled(Meta::kDocument));
          d.Click(Result::Cancel);
        },
        continueToSaveAs);
  }
  EXPECT_FALSE(fs::exists(state_)) << "Cancel stores nothing";
}

TEST_F(OptimizedSaveDialogTest, EachLevelFillsBothPagesAndOkStoresIt) {
  struct Case {
    int steps;  // slider steps down from Maximum
    const wchar_t *method, *target, *quality;
    CheckState metadata;
    Core::ImageQuality monochromeQuality;
  };
  // Four steps down from 4 is level 0, and no step is level 4. The monochrome quality is Minimum
  // for levels 0 to 3 and Low for level 4, so in the last four rows it differs from the quality
  // shown for the other two kinds.
  const Case cases[] = {
      {4, L"Average to", L"72", L"Minimum", CheckState::Checked, Core::QualityMinimum},
      {3, L"Average to", L"150", L"Low", CheckState::Checked, Core::QualityMinimum},
      {2, L"Average to", L"300", L"Medium", CheckState::Unchecked, Core::QualityMinimum},
      {1, L"Average to", L"600", L"High", CheckState::Unchecked, Core::QualityMinimum},
      {0, L"Off", L"150", L"Maximum", CheckState::Unchecked, Core::QualityLow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // Without this the slider would start at the level the previous case stored, and the steps
    // would be counted from the wrong place.
    fs::remove(state_);
    EXPECT_EQ(Run([&](Platform::Ui::Dialog& d) {
                for (int i = 0; i < c.steps; ++i) d.StepItem(OptimizedSaveDialog::kSlider, -1);
                EXPECT_EQ(d.ItemText(kColor.downsample), c.method);
                EXPECT_EQ(d.ItemText(Images::kGrayscale.target), c.target);
                // At the lower levels the threshold equals the target, for example 72 and 72.
                // Level 4 has downsampling off and keeps the default pair of 150 and 225.
                EXPECT_EQ(d.ItemText(Images::kMonochrome.threshold), c.steps == 0 ? L"225" : c.target);
                EXPECT_EQ(d.ItemText(kColor.quality), c.quality);
                EXPECT_EQ(d.ItemCheckState(Meta::kRemove), c.metadata);
                EXPECT_EQ(d.ItemCheckState(Meta::kExternal), c.metadata);
                EXPECT_FALSE(d.IsItemEnabled(kColor.downsample));
                d.Click(Result::Ok);
              }),
              Result::Ok);
    const auto& images = Manager().ImageSettings;
    // The settings hold numbers and the table holds texts, so the number is converted. This shows
    // that the level reached the process-wide settings and not just the controls.
    EXPECT_EQ(std::to_wstring(images.Color.DownsampleSettings.DownsamleTo), c.target);
    EXPECT_EQ(images.Monochrome.Quality, c.monochromeQuality) << "the level's value, not the hidden list's";
    EXPECT_EQ(Manager().MetadataSettings.Fonts, c.metadata == CheckState::Checked);
    const OptimizedSaveDialogSettings stored = OptimizedSaveDialogSettings::Load(state_);
    EXPECT_FALSE(stored.UseCustomSettings);
    EXPECT_EQ(stored.QualityState, 4 - c.steps);
  }
  // The stored level is where the next opening starts.
  Run([](Platform::Ui::Dialog& d) {
    // The last case in the table takes no steps, so the file holds level 4 at this point.
    EXPECT_EQ(d.ItemPosition(OptimizedSaveDialog::kSlider), 4);
    d.StepItem(OptimizedSaveDialog::kSlider, -1);
    d.Click(Result::Ok);
  });
  Run([](Platform::Ui::Dialog& d) {
    // One step down was stored by the run before, so the slider opens at 3. The target of 600
    // shows that the level is applied on opening, before the slider moves.
    EXPECT_EQ(d.ItemPosition(OptimizedSaveDialog::kSlider), 3);
    EXPECT_EQ(d.ItemText(kColor.target), L"600");
    d.Click(Result::Cancel);
  });
}

// Goes into custom mode and back within one run, so the enabling rules are checked in both
// directions and the values can be followed across the change.
TEST_F(OptimizedSaveDialogTest, CustomSettingsEnableThePagesUnderTheirOwnRules) {
  Run([](Platform::Ui::Dialog& d) {
    d.Click(OptimizedSaveDialog::kUseCustom);
    EXPECT_TRUE(d.IsItemEnabled(OptimizedSaveDialog::kTabs));
    EXPECT_FALSE(d.IsItemEnabled(OptimizedSaveDialog::kSlider));
    EXPECT_FALSE(d.IsItemEnabled(OptimizedSaveDialog::kMinimumLabel));
    EXPECT_TRUE(d.IsItemEnabled(kColor.downsample));
    EXPECT_FALSE(d.IsItemEnabled(kColor.target)) << "downsampling is off";
    EXPECT_FALSE(d.IsItemEnabled(kColor.threshold));
    d.ChooseItem(kColor.downsample, kBicubic);
    EXPECT_TRUE(d.IsItemEnabled(kColor.target));
    EXPECT_TRUE(d.IsItemEnabled(kColor.middleLabel));
    EXPECT_TRUE(d.IsItemEnabled(kColor.threshold));
    EXPECT_FALSE(d.IsItemEnabled(Images::kGrayscale.target)) << "each kind keeps its own rule";
    struct Case {
      int compression;
      bool quality, tile;
    };
    // The order matters, since each choice starts from the state the one before it left. JPEG
    // after JPEG2000 must disable the tile size alone, and ZIP after JPEG must then disable the
    // quality too.
    for (const Case& c : {Case{kJpeg2000, true, true}, Case{kJpeg, true, false}, Case{kZip, false, false},
                          Case{kRetain, false, false}}) {
      SCOPED_TRACE(c.compression);
      d.ChooseItem(kColor.compression, c.compression);
      EXPECT_EQ(d.IsItemEnabled(kColor.quality), c.quality);
      EXPECT_EQ(d.IsItemEnabled(kColor.qualityLabel), c.quality);
      EXPECT_EQ(d.IsItemEnabled(kColor.tile), c.tile);
      EXPECT_EQ(d.IsItemEnabled(kColor.tileLabel), c.tile);
    }
    d.ChooseItem(OptimizedSaveDialog::kTabs, OptimizedSaveDialog::kMetadataPage);
    // The pages share one area of the dialog, so a change of tab has to show one set of controls
    // and hide the other.
    EXPECT_TRUE(d.IsItemVisible(Meta::kRemove));
    EXPECT_FALSE(d.IsItemVisible(kColor.downsample));
    // Back to the levels: the slider again, the custom values kept until it moves.
    d.Click(OptimizedSaveDialog::kUseCustom);
    EXPECT_TRUE(d.IsItemEnabled(OptimizedSaveDialog::kSlider));
    EXPECT_FALSE(d.IsItemEnabled(OptimizedSaveDialog::kTabs));
    EXPECT_EQ(d.ItemText(kColor.downsample), L"Bicubic to");
    d.Click(Result::Ok);
  });
  // OK was pressed in level mode, but the slider had not moved since, so the bicubic choice made
  // in custom mode is what gets stored.
  EXPECT_EQ(Manager().ImageSettings.Color.DownsampleSettings.Downsamle, Core::ImageSettingsBase::DownsampleBicubic);
  EXPECT_FALSE(OptimizedSaveDialogSettings::Load(state_).UseCustomSettings);
  // Level mode applies the slider's level again at the next opening.
  Run([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemText(kColor.downsample), L"Off");
    d.Click(Result::Cancel);
  });
}

// The edits are filled and OK is pressed at once, so the numbers are corrected as part of OK. The
// stored values are compared, not the texts, because the dialog is closed by then.
TEST_F(OptimizedSaveDialogTest, NumberEditsKeepTheirRulesWhenOkIsPressed) {
  struct Case {
    const char* what;
    const wchar_t *target, *threshold, *tile;
    unsigned storedTarget, storedThreshold, storedTile;
  };
  // Every row starts from 150, 225 and 256. Targets and tile sizes that are refused fall back on
  // those numbers, while a threshold out of range is worked out afresh as ten times the target.
  // With a target of 300 the old threshold of 225 is too low and becomes 3000.
  const Case cases[] = {
      {"a target below 9 gives the last one back", L"5", L"225", L"256", 150, 225, 256},
      {"2400 is the highest target", L"2400", L"3000", L"256", 2400, 3000, 256},  // dpi, not command ids
      {"2401 is refused", L"2401", L"225", L"256", 150, 225, 256},
      {"a threshold below the target becomes ten times it", L"150", L"100", L"256", 150, 1500, 256},
      {"ten times the target is taken", L"150", L"1500", L"256", 150, 1500, 256},
      {"more becomes ten times the target", L"150", L"1501", L"256", 150, 1500, 256},
      {"a new target checks the threshold again", L"300", L"225", L"256", 300, 3000, 256},
      {"letters give the last target", L"abc", L"225", L"256", 150, 225, 256},
      {"tile 127 is refused", L"150", L"225", L"127", 150, 225, 256},
      {"tile 128 is taken", L"150", L"225", L"128", 150, 225, 128},
      {"tile 2048 is taken", L"150", L"225", L"2048", 150, 225, 2048},
      {"tile 2049 is refused", L"150", L"225", L"2049", 150, 225, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With no state file the dialog opens in level mode at level 4 and applies that level, which
    // replaces the numbers the previous case left in the manager.
    fs::remove(state_);
    Run([&](Platform::Ui::Dialog& d) {
      d.Click(OptimizedSaveDialog::kUseCustom);
      // These two choices enable the resolution edits and the tile edit, so the numbers are
      // entered in the state in which a user could type them.
      d.ChooseItem(kColor.downsample, kBicubic);
      d.ChooseItem(kColor.compression, kJpeg2000);
      // Pasted texts are not filtered: they reach the rules.
      d.SetItemText(kColor.target, c.target);
      d.SetItemText(kColor.threshold, c.threshold);
      d.SetItemText(kColor.tile, c.tile);
      d.Click(Result::Ok);
    });
    const auto& color = Manager().ImageSettings.Color;
    EXPECT_EQ(color.DownsampleSettings.DownsamleTo, c.storedTarget);
    EXPECT_EQ(color.DownsampleSettings.DownsampleAbove, c.storedThreshold);
    EXPECT_EQ(color.TileSize, c.storedTile);
    EXPECT_EQ(color.Compression, Core::ImageSettingsNonMonochrome::CompressionJPEG2000);
    // The state file was removed before the run, so this value can only come from the OK of this
    // case.
    EXPECT_TRUE(OptimizedSaveDialogSettings::Load(state_).UseCustomSettings);
  }
}

TEST_F(OptimizedSaveDialogTest, TheMetadataBoxesOverOthersFollowTheirBoxes) {
  Run([](Platform::Ui::Dialog& d) {
    d.Click(OptimizedSaveDialog::kUseCustom);
    d.ChooseItem(OptimizedSaveDialog::kTabs, OptimizedSaveDialog::kMetadataPage);
    struct Step {
      int click;
      CheckState remove, external;
      bool forms, document;
    };
    // The steps build on one another. The first two check forms and images, which completes the
    // external objects box but leaves the remove box in between. The seventh clears those two
    // again while the document box stays checked, so the remove box remains in between. The next
    // click on it then checks all six, since a box in between counts as not checked.
    const Step steps[] = {
        {Meta::kForms, CheckState::Indeterminate, CheckState::Indeterminate, true, false},
        {Meta::kImages, CheckState::Indeterminate, CheckState::Checked, true, false},
        {Meta::kRemove, CheckState::Checked, CheckState::Checked, true, true},
        {Meta::kRemove, CheckState::Unchecked, CheckState::Unchecked, false, false},
        {Meta::kExternal, CheckState::Indeterminate, CheckState::Checked, true, false},
        {Meta::kDocument, CheckState::Indeterminate, CheckState::Checked, true, true},
        {Meta::kExternal, CheckState::Indeterminate, CheckState::Unchecked, false, true},
        {Meta::kRemove, CheckState::Checked, CheckState::Checked, true, true},
        {Meta::kFonts, CheckState::Indeterminate, CheckState::Checked, true, true},
        {Meta::kRemove, CheckState::Checked, CheckState::Checked, true, true},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.click);
      d.Click(s.click);
      EXPECT_EQ(d.ItemCheckState(Meta::kRemove), s.remove);
      EXPECT_EQ(d.ItemCheckState(Meta::kExternal), s.external);
      EXPECT_EQ(d.IsChecked(Meta::kForms), s.forms);
      EXPECT_EQ(d.IsChecked(Meta::kDocument), s.document);
    }
    // All six boxes are checked after the last step, so this click clears the pages box. The
    // stored settings must then show exactly one false value among the six.
    d.Click(Meta::kPages);
    d.Click(Result::Ok);
  });
  const auto& metadata = Manager().MetadataSettings;
  EXPECT_TRUE(metadata.Document);
  EXPECT_FALSE(metadata.Pages);
  EXPECT_TRUE(metadata.FormXObj);
  EXPECT_TRUE(metadata.ImageXObj);
  EXPECT_TRUE(metadata.Fonts);
  EXPECT_TRUE(metadata.IccColorSpc);
}

TEST_F(OptimizedSaveDialogTest, CancelLeavesTheSettingsAndTheStateFileAsTheyWere) {
  // Both values differ from the defaults, false and 4, so a dialog that did not read the file
  // could not pass the checks below.
  OptimizedSaveDialogSettings before;
  before.UseCustomSettings = true;
  before.QualityState = 2;
  ASSERT_TRUE(before.Save(state_));
  const std::string bytes = ReadBytes(state_);
  // Pins the element names and the way a bool is written. Files saved earlier depend on both, and
  // a change to either would make them unreadable as these settings.
  EXPECT_NE(bytes.find("<UseCustomSettings>1</UseCustomSettings>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<QualityState>2</QualityState>"), std::string::npos) << bytes;
  Run([](Platform::Ui::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(OptimizedSaveDialog::kUseCustom));
    EXPECT_EQ(d.ItemPosition(OptimizedSaveDialog::kSlider), 2);
    // One change of each sort is made: a value on the images page, a box on the metadata page and
    // the mode itself. None of them may get past Cancel.
    d.ChooseItem(kColor.downsample, kBicubic);
    d.Click(Meta::kRemove);
    d.Click(OptimizedSaveDialog::kUseCustom);
    d.Click(Result::Cancel);
  });
  // Comparing the bytes, not the loaded values, also notices a file that was written again with
  // the same content.
  EXPECT_EQ(ReadBytes(state_), bytes);
  EXPECT_EQ(Manager().ImageSettings.Color.DownsampleSettings.Downsamle, Core::ImageSettingsBase::DownsampleOff);
  EXPECT_FALSE(Manager().MetadataSettings.Document);
}

TEST_F(OptimizedSaveDialogTest, AStateFileThatIsNotOneGivesTheDefaults) {
  struct Case {
    const char* what;
    std::string bytes;
    bool kept;  // the file stays
    bool custom;
    int slider;
  };
  // The third case is the telling one. Its text already holds a custom flag of 1 and ends before
  // the quality level, yet the dialog must open with the flag off: the value that was read is
  // dropped with the rest.
  const Case cases[] = {
      {"not XML", "garbage", false, false, 4},
      {"empty", "", false, false, 4},
      {"cut short",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<!DOCTYPE boost_serialization>\n"
       "<boost_serialization signature=\"serialization::archive\" version=\"19\">\n<DialogSettings class_id=\"0\" "
       "tracking_level=\"0\" version=\"0\">\n\t<UseCustomSettings>1</UseCustomSettings>\n",
       false, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The block closes the stream, so the bytes are in the file before the dialog opens it.
      std::ofstream out(state_, std::ios::binary);
      out << c.bytes;
    }
    Run([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.IsChecked(OptimizedSaveDialog::kUseCustom), c.custom);
      EXPECT_EQ(d.ItemPosition(OptimizedSaveDialog::kSlider), c.slider);
      d.Click(Result::Cancel);
    });
    // The run ends with Cancel, so the file's removal comes from loading it, not from storing the
    // state.
    EXPECT_EQ(fs::exists(state_), c.kept);
  }
  // A level past Maximum shows Maximum; in custom mode it goes back to the file unchanged.
  OptimizedSaveDialogSettings high;
  high.UseCustomSettings = true;
  // Save and Load do not limit the level, so 9 passes through the file as it is. The limit shows
  // in the slider, which stands at 4.
  high.QualityState = 9;
  ASSERT_TRUE(high.Save(state_));
  Run([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemPosition(OptimizedSaveDialog::kSlider), 4);
    d.Click(Result::Ok);
  });
  EXPECT_EQ(OptimizedSaveDialogSettings::Load(state_).QualityState, 9);
}

// A folder is not a regular file, so loading gives the defaults without trying to remove it, and
// saving then fails on the same path. The settings for the document are stored all the same.
TEST_F(OptimizedSaveDialogTest, AStateThatCannotBeStoredStillStoresTheSettings) {
  // A folder under the file's name: the state cannot be written there.
  fs::create_directory(state_);
  Run([](Platform::Ui::Dialog& d) {
    // Four steps lead from the default level 4 to level 0, whose target of 72 differs from the 150
    // the fixture starts with. The last check can therefore tell stored settings from untouched
    // ones.
    for (int i = 0; i < 4; ++i) d.StepItem(OptimizedSaveDialog::kSlider, -1);
    d.Click(Result::Ok);
  });
  EXPECT_TRUE(fs::is_directory(state_));
  EXPECT_EQ(Manager().ImageSettings.Color.DownsampleSettings.DownsamleTo, 72u);
}

}  // namespace
}  // namespace optimized_save_dialog_test
