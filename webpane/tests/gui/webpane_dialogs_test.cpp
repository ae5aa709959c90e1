// The dialogs as the workspace program opens them: through GetDialogFactory only, their pages from
// an archive compiled into this test program, run modally over a toolkit window offscreen, driven
// by clicks and typing and ended by a presenter double.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/win_ex.h"
#include "panekit/engine/element_state.h"
#include "panekit/view/html_view.h"
#include "platform/resources.h"
#include "platform/ui/input_event.h"
#include "platform/ui/surface_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "webpane/i_inkpact_login_view.h"
#include "webpane/i_scrubline_more_info_view.h"
#include "webpane/i_webpane_factory.h"
#include "webpane/login_scramble.h"
#include "webpane_gui_tests_resources.h"

namespace webpane_dialogs_test {
namespace {

using Panekit::Engine::kStateChecked;
using Panekit::Engine::kStateDisabled;
using Panekit::Engine::kStateFocus;

class BlankHandler : public Platform::Ui::SurfaceWindowHandler {
 public:
  void OnPaint(Platform::Ui::PaintSurface&, const Math::RECT&) override {}
};

struct Owner {
  BlankHandler handler;
  Platform::Ui::SurfaceWindow window{handler, {}};
  Owner() {
    window.SetGeometry({100, 100, 900, 700});
    window.Show();
  }
};

// Records what the views raise; `onSignIn` and `onOk` let a test end the dialog from the slot.
class Presenter : public Panekit::IPresenter {
 public:
  void SetView(boost::shared_ptr<Panekit::IView> view) override {
    html = boost::dynamic_pointer_cast<Panekit::HtmlView>(view);
    login = boost::dynamic_pointer_cast<Webpane::IInkpactLoginView>(view);
    info = boost::dynamic_pointer_cast<Webpane::IScrublineMoreInfoView>(view);
    if (login) {
      login->AttachOnSignIn([this](const std::wstring& email, const std::wstring& password) {
        signIns.push_back(email + L"|" + password);
        if (onSignIn) onSignIn();
      });
      login->AttachOnClose([this] { ++closes; });
    }
    if (info) {
      info->AttachOnOk([this] {
        ++oks;
        if (onOk) onOk();
      });
      info->AttachOnMoreInfo([this] { ++moreInfos; });
    }
  }

