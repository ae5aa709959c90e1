/*
 * Lays out three similar groups of controls and moves their values between the dialog and the
 * shared settings. One set of methods serves all three: a group's ids say which controls to touch,
 * and its address says which settings record belongs to it. Initialize comes first, since the
 * other methods that touch controls use the dialog pointer it stores. Numbers typed by the user
 * pass through the leave methods, which fall back on the values remembered in accepted_.
 * StoreSettings reads the controls as they stand, so ValidateEdits has to run before it for the
 * rules to hold.
 */
#include "main/dialogs/save/optimized_save_images_page.h"

#include <array>
#include <string>

#include "main/controls/fields/digits_filter.h"
#include "main/dialogs/save/number_edit_rules.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

constexpr std::array<const OptimizedSaveImagesPage::Group*, 3> kImageGroups{
    &OptimizedSaveImagesPage::kColor, &OptimizedSaveImagesPage::kGrayscale, &OptimizedSaveImagesPage::kMonochrome};
// Positions in the lists built below, so they must change with them. The two compression positions
// fit the colour and grayscale list; in the monochrome list position 1 is ASCII85 and 2 is
// ASCIIHex.
constexpr int kOffIndex = 0, kJpeg2000Index = 1, kJpegIndex = 2;

// Groups are told apart by address, not by content. A copy of kColor would match neither test and
// get the monochrome record, so groups are passed by reference or pointer throughout.
Core::ImageSettingsBase& Record(Core::ImageOptimizeSettings& images, const OptimizedSaveImagesPage::Group& group) {
  if (&group == &OptimizedSaveImagesPage::kColor) return images.Color;
  if (&group == &OptimizedSaveImagesPage::kGrayscale) return images.Grayscale;
  return images.Monochrome;
}

std::wstring GroupTitle(const OptimizedSaveImagesPage::Group& group) {
  if (&group == &OptimizedSaveImagesPage::kColor)
    return DialogText(L"IDC_OPT_IMAGE_COLOR_IMAGES_STATIC", L"Color Images:");
  if (&group == &OptimizedSaveImagesPage::kGrayscale)
    return DialogText(L"IDC_OPT_IMAGE_GRAY_IMAGES_STATIC", L"Grayscale Images:");
  return DialogText(L"IDC_OPT_IMAGE_MONO_IMAGES_STATIC", L"Monochrome Images:");
}

// The position of an entry is the stored value: Fill selects by the setting and StoreSettings
// casts the selection back. Reordering the entries would change the meaning of settings already
// held.
std::vector<std::wstring> DownsampleEntries() {
  return {DialogText(L"IDS_OPT_IMAGE_DS_COMBO_OFF", L"Off"), DialogText(L"IDS_OPT_IMAGE_DS_COMBO_AVER", L"Average to"),
          DialogText(L"IDS_OPT_IMAGE_DS_COMBO_SUBS", L"Subsampling to"),
          DialogText(L"IDS_OPT_IMAGE_DS_COMBO_BICUB", L"Bicubic to")};
}

// The two lists stand for two different enumerations, again by position. ZIP is at 3 in both, but
// positions 1 and 2 differ, and only the monochrome list has a position 4.
std::vector<std::wstring> CompressionEntries(bool monochrome) {
  const std::wstring keep = DialogText(L"IDS_OPT_IMAGE_COMPR_COMBO_RET_EX", L"Retain Existing");
  const std::wstring zip = DialogText(L"IDS_OPT_IMAGE_COMPR_COMBO_ZIP", L"ZIP");
  if (monochrome) {
    return {keep, DialogText(L"IDS_OPT_IMAGE_COMPR_COMBO_ASCII85", L"ASCII85"),
            DialogText(L"IDS_OPT_IMAGE_COMPR_COMBO_ASCIIHEX", L"ASCIIHex"), zip,
            DialogText(L"IDS_OPT_IMAGE_COMPR_COMBO_RUNLENGHT", L"Run Length")};
  }
  return {keep, DialogText(L"IDS_OPT_IMAGE_COMPR_COMBO_JPEG2000", L"JPEG2000"),
          DialogText(L"IDS_OPT_IMAGE_COMPR_COMBO_JPEG", L"JPEG"), zip};
}

