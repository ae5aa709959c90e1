#pragma once
// Docking panes without windows: states in a map, a blob of "KP" then an id and a state byte per
// pane, and the wheel sent when the point lies in a 200-pixel square at the origin.

#include <map>
#include <string>
#include <vector>

#include "platform/ui/pane_host.h"

namespace PanesTest {

class FakePaneHost : public Platform::Ui::PaneHost {
 public:
  struct Pane {
    Side side = Side::Left;
    State state = State::Docked;
    std::wstring title;
    bool closable = true;
    Platform::Ui::Window* content = nullptr;
    std::vector<int> wheel;
    int width = 0, height = 0;
  };

  bool CreatePane(int id, Side side, int, int) override {
    if (panes.count(id) || failAt == id) return false;
    panes[id].side = side;
    order.push_back(id);
    return true;
  }
  bool HasPane(int id) const override { return panes.count(id) != 0; }
  void SetTitle(int id, const std::wstring& title) override { panes.at(id).title = title; }
  void SetClosable(int id, bool closable) override { panes.at(id).closable = closable; }
  State GetState(int id) const override { return panes.count(id) ? panes.at(id).state : State::Closed; }
  void Collapse(int id) override { panes.at(id).state = State::Collapsed; }
  void Dock(int id) override { panes.at(id).state = State::Docked; }
  void SlideOut(int id, bool focus) override {
    panes.at(id).state = State::SlidOut;
    if (focus) focused = id;
  }
  void Show(int id, bool focus) override {
    if (onShowing) onShowing(id);
    if (panes.at(id).state == State::Closed) panes.at(id).state = State::Docked;
    if (focus) focused = id;
  }
  void Close(int id) override { panes.at(id).state = State::Closed; }
  void Attach(int id, Platform::Ui::Window* content) override {
    panes.at(id).content = content;
    attachments.emplace_back(id, content);
  }
  Platform::Ui::Window* GetContent(int id) const override { return panes.at(id).content; }
  std::vector<std::uint8_t> SaveLayout() const override {
    std::vector<std::uint8_t> blob{'K', 'P'};
    for (const auto& [id, pane] : panes) {
      blob.push_back(static_cast<std::uint8_t>(id));
      blob.push_back(static_cast<std::uint8_t>(pane.state));
    }
    return blob;
  }
  bool LoadLayout(const std::vector<std::uint8_t>& blob) override {
    if (blob.size() != 2 + 2 * panes.size() || blob[0] != 'K' || blob[1] != 'P') return false;
    for (std::size_t i = 2; i < blob.size(); i += 2)
      if (!panes.count(blob[i]) || blob[i + 1] > static_cast<std::uint8_t>(State::Closed)) return false;
    for (std::size_t i = 2; i < blob.size(); i += 2) panes[blob[i]].state = static_cast<State>(blob[i + 1]);
    return true;
  }
  bool SetIcons(const std::vector<int>& ids, int) override {
    icons = ids;
    return true;
  }
  void SetFontFace(const std::wstring& face) override { this->face = face; }
  bool ForwardWheel(int id, int x, int y, int delta, unsigned) override {
    Pane& pane = panes.at(id);
    const bool visible = pane.content && (pane.state == State::Docked || pane.state == State::SlidOut);
    if (!visible || x < 0 || y < 0 || x >= 200 || y >= 200) return false;
    pane.wheel.push_back(delta);
    return true;
  }
  void Relayout() override { ++relayouts; }
  void SetPaneSize(int id, int width, int height) override {
    panes.at(id).width = width;
    panes.at(id).height = height;
  }

  std::map<int, Pane> panes;
  std::vector<int> order;
  std::vector<std::pair<int, Platform::Ui::Window*>> attachments;
  std::vector<int> icons;
  std::wstring face;
  int focused = 0;
  int failAt = 0;
  int relayouts = 0;
};

}  // namespace PanesTest