  boost::shared_ptr<Panekit::HtmlView> html;
  boost::shared_ptr<Webpane::IInkpactLoginView> login;
  boost::shared_ptr<Webpane::IScrublineMoreInfoView> info;
  std::vector<std::wstring> signIns;
  int closes = 0, oks = 0, moreInfos = 0;
  std::function<void()> onSignIn, onOk;
};

Webpane::IWebpaneFactory& Factory() {
  Webpane::IWebpaneFactory* factory = GetDialogFactory();
  factory->Init(&WebpaneTestModule::ModuleResources(), L"FlatBlue");
  factory->SetLocaleId(L"en");
  return *factory;
}

std::wstring Value(Panekit::HtmlView& view, const std::string& selector) {
  const auto value = view.query(selector).json_val();
  const auto* text = std::get_if<std::wstring>(&value);
  return text == nullptr ? std::wstring() : *text;
}

bool State(Panekit::HtmlView& view, const std::string& selector, unsigned bit) {
  return view.query(selector).get_state(bit);
}

void ClickOn(Panekit::HtmlView& view, const std::string& selector) {
  const auto element = view.query(selector).first();
  const auto box = element.Document()->Location(element.Id());
  KeloTest::Click(*view.GetWindowHandler(), box.x + box.width / 2, box.y + box.height / 2);
}

void TypeInto(Panekit::HtmlView& view, const std::string& selector, const std::string& text) {
  ClickOn(view, selector);
  KeloTest::TypeText(*view.GetWindowHandler(), text);
}

std::shared_ptr<Common::Settings::ISettingsNode> LoginNode() {
  return Common::Settings::GetRoot(L"Software\\Kelo PDF 5\\Settings")
      ->GetChild(L"Webpane")
      ->GetChild(L"InkpactLoginDialog");
}

// Runs the sign-in dialog; `act` sees the shown page and must end it.
int RunLogin(Presenter& presenter, Owner& owner, const std::function<void()>& act) {
  auto dialog =
      Factory().CreateInkpactLoginDialog(boost::shared_ptr<Presenter>(&presenter, [](Presenter*) {}), &owner.window);
  KeloTest::ScriptedResponder responder;
  responder.Window([&](Platform::Ui::Window&) { act(); });
  return dialog->DoModal();
}

TEST(WebpaneLoginDialogTest, SignInIsEnabledOnlyWhileBothFieldsHoldText) {
  KeloTest::TempStoreHome home;
  Owner owner;
  Presenter presenter;
  presenter.onSignIn = [&] { presenter.login->Cancel(); };
  const int result = RunLogin(presenter, owner, [&] {
    Panekit::HtmlView& view = *presenter.html;
    // First use: the e-mail address is remembered by default, nothing is filled in.
    EXPECT_TRUE(State(view, "#opt-save-email", kStateChecked));
    EXPECT_TRUE(State(view, "#e-mail", kStateFocus));
    EXPECT_TRUE(State(view, "#sign-in", kStateDisabled));
    EXPECT_TRUE(State(view, "#create-free-account", kStateDisabled));
    TypeInto(view, "#e-mail", "ann@example.org");
    EXPECT_EQ(Value(view, "#e-mail"), L"ann@example.org");
    EXPECT_TRUE(State(view, "#sign-in", kStateDisabled));
    TypeInto(view, "#password", "s3cret");
    EXPECT_EQ(Value(view, "#password"), L"s3cret");
    EXPECT_FALSE(State(view, "#sign-in", kStateDisabled));
    // Enter signs in from the password only.
    presenter.onSignIn = nullptr;
    ClickOn(view, "#e-mail");
    KeloTest::PressKeyOnFocus(*view.GetWindowHandler(),
                              KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Return));
    EXPECT_TRUE(presenter.signIns.empty());
    ClickOn(view, "#password");
    KeloTest::PressKeyOnFocus(*view.GetWindowHandler(),
                              KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Return));
    EXPECT_EQ(presenter.signIns.size(), 1u);
    presenter.onSignIn = [&] { presenter.login->Cancel(); };
    ClickOn(view, "#sign-in");
  });
  EXPECT_EQ(presenter.signIns, (std::vector<std::wstring>{L"ann@example.org|s3cret", L"ann@example.org|s3cret"}));
  EXPECT_EQ(result, 2);
}

TEST(WebpaneLoginDialogTest, TheAnswerFollowsHowTheDialogEnds) {
  struct Case {
    const char* name;
    int expected;
    std::function<void(Presenter&, Webpane::IModalDialog&)> act;
  };
  const Case cases[] = {
      {"Accept", 1, [](Presenter& p, Webpane::IModalDialog&) { p.login->Accept(); }},
      {"Cancel", 2, [](Presenter& p, Webpane::IModalDialog&) { p.login->Cancel(); }},
      {"Escape", 2,
       [](Presenter& p, Webpane::IModalDialog&) {
         ClickOn(*p.html, "#e-mail");
         KeloTest::PressKey(*p.html->GetWindowHandler(),
                            KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Escape));
       }},
      // The close box only tells the presenter; the dialog's own Close keeps the result.
      {"close box, then the dialog's Close", 1,
       [](Presenter& p, Webpane::IModalDialog& dialog) {
         ClickOn(*p.html, "#close");
         KeloTest::ProcessEvents();
         EXPECT_EQ(p.closes, 1);
         EXPECT_NE(p.html->GetWindowHandler(), nullptr);
         dialog.Close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::TempStoreHome home;
    Owner owner;
    Presenter presenter;
    auto dialog =
        Factory().CreateInkpactLoginDialog(boost::shared_ptr<Presenter>(&presenter, [](Presenter*) {}), &owner.window);
    KeloTest::ScriptedResponder responder;
    responder.Window([&](Platform::Ui::Window&) { c.act(presenter, *dialog); });
    EXPECT_EQ(dialog->DoModal(), c.expected);
    EXPECT_EQ(dialog->GetDialogResult(), c.expected);
    EXPECT_TRUE(owner.window.IsEnabled());
  }
}

// The raw bytes of every file of the store folder.
std::string StoreBytes(const std::filesystem::path& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), {});
  }
  return all;
}