// The position is cast to Core::ImageQuality when stored, so the entries run from the lowest
// quality to the highest.
std::vector<std::wstring> QualityEntries() {
  return {DialogText(L"IDS_OPT_IMAGE_QUAL_MIN", L"Minimum"), DialogText(L"IDS_OPT_IMAGE_QUAL_LOW", L"Low"),
          DialogText(L"IDS_OPT_IMAGE_QUAL_MED", L"Medium"), DialogText(L"IDS_OPT_IMAGE_QUAL_HIG", L"High"),
          DialogText(L"IDS_OPT_IMAGE_QUAL_MAX", L"Maximum")};
}

}  // namespace

std::vector<Platform::Ui::DialogControl> OptimizedSaveImagesPage::Controls(int tab, int page, int x, int y) const {
  std::vector<Platform::Ui::DialogControl> controls;
  for (const OptimizedSaveImagesPage::Group* g : kImageGroups) {
    // The rows below count from a group whose box starts at 7, so 7 is taken off here. For the
    // grayscale group, with its top at 71, this gives y + 64, and the box at row 7 lands on y +
    // 71.
    const int top = y + g->top - 7;
    const auto add = [&](int id, Platform::Ui::ControlKind kind, int left, int row, int width, int height) {
      // The monochrome group has 0 for the tile label and the tile edit, so those two are not
      // created.
      if (id != 0) controls.push_back({id, kind, L"", x + left, top + row, width, height, tab, page});
    };
    add(g->box, Platform::Ui::ControlKind::GroupBox, 7, 7, 371, g == kImageGroups[0] ? 57 : 56);
    add(g->downsampleLabel, Platform::Ui::ControlKind::Static, 23, 19, 69, 15);
    add(g->downsample, Platform::Ui::ControlKind::DropDownList, 99, 17, 57, 54);
    add(g->target, Platform::Ui::ControlKind::Edit, 165, 17, 30, 13);
    add(g->middleLabel, Platform::Ui::ControlKind::Static, 202, 19, 98, 12);
    add(g->threshold, Platform::Ui::ControlKind::Edit, 304, 17, 30, 13);
    add(g->unitLabel, Platform::Ui::ControlKind::Static, 340, 19, 36, 12);
    add(g->compressionLabel, Platform::Ui::ControlKind::Static, 23, 43, 69, 10);
    add(g->compression, Platform::Ui::ControlKind::DropDownList, 99, 41, 57, 73);
    add(g->qualityLabel, Platform::Ui::ControlKind::Static, 165, 43, 34, 10);
    add(g->quality, Platform::Ui::ControlKind::DropDownList, 202, 41, 48, 88);
    add(g->tileLabel, Platform::Ui::ControlKind::Static, 256, 43, 46, 10);
    add(g->tile, Platform::Ui::ControlKind::Edit, 304, 41, 30, 13);
  }
  return controls;
}

// The leave handlers hold this page and a pointer to a static group. The groups live as long as
// the program, but the page must live as long as the dialog can call the handlers.
void OptimizedSaveImagesPage::Initialize(Platform::Ui::Dialog& dialog) {
  dialog_ = &dialog;
  for (const OptimizedSaveImagesPage::Group* g : kImageGroups) {
    for (const int edit : {g->target, g->threshold, g->tile}) {
      if (edit == 0) continue;
      dialog.SetItemFilter(edit, Controls::DigitsFilter());
    }
    dialog.SetItemLeaveHandler(g->target, [this, g] { LeaveTarget(*g); });
    dialog.SetItemLeaveHandler(g->threshold, [this, g] { LeaveThreshold(*g); });
    if (g->tile != 0) dialog.SetItemLeaveHandler(g->tile, [this, g] { LeaveTile(*g); });
    Fill(*g, true);
  }
}

