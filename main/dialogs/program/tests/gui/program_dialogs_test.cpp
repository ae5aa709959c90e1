// The update-consent question before a manual update check, and the About dialog, driven by the
// test responder over a private settings store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "common/web/web_links.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/program/about_dialog.h"
#include "main/dialogs/program/check_for_update_dialog.h"
#include "main/ribbon/bar/command_icons.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/temp_store_home.h"

namespace program_dialogs_test {
namespace {

using Dialogs::AboutDialog;
using Dialogs::CheckForUpdateDialog;
namespace Result = Platform::Ui::DialogResult;

TEST(CheckForUpdateDialogTest, AskedOnlyWhileAutomaticChecksAreNotAllowed) {
  const struct {
    const char* what;
    std::optional<bool> stored;  // none: nothing stored
    bool shown;
    bool tick;
    int press;
    bool goesAhead;
    bool storedAfter;
  } cases[] = {
      {"allowed: no question, the check starts", true, false, false, 0, true, true},
      {"nothing stored: Cancel starts nothing and stores nothing", std::nullopt, true, false, Result::Cancel, false,
       false},
      {"Continue with the box ticked allows from then on", std::nullopt, true, true, Result::Ok, true, true},
      {"Continue with the box clear checks once", false, true, false, Result::Ok, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::TempStoreHome home;
    if (c.stored) Common::Settings::WriteAllowAutomaticUpdates(*c.stored);
    KeloTest::ScriptedResponder responder;
    if (c.shown) {
      responder.Dialog([&](Platform::Ui::Dialog& d) {
        EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Check for Updates");
        EXPECT_FALSE(d.IsChecked(CheckForUpdateDialog::kAllowAutomatic));
        EXPECT_EQ(d.ItemText(CheckForUpdateDialog::kExplanation),
                  L"By checking this box, you allow Kelo PDF 5 to automatically check for future updates");
        // Every line of the texts within its box.
        for (const int id : {CheckForUpdateDialog::kPrompt, CheckForUpdateDialog::kExplanation}) {
          const Math::RECT box = d.ItemTextRect(id);
          const Platform::Ui::TextSize text = d.ItemTextExtent(id);
          EXPECT_LE(text.cx, box.right - box.left) << id;
          EXPECT_LE(text.cy, box.bottom - box.top) << id;
        }
        if (c.tick) d.Click(CheckForUpdateDialog::kAllowAutomatic);
        d.Click(c.press);
      });
    }
    EXPECT_EQ(CheckForUpdateDialog::Ask(), c.goesAhead);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(Common::Settings::ReadAllowAutomaticUpdates(), c.storedAfter);
    // Once allowed, the next request asks nothing (the responder has no answer left).
    if (c.storedAfter) {
      EXPECT_TRUE(CheckForUpdateDialog::Ask());
    }
  }
}

TEST(AboutDialogTest, NamesTheProductAndOpensItsPage) {
  KeloTest::TempStoreHome home;
  std::vector<std::wstring> opened;
  const Message::LinkOpener previous =
      Message::SetLinkOpener([&](const std::wstring& target) { opened.push_back(target); });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - About");
    EXPECT_EQ(d.ItemText(AboutDialog::kProduct), L"Kelo PDF 5");
    EXPECT_TRUE(d.ItemText(AboutDialog::kVersion).starts_with(L"Version "));
    EXPECT_EQ(d.ItemText(AboutDialog::kCopyright), AboutDialog::kCopyrightText);
    d.Click(AboutDialog::kWebSite);
    EXPECT_TRUE(d.IsRunning());
    d.Click(Result::Ok);
  });
  AboutDialog dialog;
  EXPECT_EQ(dialog.DoModal(), Result::Ok);
  EXPECT_EQ(opened, std::vector<std::wstring>{WebLinks::GetProductLink()});
  Message::SetLinkOpener(previous);
}

// The band above the product's name holds the logo, centred, at its own size: the grabbed pixels
// are the logo's over the white background, within 2 per channel.
TEST(AboutDialogTest, DrawsItsLogoAboveTheProductsName) {
  KeloTest::TempStoreHome home;
  Dialogs::SkinDialog::SetPictureLoader(&Ribbon::CommandIcons::LoadPicture);
  Platform::Ui::PaintSurface logo;
  ASSERT_TRUE(Dialogs::SkinDialog::LoadPicture(AboutDialog::kLogoPicture, logo));
  ASSERT_EQ(logo.Width(), 153);
  ASSERT_EQ(logo.Height(), 50);
  const auto overWhite = [](std::uint32_t premultiplied) {
    const std::uint32_t alpha = premultiplied >> 24;
    std::uint32_t pixel = 0;
    for (int shift : {16, 8, 0})
      pixel |= std::min<std::uint32_t>(255, ((premultiplied >> shift) & 0xFF) + (255 - alpha)) << shift;
    return pixel;
  };
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    const KeloTest::PageImage shown = KeloTest::Grab(d);
    // Centred in the window's width, frame included.
    const int left = (d.WindowRect().right - d.WindowRect().left - logo.Width()) / 2;
    ASSERT_LE(left + logo.Width(), shown.width);
    ASSERT_LE(AboutDialog::kLogoTop + logo.Height(), d.ItemRect(AboutDialog::kProduct).top)
        << "the logo runs into the product's name";
    int differing = 0, coloured = 0;
    for (int y = 0; y < logo.Height(); ++y) {
      for (int x = 0; x < logo.Width(); ++x) {
        const std::uint32_t got =
            shown.pixels[static_cast<std::size_t>(AboutDialog::kLogoTop + y) * shown.width + left + x];
        const std::uint32_t want = overWhite(logo.Pixel(x, y));
        coloured += (want & 0xFFFFFF) != 0xFFFFFF;
        for (int shift : {16, 8, 0})
          differing += std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 2;
      }
    }
    EXPECT_GT(coloured, logo.Width() * logo.Height() / 8) << "the logo is mostly empty";
    EXPECT_EQ(differing, 0);
    d.Click(Result::Ok);
  });
  AboutDialog dialog;
  dialog.DoModal();
  EXPECT_EQ(responder.Remaining(), 0u);
  Dialogs::SkinDialog::SetPictureLoader({});
}

}  // namespace
}  // namespace program_dialogs_test