// What the sqlite3 tool shows of the store's hives, empty without the tool.
std::string StoreDump(const std::filesystem::path& folder) {
  std::string dump;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".db") continue;
    const std::string command = "sqlite3 '" + entry.path().string() + "' .dump 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) dump.append(buffer, n);
      pclose(pipe);
    }
  }
  return dump;
}

std::string Utf16(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

TEST(WebpaneLoginDialogTest, AcceptRemembersWhatTheOptionSaysAndTheNextDialogShowsIt) {
  struct Case {
    int option;
    const char* radio;
  };
  const Case cases[] = {{0, "#opt-save-nothing"}, {1, "#opt-save-email"}, {2, "#opt-save-email-and-password"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    KeloTest::TempStoreHome home;
    Owner owner;
    {
      Presenter presenter;
      EXPECT_EQ(RunLogin(presenter, owner,
                         [&] {
                           TypeInto(*presenter.html, "#e-mail", "bob@example.org");
                           TypeInto(*presenter.html, "#password", "Pw-42-xyz");
                           ClickOn(*presenter.html, c.radio);
                           EXPECT_TRUE(State(*presenter.html, c.radio, kStateChecked));
                           presenter.login->Accept();
                         }),
                1);
    }
    const auto node = LoginNode();
    EXPECT_EQ(Webpane::ScrambleNumber(node->GetUInt(L"Opt")), static_cast<std::uint32_t>(c.option));
    if (c.option >= 1) {
      EXPECT_EQ(Webpane::ScrambleText(node->GetString(L"E-Mail")), L"bob@example.org");
    } else {
      EXPECT_THROW(node->GetString(L"E-Mail"), Common::WinEx);
    }
    if (c.option == 2) {
      EXPECT_FALSE(node->GetBinaryString(L"Password").empty());
    } else {
      EXPECT_THROW(node->GetBinaryString(L"Password"), Common::WinEx);
    }
    // Neither the password nor the address sits in the store in the clear.
    const std::string bytes = StoreBytes(home.Folder()) + StoreDump(home.Folder());
    for (const std::string& plain : {std::string("Pw-42-xyz"), std::string("bob@example.org")}) {
      EXPECT_EQ(bytes.find(plain), std::string::npos) << plain;
      EXPECT_EQ(bytes.find(Utf16(plain)), std::string::npos) << plain;
    }

    Presenter next;
    RunLogin(next, owner, [&] {
      Panekit::HtmlView& view = *next.html;
      EXPECT_TRUE(State(view, c.radio, kStateChecked));
      EXPECT_EQ(Value(view, "#e-mail"), c.option >= 1 ? L"bob@example.org" : L"");
      EXPECT_EQ(Value(view, "#password"), c.option == 2 ? L"Pw-42-xyz" : L"");
      EXPECT_EQ(State(view, "#sign-in", kStateDisabled), c.option != 2);
      EXPECT_TRUE(State(view, c.option >= 1 ? "#password" : "#e-mail", kStateFocus));
      next.login->Cancel();
    });
  }
}

TEST(WebpaneLoginDialogTest, StoredValuesThatAreOddOrDamagedFillNothingWrong) {
  struct Case {
    const char* name;
    std::function<void()> store;
    const char* radio;
    const wchar_t* email;
    const wchar_t* password;
  };
  const auto email = [] { LoginNode()->SetString(L"E-Mail", Webpane::ScrambleText(L"cy@example.org")); };
  const Case cases[] = {
      {"option 3", [&] { LoginNode()->SetUInt(L"Opt", Webpane::ScrambleNumber(3)), email(); }, "#opt-save-email",
       L"cy@example.org", L""},
      {"negative option",
       [&] { LoginNode()->SetUInt(L"Opt", Webpane::ScrambleNumber(static_cast<std::uint32_t>(-1))), email(); },
       "#opt-save-email", L"cy@example.org", L""},
      {"damaged password",
       [&] {
         LoginNode()->SetUInt(L"Opt", Webpane::ScrambleNumber(2));
         email();
         const std::uint8_t junk[] = {'K', 'P', 'D', 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
         LoginNode()->SetBinary(L"Password", junk, sizeof junk);
       },
       "#opt-save-email-and-password", L"cy@example.org", L""},
      {"scrambled text password",
       [&] {
         LoginNode()->SetUInt(L"Opt", Webpane::ScrambleNumber(2));
         email();
         LoginNode()->SetString(L"Password", Webpane::ScrambleText(L"older"));
       },
       "#opt-save-email-and-password", L"cy@example.org", L"older"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::TempStoreHome home;
    c.store();
    Owner owner;
    Presenter presenter;
    RunLogin(presenter, owner, [&] {
      Panekit::HtmlView& view = *presenter.html;
      EXPECT_TRUE(State(view, c.radio, kStateChecked));
      EXPECT_EQ(Value(view, "#e-mail"), c.email);
      EXPECT_EQ(Value(view, "#password"), c.password);
      presenter.login->Accept();
    });
    // A save that keeps the password seals it, whatever form it had.
    if (std::wstring(c.password) == L"older") {
      const std::string sealed = LoginNode()->GetBinaryString(L"Password");
      EXPECT_EQ(sealed.find(Utf16("older")), std::string::npos);
      Presenter again;
      RunLogin(again, owner, [&] {
        EXPECT_EQ(Value(*again.html, "#password"), L"older");
        again.login->Cancel();
      });
    }
  }
}

// A store that cannot be written leaves nothing remembered, and the dialog still ends accepted.
TEST(WebpaneLoginDialogTest, AFailedSaveStillEndsTheDialog) {
  KeloTest::ScratchFolder scratch("kelo-webpane-");
  const std::filesystem::path notAFolder = scratch.Path() / "file";
  std::ofstream(notAFolder) << "x";
  KeloTest::ScopedEnv home("KELO_PDF_HOME", notAFolder.string());
  Owner owner;
  Presenter presenter;
  EXPECT_EQ(RunLogin(presenter, owner,
                     [&] {
                       TypeInto(*presenter.html, "#e-mail", "dee@example.org");
                       presenter.login->Accept();
                     }),
            1);
  EXPECT_EQ(presenter.html->GetWindowHandler(), nullptr);
}

TEST(WebpaneInfoDialogTest, TheLinkAndTheButtonsRaiseTheirSignals) {
  for (const char* button : {"#ok-button", "#BtnClose"}) {
    SCOPED_TRACE(button);
    Owner owner;
    Presenter presenter;
    presenter.onOk = [&] { presenter.info->Accept(); };
    auto dialog = Factory().CreateScrublineMoreInfoDialog(boost::shared_ptr<Presenter>(&presenter, [](Presenter*) {}),
                                                          &owner.window);
    EXPECT_GT(dialog->GetWidth(), 0);
    EXPECT_GT(dialog->GetHeight(), 0);
    KeloTest::ScriptedResponder responder;
    responder.Window([&](Platform::Ui::Window&) {
      EXPECT_TRUE(State(*presenter.html, "#ok-button", kStateFocus));
      ClickOn(*presenter.html, "#info-link");
      KeloTest::ProcessEvents();
      EXPECT_EQ(presenter.moreInfos, 1);
      EXPECT_EQ(presenter.oks, 0);
      EXPECT_NE(presenter.html->GetWindowHandler(), nullptr);
      ClickOn(*presenter.html, button);
    });
    EXPECT_EQ(dialog->DoModal(), 1);
    EXPECT_EQ(presenter.oks, 1);
    EXPECT_EQ(presenter.moreInfos, 1);
  }
  // Enter anywhere, the link focused too, confirms.
  Owner owner;
  Presenter presenter;
  presenter.onOk = [&] { presenter.info->Accept(); };
  auto dialog = Factory().CreateScrublineMoreInfoDialog(boost::shared_ptr<Presenter>(&presenter, [](Presenter*) {}),
                                                        &owner.window);
  KeloTest::ScriptedResponder responder;
  responder.Window([&](Platform::Ui::Window& window) {
    presenter.html->query("#info-link").set_state(kStateFocus, 0, true);
    KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Return));
  });
  EXPECT_EQ(dialog->DoModal(), 1);
  EXPECT_GE(presenter.oks, 1);
  EXPECT_EQ(presenter.moreInfos, 0);
}

TEST(WebpaneFactoryTest, TheLanguageIsTheOneSetBeforeOpening) {
  struct Case {
    const wchar_t* id;
    const wchar_t* signIn;
    const wchar_t* more;
  };
  const Case cases[] = {
      {L"fr", L"Se connecter", L"Cliquez ici pour plus de détails"},
      {L"de", L"Anmelden", L"Hier klicken für weitere Details"},
      {L"en", L"Sign In", L"Click here for more details"},
      // No locale has it: the language stays what it was.
      {L"xx", L"Sign In", L"Click here for more details"},
  };
  KeloTest::TempStoreHome home;
  Webpane::IWebpaneFactory& factory = Factory();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.id, c.id + std::wcslen(c.id)));
    factory.SetLocaleId(c.id);
    Owner owner;
    Presenter login;
    auto dialog =
        factory.CreateInkpactLoginDialog(boost::shared_ptr<Presenter>(&login, [](Presenter*) {}), &owner.window);
    EXPECT_EQ(login.html->query("#sign-in").text(), c.signIn);
    Presenter info;
    auto more =
        factory.CreateScrublineMoreInfoDialog(boost::shared_ptr<Presenter>(&info, [](Presenter*) {}), &owner.window);
    EXPECT_EQ(info.html->query("#info-link").text(), c.more);
    login.html->Destroy();
    info.html->Destroy();
  }
  factory.SetLocaleId(L"en");
}