// The first call also sets the texts and the list entries, which must be there before an entry can
// be selected. Later calls change values only.
void OptimizedSaveImagesPage::Fill(const OptimizedSaveImagesPage::Group& g, bool first) {
  Platform::Ui::Dialog& d = *dialog_;
  Core::ImageSettingsBase& record = Record(settings_.ImageSettings, g);
  const auto& downsampling = record.DownsampleSettings;
  if (first) {
    d.SetItemText(g.box, GroupTitle(g));
    d.SetItemText(g.downsampleLabel, DialogText(L"IDC_OPT_IMAGE_COLOR_DS_STATIC", L"Downsample:"));
    d.SetItemStrings(g.downsample, DownsampleEntries());
    d.SetItemText(g.middleLabel, DialogText(L"IDC_OPT_IMAGE_COLOR_DPIABOVE_STATIC", L"dpi for images above"));
    d.SetItemText(g.unitLabel, DialogText(L"IDC_OPT_IMAGE_COLOR_DPI_STATIC", L"dpi."));
    d.SetItemText(g.compressionLabel, DialogText(L"IDC_OPT_IMAGE_COLOR_COMPR_STATIC", L"Compression:"));
    d.SetItemStrings(g.compression, CompressionEntries(g.monochrome));
    if (!g.monochrome) {
      d.SetItemText(g.qualityLabel, DialogText(L"IDC_OPT_IMAGE_COLOR_QUAL_STATIC", L"Quality:"));
      d.SetItemStrings(g.quality, QualityEntries());
      d.SetItemText(g.tileLabel, DialogText(L"IDC_OPT_IMAGE_COLOR_TILESIZE_STATIC", L"Tile size:"));
    }
  }
  d.SelectItem(g.downsample, downsampling.Downsamle);
  ShowNumber(g.target, static_cast<int>(downsampling.DownsamleTo));
  ShowNumber(g.threshold, static_cast<int>(downsampling.DownsampleAbove));
  if (g.monochrome) {
    d.SelectItem(g.compression, settings_.ImageSettings.Monochrome.Compression);
  } else {
    // The cast relies on the monochrome flag agreeing with Record: the two groups without the flag
    // get the Color and Grayscale records.
    const auto& colors = static_cast<const Core::ImageSettingsNonMonochrome&>(record);
    d.SelectItem(g.compression, colors.Compression);
    d.SelectItem(g.quality, colors.Quality);
    ShowNumber(g.tile, static_cast<int>(colors.TileSize));
  }
  ApplyRules(g);
}

// A number shown from the settings counts as accepted without passing a rule. It is what a refused
// entry goes back to later.
void OptimizedSaveImagesPage::ShowNumber(int id, int value) {
  dialog_->SetItemText(id, std::to_wstring(value));
  accepted_[id] = value;
}

// Works from the selections in the dialog, not from the settings, so it is right before anything
// is stored. It enables controls as well as disabling them, so a caller that wants the whole page
// disabled has to do that after this has run.
void OptimizedSaveImagesPage::ApplyRules(const OptimizedSaveImagesPage::Group& g) {
  Platform::Ui::Dialog& d = *dialog_;
  const bool resolutions = d.SelectedItem(g.downsample) != kOffIndex;
  for (const int id : {g.target, g.middleLabel, g.threshold, g.unitLabel}) d.EnableItem(id, resolutions);
  if (g.monochrome) {
    d.ShowItem(g.qualityLabel, false);
    d.ShowItem(g.quality, false);
    return;
  }
  const int compression = d.SelectedItem(g.compression);
  const bool quality = compression == kJpeg2000Index || compression == kJpegIndex;
  const bool tile = compression == kJpeg2000Index;
  d.EnableItem(g.qualityLabel, quality);
  d.EnableItem(g.quality, quality);
  d.EnableItem(g.tileLabel, tile);
  d.EnableItem(g.tile, tile);
}

// A refused target goes back to the last accepted one and the threshold is left alone. An accepted
// target moves the limits of the threshold, which is therefore checked again at once: going from
// 150 to 300 with a threshold of 225 makes the threshold 3000, ten times the new target.
void OptimizedSaveImagesPage::LeaveTarget(const OptimizedSaveImagesPage::Group& g) {
  const long long typed = NumberEditRules::LeadingNumber(dialog_->ItemText(g.target));
  const int kept = NumberEditRules::Target(typed, accepted_[g.target]);
  if (kept != typed) {
    dialog_->SetItemText(g.target, std::to_wstring(kept));
    return;
  }
  accepted_[g.target] = kept;
  const long long threshold = NumberEditRules::LeadingNumber(dialog_->ItemText(g.threshold));
  const int keptThreshold = NumberEditRules::Threshold(threshold, kept);
  accepted_[g.threshold] = keptThreshold;
  if (keptThreshold != threshold) dialog_->SetItemText(g.threshold, std::to_wstring(keptThreshold));
}

