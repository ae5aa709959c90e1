#include "main/tools/edit/pencil.h"

#include <algorithm>
#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "common/settings/i_settings_node.h"
#include "common/settings/i_settings_root.h"
#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/win_ex.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"

namespace Tools {

namespace {

constexpr wchar_t kValueName[] = L"Pencil";

// How every binary archive begins: the length of its signature text, then the text. Boost sizes
// the signature by the length it finds, so a damaged length is refused before Boost reads it.
bool HasArchiveSignature(const std::string& bytes) {
  static constexpr std::string_view kSignature = "serialization::archive";
  const std::size_t length = kSignature.size();
  std::string expected(reinterpret_cast<const char*>(&length), sizeof length);
  expected += kSignature;
  return bytes.compare(0, expected.size(), expected) == 0;
}

}  // namespace

Pencil::Pencil(View::DocumentView& view, std::shared_ptr<Common::Settings::ISettingsNode> settings,
               CommitHandler commit)
    : view_(view), settings_(std::move(settings)), commit_(std::move(commit)), timer_(this) {
  LoadParams();
}

Pencil::~Pencil() = default;

std::shared_ptr<Common::Settings::ISettingsNode> Pencil::DefaultSettings() {
  const auto root = Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath);
  return root ? root->GetAnnotationSettings() : nullptr;
}

bool Pencil::DecodeParams(const std::string& bytes, Params& params) {
  if (bytes.size() > kMaxStoredParams || !HasArchiveSignature(bytes)) return false;
  try {
    std::istringstream stream(bytes);
    boost::archive::binary_iarchive archive(stream);
    Params read;
    archive >> read;
    if (!stream) return false;
    params = read;
    return true;
  } catch (const boost::archive::archive_exception&) {
    return false;
  } catch (const std::ios_base::failure&) {
    return false;
  }
}

bool Pencil::EncodeParams(const Params& params, std::string& bytes) {
  try {
    std::ostringstream stream;
    {
      boost::archive::binary_oarchive archive(stream);
      archive << params;
    }
    bytes = stream.str();
    return true;
  } catch (const boost::archive::archive_exception&) {
    return false;
  }
}

void Pencil::LoadParams() {
  // Never kept, or kept in a form that cannot be read: the defaults stay.
  if (const std::optional<std::string> stored = Common::Settings::ReadBinary(settings_, kValueName)) {
    DecodeParams(*stored, params_);
  }
}

void Pencil::SaveParams() {
  std::string bytes;
  if (!settings_ || !EncodeParams(params_, bytes)) return;
  try {
    // Deleted first: a value of another type in its place would refuse the write.
    if (!Common::Settings::ReadBinary(settings_, kValueName)) settings_->DeleteValue(kValueName);
  } catch (const Common::WinEx&) {
    // Nothing was there to delete.
  }
  try {
    settings_->SetBinary(kValueName, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  } catch (const Common::WinEx&) {
    // A store that cannot be written costs only the choice's next run; the pen keeps it now.
  }
}

void Pencil::SetColor(std::uint32_t color) {
  // The strokes drawn so far keep what they were drawn with.
  if (!strokes_.empty()) Commit();
  params_.color = color & 0x00FFFFFFu;
  SaveParams();
}

void Pencil::SetWidth(float width) {
  if (!strokes_.empty()) Commit();
  params_.width = width;
  SaveParams();
}

void Pencil::SetOpacity(std::int32_t percent) {
  if (!strokes_.empty()) Commit();
  params_.opacity = percent;
  SaveParams();
}

float Pencil::GetOpacity() const { return std::clamp(static_cast<float>(params_.opacity) / 100.0f, 0.0f, 1.0f); }

void Pencil::BeginStroke(const Math::Point& point, int page) {
  const auto info = view_.GetPageManager().GetVisiblePage(page);
  if (!info) return;
  timer_.Start(kCommitDelay);
  page_ = page;
  strokes_.push_back(std::make_shared<Stroke>());
  current_ = static_cast<int>(strokes_.size()) - 1;
  strokes_.back()->push_back(view_.ViewToPage(*info, point, true));
}

void Pencil::AddPoint(const Math::Point& point) {
  if (current_ < 0 || current_ >= static_cast<int>(strokes_.size())) return;
  const auto info = view_.GetPageManager().GetVisiblePage(page_);
  if (!info) return;
  strokes_[static_cast<std::size_t>(current_)]->push_back(view_.ViewToPage(*info, point, true));
  view_.Invalidate();
}

void Pencil::Commit() {
  timer_.Start(0);
  Strokes strokes;
  strokes.swap(strokes_);
  const int page = page_;
  current_ = -1;
  page_ = -1;
  // A page no longer shown takes its strokes with it.
  if (!strokes.empty() && page >= 0 && view_.GetPageManager().GetVisiblePage(page) && commit_) commit_(page, strokes);
}

void Pencil::OnTimer(Common::Timer&) {
  if (!drawing_) Commit();
}

void Pencil::Draw(Graphics::RenderTarget& target) {
  const auto info = view_.GetPageManager().GetVisiblePage(page_);
  if (!info || strokes_.empty()) return;
  const std::uint32_t c = params_.color;
  const std::uint32_t argb = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  const auto brush = std::make_shared<Graphics::SolidBrush>(argb);
  // Whole pixels, not scaled by the zoom: the thinnest pen for anything under one.
  const float width = std::max(1.0f, static_cast<float>(static_cast<int>(params_.width)));
  for (const auto& stroke : strokes_) {
    for (std::size_t i = 1; i < stroke->size(); ++i) {
      const Math::Point a = view_.PageToView(*info, (*stroke)[i - 1], true);
      const Math::Point b = view_.PageToView(*info, (*stroke)[i], true);
      target.StrokeLine(Graphics::Point<float>(a.x, a.y), Graphics::Point<float>(b.x, b.y), brush, width,
                        Graphics::StrokeParameters());
    }
  }
}

}  // namespace Tools