TEST(WebpaneFactoryTest, WithoutAModuleOrAnArchiveNothingOpens) {
  Webpane::IWebpaneFactory* factory = GetDialogFactory();
  EXPECT_EQ(GetDialogFactory(), factory);
  try {
    factory->Init(nullptr, L"FlatBlue");
    ADD_FAILURE() << "Init without a module";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "The module with html-resource is undefined!");
  }
  EXPECT_THROW(factory->CreateInkpactLoginDialog({}, nullptr), std::runtime_error);
  EXPECT_THROW(factory->SetLocaleId(L"fr"), std::runtime_error);
  // A module without the archive fails each time it is asked, until Init gives a good one.
  static const Platform::Resources empty{std::span<const Platform::ResourceEntry>()};
  EXPECT_ANY_THROW(factory->Init(&empty, L"FlatBlue"));
  EXPECT_ANY_THROW(factory->CreateScrublineMoreInfoDialog({}, nullptr));
  Webpane::IWebpaneFactory& good = Factory();
  Owner owner;
  auto dialog = good.CreateScrublineMoreInfoDialog({}, &owner.window);
  ASSERT_NE(dialog->GetWindowHandler(), nullptr);
  // Without a presenter nobody hears the buttons: only the dialog's Close ends it.
  KeloTest::ScriptedResponder responder;
  responder.Window([&](Platform::Ui::Window&) { dialog->Close(); });
  EXPECT_EQ(dialog->DoModal(), 1);
}

}  // namespace
}  // namespace webpane_dialogs_test
