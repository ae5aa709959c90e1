#include "panekit/host/html_window_placement_strategy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>

#include "panekit/view/window_messages.h"
#include "platform/atomic_file.h"
#include "platform/ui/screen.h"
#include "platform/ui/surface_window.h"
#include "platform/wide_path.h"
#include "window_geometry.h"

namespace Panekit {

namespace {

constexpr std::size_t kFileSize = 20;

bool Intersects(const Math::RECT& a, const Math::RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void PutLittleEndian(std::array<unsigned char, kFileSize>& bytes, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t GetLittleEndian(const std::array<unsigned char, kFileSize>& bytes, std::size_t at) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

HtmlWindowPlacementStrategy::Placement::Placement(const Math::RECT& rect, bool maximized)
    : left_(rect.left), top_(rect.top), right_(rect.right), bottom_(rect.bottom), maximized_(maximized) {}

bool HtmlWindowPlacementStrategy::Placement::Valid(unsigned minWidth, unsigned, unsigned screenWidth,
                                                   unsigned screenHeight) const {
  return minWidth <= Width() && Width() <= screenWidth &&
         Intersects(GetRect(), {0, 0, static_cast<int>(screenWidth), static_cast<int>(screenHeight)});
}

void HtmlWindowPlacementStrategy::WindowPlacementSerializerDefault::Prepare(const std::wstring& path) {
  const std::filesystem::path folder = Platform::ToPath(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  path_ = path;
}

void HtmlWindowPlacementStrategy::WindowPlacementSerializerDefault::Serialize(Placement& placement) {
  if (path_.empty()) return;
  std::array<unsigned char, kFileSize> bytes{};
  PutLittleEndian(bytes, 0, placement.Left());
  PutLittleEndian(bytes, 4, placement.Top());
  PutLittleEndian(bytes, 8, placement.Right());
  PutLittleEndian(bytes, 12, placement.Bottom());
  PutLittleEndian(bytes, 16, placement.Maximized() ? 1 : 0);
  // Whole or not at all: a failed write leaves the old file as it was.
  Platform::AtomicFile file;
  if (file.Create(Platform::ToPath(path_)) != Platform::Error::Success) return;
  if (file.Write(bytes.data(), bytes.size()) != Platform::Error::Success) return;
  file.Commit();
}

void HtmlWindowPlacementStrategy::WindowPlacementSerializerDefault::Deserialize(Placement& placement) {
  if (path_.empty()) return;
  std::ifstream in(Platform::ToPath(path_), std::ios::binary);
  if (!in) return;
  std::array<unsigned char, kFileSize> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short or overlong file is no placement of ours.
  if (static_cast<std::size_t>(in.gcount()) != kFileSize || in.peek() != std::ifstream::traits_type::eof()) return;
  placement.Left(GetLittleEndian(bytes, 0));
  placement.Top(GetLittleEndian(bytes, 4));
  placement.Right(GetLittleEndian(bytes, 8));
  placement.Bottom(GetLittleEndian(bytes, 12));
  placement.Maximized(GetLittleEndian(bytes, 16) != 0);
}

HtmlWindowPlacementStrategy::HtmlWindowPlacementStrategy(const std::wstring& path,
                                                         boost::shared_ptr<IWindowPlacementSerializer> serializer)
    : serializer_(std::move(serializer)), path_(path) {
  if (serializer_) serializer_->Prepare(path_);
}

MessageResult HtmlWindowPlacementStrategy::DispatchWindowMessage(WindowHandle window, MessageCode message,
                                                                 MessageWParam, MessageLParam, int*) {
  if (message == Message::Close) SavePlacement(window);
  return 0;
}

bool HtmlWindowPlacementStrategy::InitializeComplete(WindowHandle window) {
  LoadPlacement(window);
  return false;
}

void HtmlWindowPlacementStrategy::SavePlacement(WindowHandle window) {
  auto* surface = WindowGeometry::Surface(window);
  if (surface == nullptr || !serializer_) return;
  Placement placement(surface->NormalGeometry(), surface->IsMaximized());
  try {
    serializer_->Serialize(placement);
  } catch (const std::exception&) {
    // A place not kept costs the next start its position, nothing more.
  }
}

bool HtmlWindowPlacementStrategy::LoadPlacement(WindowHandle, Placement& placement) {
  if (!serializer_) return false;
  try {
    serializer_->Deserialize(placement);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void HtmlWindowPlacementStrategy::LoadPlacement(WindowHandle window) {
  auto* surface = WindowGeometry::Surface(window);
  if (surface == nullptr) return;
  Placement placement;
  LoadPlacement(window, placement);
  monitors_.clear();
  for (const Platform::Ui::Screen& screen : Platform::Ui::Screen::All()) monitors_.push_back(screen.bounds);
  const Math::RECT stored = placement.GetRect();
  const bool usable = std::any_of(monitors_.begin(), monitors_.end(),
                                  [&](const Math::RECT& monitor) { return Intersects(stored, monitor); });
  if (!usable) {
    // Centred on the primary work area itself, so that the window is on a screen even when that
    // area does not start at the desktop's origin.
    const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
    const int w = WindowGeometry::MinWidth(window);
    const int h = WindowGeometry::MinHeight(window, w);
    const int left = area.left + std::max(0, (area.right - area.left - w) / 2);
    const int top = area.top + std::max(0, (area.bottom - area.top - h) / 2);
    placement.Left(left);
    placement.Top(top);
    placement.Right(left + w);
    placement.Bottom(top + h);
  }
  surface->SetGeometry(placement.GetRect());
  if (placement.Maximized()) surface->Maximize();
  surface->Raise();
}

}  // namespace Panekit
