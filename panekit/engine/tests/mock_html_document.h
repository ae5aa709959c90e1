#pragma once
// The engine interface as a mock, for tests of what sits on it (views, behaviours, the DOM
// wrapper) that check which engine calls are made rather than how a page lays out.

#include <gmock/gmock.h>

#include "panekit/engine/html_document.h"

namespace PanekitTest {

class MockHtmlDocument : public Panekit::Engine::HtmlDocument {
 public:
  using ElementId = Panekit::Engine::ElementId;
  using AttributeList = std::vector<std::pair<std::string, std::string>>;
  using Less = std::function<bool(ElementId, ElementId)>;

  MOCK_METHOD(bool, Load, (std::string_view, const std::string&, Panekit::Engine::DataRequest), (override));
  MOCK_METHOD(ElementId, Root, (), (const, override));
  MOCK_METHOD(bool, Exists, (ElementId), (const, override));
  MOCK_METHOD(void, Use, (ElementId), (override));
  MOCK_METHOD(void, Unuse, (ElementId), (override));
  MOCK_METHOD(std::vector<ElementId>, Select, (ElementId, std::string_view), (const, override));
  MOCK_METHOD(bool, Matches, (ElementId, std::string_view), (const, override));
  MOCK_METHOD(ElementId, ElementAt, (int, int), (const, override));
  MOCK_METHOD(ElementId, Parent, (ElementId), (const, override));
  MOCK_METHOD(int, ChildCount, (ElementId), (const, override));
  MOCK_METHOD(ElementId, Child, (ElementId, int), (const, override));
  MOCK_METHOD(std::vector<ElementId>, Children, (ElementId), (const, override));
  MOCK_METHOD(int, Index, (ElementId), (const, override));
  MOCK_METHOD(std::string, Tag, (ElementId), (const, override));
  MOCK_METHOD(std::optional<std::string>, Attribute, (ElementId, std::string_view), (const, override));
  MOCK_METHOD(AttributeList, Attributes, (ElementId), (const, override));
  MOCK_METHOD(void, SetAttribute, (ElementId, std::string_view, const std::optional<std::string>&), (override));
  MOCK_METHOD(std::optional<std::string>, Style, (ElementId, std::string_view), (const, override));
  MOCK_METHOD(void, SetStyle, (ElementId, std::string_view, std::string_view), (override));
  MOCK_METHOD(unsigned, State, (ElementId), (const, override));
  MOCK_METHOD(void, SetState, (ElementId, unsigned, unsigned), (override));
  MOCK_METHOD(bool, Visible, (ElementId), (const, override));
  MOCK_METHOD(std::string, Html, (ElementId, bool), (const, override));
  MOCK_METHOD(std::string, Text, (ElementId), (const, override));
  MOCK_METHOD(void, SetHtml, (ElementId, std::string_view, Panekit::Engine::HtmlPlace), (override));
  MOCK_METHOD(void, SetText, (ElementId, std::string_view), (override));
  MOCK_METHOD(ElementId, Create, (std::string_view, std::string_view), (override));
  MOCK_METHOD(void, Insert, (ElementId, ElementId, int), (override));
  MOCK_METHOD(void, Detach, (ElementId), (override));
  MOCK_METHOD(ElementId, Clone, (ElementId), (override));
  MOCK_METHOD(void, Sort, (ElementId, int, int, const Less&), (override));
  MOCK_METHOD(void, SetMediaVariable, (const std::string&, const std::string&), (override));
  MOCK_METHOD(std::optional<std::string>, MediaVariable, (const std::string&), (const, override));
  MOCK_METHOD(int, Layout, (int), (override));
  MOCK_METHOD(Panekit::Engine::ElementRect, Location, (ElementId), (const, override));
  MOCK_METHOD(int, MinWidth, (ElementId), (override));
  MOCK_METHOD(int, MinHeight, (ElementId, int), (override));
  MOCK_METHOD(void, Update, (ElementId, bool), (override));
  MOCK_METHOD(int, ScrollToView, (ElementId, int, int), (const, override));
  MOCK_METHOD(void, Draw, (Platform::Ui::BoxPainter&, int, int, const Panekit::Engine::ElementRect&), (override));
  MOCK_METHOD(bool, SendEvent, (ElementId, unsigned, unsigned, ElementId), (override));
  MOCK_METHOD(void, PostEvent, (ElementId, unsigned, unsigned, ElementId), (override));
  MOCK_METHOD(void, DispatchPosted, (), (override));
  MOCK_METHOD(void, AttachHandler, (ElementId, std::shared_ptr<Panekit::Engine::EventHandler>), (override));
  MOCK_METHOD(void, DetachHandler, (ElementId, const std::shared_ptr<Panekit::Engine::EventHandler>&), (override));
  MOCK_METHOD(bool, CallMethod,
              (ElementId, const std::string&, std::span<const Panekit::Engine::HtmlValue>, Panekit::Engine::HtmlValue&),
              (override));
  MOCK_METHOD(bool, SendMouse, (const Panekit::Engine::MouseEvent&), (override));
  MOCK_METHOD(bool, SendKey, (const Panekit::Engine::KeyEvent&), (override));
  MOCK_METHOD(void, SetCapture, (ElementId), (override));
  MOCK_METHOD(ElementId, Capture, (), (const, override));
  MOCK_METHOD(unsigned, HandlerGroups, (ElementId), (const, override));
  MOCK_METHOD(void, SetBehaviorRequest, (Panekit::Engine::BehaviorRequest), (override));
  MOCK_METHOD(void, SetPostNotice, (std::function<void()>), (override));
  MOCK_METHOD(void, ScrollIntoView, (ElementId, bool), (override));
  MOCK_METHOD(void, SetScrollRequest, (std::function<void(ElementId, bool)>), (override));
  MOCK_METHOD(Panekit::Engine::HtmlValue, Value, (ElementId), (const, override));
  MOCK_METHOD(void, SetValue, (ElementId, const Panekit::Engine::HtmlValue&), (override));
};

}  // namespace PanekitTest