// The limits come from the last accepted target, not from the text in the target edit. A threshold
// out of range does not go back to its old value: with a target of 150, both 100 and 1501 become
// 1500.
void OptimizedSaveImagesPage::LeaveThreshold(const OptimizedSaveImagesPage::Group& g) {
  const long long typed = NumberEditRules::LeadingNumber(dialog_->ItemText(g.threshold));
  const int kept = NumberEditRules::Threshold(typed, accepted_[g.target]);
  accepted_[g.threshold] = kept;
  if (kept != typed) dialog_->SetItemText(g.threshold, std::to_wstring(kept));
}

// Unlike a threshold, a refused tile size goes back to the last accepted one: after 256, typing
// 127 or 2049 brings 256 back, while 128 and 2048 are taken.
void OptimizedSaveImagesPage::LeaveTile(const OptimizedSaveImagesPage::Group& g) {
  const long long typed = NumberEditRules::LeadingNumber(dialog_->ItemText(g.tile));
  const int kept = NumberEditRules::TileSize(typed, accepted_[g.tile]);
  if (kept != typed) {
    dialog_->SetItemText(g.tile, std::to_wstring(kept));
    return;
  }
  accepted_[g.tile] = kept;
}

bool OptimizedSaveImagesPage::OnCommand(int id) {
  for (const OptimizedSaveImagesPage::Group* g : kImageGroups) {
    // These two lists decide which other controls are enabled. The other values wait in their
    // controls until they are stored.
    if (id == g->downsample || id == g->compression) {
      ApplyRules(*g);
      return true;
    }
  }
  return false;
}

void OptimizedSaveImagesPage::ValidateEdits() {
  for (const OptimizedSaveImagesPage::Group* g : kImageGroups) {
    // The target goes first because the threshold is measured against it. The second call is still
    // needed: when the target is refused, LeaveTarget returns before it looks at the threshold.
    LeaveTarget(*g);
    LeaveThreshold(*g);
    if (g->tile != 0) LeaveTile(*g);
  }
}

void OptimizedSaveImagesPage::StoreSettings() {
  Platform::Ui::Dialog& d = *dialog_;
  for (const OptimizedSaveImagesPage::Group* g : kImageGroups) {
    Core::ImageSettingsBase& record = Record(settings_.ImageSettings, *g);
    record.SetDownsampling(static_cast<Core::ImageSettingsBase::DownsampleMethod>(d.SelectedItem(g->downsample)),
                           static_cast<std::uint32_t>(NumberEditRules::WholeNumber(d.ItemText(g->target))),
                           static_cast<std::uint32_t>(NumberEditRules::WholeNumber(d.ItemText(g->threshold))));
    if (g->monochrome) {
      // The page shows no monochrome quality: the record keeps the one its level gave it.
      auto& mono = settings_.ImageSettings.Monochrome;
      mono.Compression = static_cast<Core::ImageSettingsMonochrome::CompressionType>(d.SelectedItem(g->compression));
    } else {
      auto& colors = static_cast<Core::ImageSettingsNonMonochrome&>(record);
      // Quality and tile size are stored even while their controls are disabled, so a choice such
      // as ZIP does not lose them.
      colors.SetCompression(
          static_cast<Core::ImageSettingsNonMonochrome::CompressionType>(d.SelectedItem(g->compression)),
          static_cast<Core::ImageQuality>(d.SelectedItem(g->quality)),
          static_cast<std::uint32_t>(NumberEditRules::WholeNumber(d.ItemText(g->tile))));
    }
  }
}

// Changes the settings alone. The controls keep their old values until RefreshControls runs, and
// storing before that would write the old values back.
void OptimizedSaveImagesPage::ApplyQualityLevel(unsigned level) { settings_.ImageSettings.ApplyQualityLevel(level); }

void OptimizedSaveImagesPage::RefreshControls() {
  for (const OptimizedSaveImagesPage::Group* g : kImageGroups) Fill(*g, false);
}

std::vector<int> OptimizedSaveImagesPage::Items() const {
  std::vector<int> items;
  for (const OptimizedSaveImagesPage::Group* g : kImageGroups) {
    for (const int id :
         {g->box, g->downsampleLabel, g->downsample, g->target, g->middleLabel, g->threshold, g->unitLabel,
          g->compressionLabel, g->compression, g->qualityLabel, g->quality, g->tileLabel, g->tile}) {
      if (id != 0) items.push_back(id);
    }
  }
  return items;
}

}  // namespace Dialogs
