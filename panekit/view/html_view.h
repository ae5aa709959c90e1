#pragma once
// One window that shows one HTML page. The page and every resource it refers to come from the
// parameters' storage; window messages go to the invoker, then the engine (the page's input and
// controls), then the strategies, then the view's own handling. Derived views customise it through
// the virtual operations. The window is created hidden at construction; InitializeComplete shows
// it. GUI thread only, but for BeginInvoke.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "panekit/common/invoker.h"
#include "panekit/dom/jquery_host.h"
#include "panekit/interfaces/i_gui_loop.h"
#include "panekit/interfaces/i_html_view_strategy.h"
#include "panekit/interfaces/i_localizer.h"
#include "panekit/interfaces/i_storage.h"
#include "panekit/interfaces/i_view.h"
#include "panekit/view/html_event_handler.h"
#include "panekit/view/html_notification_handler.h"
#include "panekit/view/i_window_creation_strategy.h"

namespace Panekit {

class HtmlView : public IView,
                 public HtmlEventHandler<HtmlView>,
                 public HtmlNotificationHandler<HtmlView>,
                 public jquery::host,
                 public Common::Invoker<HtmlView>,
                 private Platform::Ui::SurfaceWindowHandler {
 public:
  struct Parameters {
    ModuleHandle hInstance = nullptr;
    boost::shared_ptr<IGuiLoop> guiLoop;
    boost::shared_ptr<IStorage> storage;
    IconHandle hIcon = nullptr;
    CursorHandle hCursor = 0;
    IconHandle hIconSmall = nullptr;
    boost::shared_ptr<ILocalizer> localizer;
    boost::shared_ptr<IHtmlLocalizer> htmlLocalizer;
  };

  HtmlView(const std::wstring& page, const Parameters& parameters);
  HtmlView(const std::wstring& page, const Parameters& parameters,
           std::shared_ptr<IWindowCreationStrategy> creationStrategy);
  HtmlView(WindowHandle parent, const std::wstring& page, const Parameters& parameters);
  HtmlView(WindowHandle parent, const std::wstring& page, const Parameters& parameters,
           std::shared_ptr<IWindowCreationStrategy> creationStrategy);
  HtmlView(const HtmlView&) = delete;
  HtmlView& operator=(const HtmlView&) = delete;
  ~HtmlView() override;

  // IView.
  WindowHandle GetWindowHandler() override;
  void OnShow() override {}
  void OnHide() override {}
  void OnMaximized() override {}
  void OnMinimized() override {}
  void OnRestored() override {}
  void OnClose() override {}
  void OnDestroy() override {}

  virtual WindowHandle GetDefaultParentWindowHandle();
  virtual void InitializeComplete();
  virtual void AfterPositioning() {}
  virtual WindowHandle GetParentWindowHandler();
  virtual void AddStrategy(boost::shared_ptr<IHtmlViewStrategy> strategy);
  virtual bool IsStrategyExist(const std::type_info& type);
  virtual void OnSize(int type);
  virtual void ReLoadContent();
  virtual void LoadContent(const std::wstring& page);
  virtual void Show();
  virtual void Close(int result);
  virtual void Close();
  virtual void Minimize();
  virtual void Restore();
  virtual void Maximize();
  virtual void Hide();
  virtual bool IsMinimized();
  virtual bool IsMaximized();
  virtual void SetMaximize(bool allowed);
  virtual void SetTitleFromHtml();
  virtual void SetTitle(const std::wstring& title);
  virtual bool IsChildWindow();
  virtual void SetMediaVars(const std::map<std::wstring, std::wstring>& variables);
  virtual void SetMediaVars(const std::wstring& name, const std::wstring& value);
  virtual const std::wstring& tr(const std::wstring& key, std::int64_t n);
  virtual const std::wstring& tr(const std::wstring& key);
  virtual const std::wstring& tr(const wchar_t* key);
  virtual void SetParentWindowHandler(WindowHandle parent);
  virtual int GetDialogResult() const;
  virtual MessageResult DispatchWindowMessageByStrategies(MessageCode message, MessageWParam wParam,
                                                          MessageLParam lParam, int* handled);
  virtual MessageResult DispatchUserMessage(MessageCode message, MessageWParam wParam, MessageLParam lParam,
                                            int* handled);
  virtual void Destroy();
  // Lays the page out now and places the windows its elements host (after the program changed
  // the page outside the engine's own events).
  void UpdateWindow();

  // Engine events and notifications the view takes.
  int HandleMouse(const Engine::Element& element, MouseParams& params) override;
  int HandleScriptCall(const Engine::Element& element, ScriptCall& call) override;
  long OnLoadData(LoadDataParams* params) override;
  long OnDocumentComplete() override;
  long OnAttachBehavior(AttachBehaviorParams* params) override;

  Parameters GetParameters() const;
  bool IsDocumentComplete() const;
  void SetDefaultPosition();
  WindowStyle::Bits GetWindowStyle() const;
  WindowStyle::Bits GetWindowStyleEx() const;
  void SetWindowStyle(bool set, WindowStyle::Bits bits);
  void SetWindowStyleEx(bool set, WindowStyle::Bits bits);

  // Runs the window procedure now (the invoker's posted calls arrive this way).
  MessageResult SendMessage(MessageCode message, MessageWParam wParam, MessageLParam lParam);
  // The element that has the keyboard focus; null when none.
  Engine::Element FocusedElement() const;

  // The view of a window; null for a window that is no view's (or no longer is).
  static HtmlView* FromWindow(WindowHandle window);
  // The view that shows the page; null when none does.
  static HtmlView* FromDocument(const Engine::HtmlDocument* document);
  // The page, and its narrowest layout and the height at a width (0 without a page).
  std::shared_ptr<Engine::HtmlDocument> PageDocument() const;
  int PageMinWidth();
  int PageMinHeight(int width);

  // The registered window procedure.
  static MessageResult StaticWndProc(WindowHandle window, MessageCode message, MessageWParam wParam,
                                     MessageLParam lParam);

 protected:
  struct ProtectedConstruct {};
  explicit HtmlView(ProtectedConstruct);

  bool _FinalConstruct(WindowHandle parent, const std::wstring& page, const Parameters& parameters);
  bool _FinalConstruct(WindowHandle parent, const std::wstring& page, const Parameters& parameters,
                       std::shared_ptr<IWindowCreationStrategy> creationStrategy);

  virtual const wchar_t* GetWindowClassName() const;
  virtual const std::vector<boost::shared_ptr<IHtmlViewStrategy>>& GetStrategyList() const;
  virtual std::shared_ptr<IWindowCreationStrategy> GetWindowCreationStrategy() const;
  virtual void SetDialogResult(int result);
  virtual void OnLocalize(boost::shared_ptr<ILocale> locale);
  virtual void RegisterWindow();
  virtual bool CreateHtmlWindow();
  virtual bool LoadHtml();
  virtual void CheckUtf8EncodingOfSourceHtmlFile(boost::shared_ptr<IStorageItem> item);
  virtual MessageResult WndProc(MessageCode message, MessageWParam wParam, MessageLParam lParam);

  const std::wstring& GetPath() const;
  boost::signals2::connection& GetLocalizeConnection();
  bool IsPathHttpAdress() const;

 private:
  struct State;

  // SurfaceWindowHandler: the window's paint, input and requests become messages.
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnInput(const Platform::Ui::InputEvent& event) override;
  // Asks the strategies (the non-client hit-test message) where a press lands.
  Platform::Ui::HitArea OnHitTest(int x, int y) override;
  void OnCloseRequest() override;
  void OnStateChanged() override;

  void DestroyWindowNow();

  std::unique_ptr<State> state_;
};

}  // namespace Panekit
