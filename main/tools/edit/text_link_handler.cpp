#include "main/tools/edit/text_link_handler.h"

#include <algorithm>
#include <vector>

#include "common/links/link_patterns.h"
#include "common/math/tetragon.h"
#include "core/content/elements/page_element.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"
#include "core/textmodel/symbol.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/text_block_build_mng.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"

namespace Tools {

namespace {

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

}  // namespace

std::wstring TextLinkHandler::FindAddress(const std::wstring& word, std::size_t& position, std::size_t& length) {
  if (const auto web = Common::GetUrlRegex().Search(word)) {
    position = web->position;
    length = web->length;
    const std::wstring found = word.substr(position, length);
    if (StartsWith(found, L"http://") || StartsWith(found, L"https://")) return found;
    // A bare "www." address is a web page; ftp, file and telnet addresses are not opened.
    if (StartsWith(found, L"www.")) return L"http://" + found;
    return {};
  }
  if (const auto mail = Common::GetEmailRegex().Search(word)) {
    position = mail->position;
    length = mail->length;
    const std::wstring found = word.substr(position, length);
    return StartsWith(found, L"mailto:") ? found : L"mailto:" + found;
  }
  return {};
}

std::wstring TextLinkHandler::FindLinkAt(const Math::Point& point, Math::Rectangle& rect) const {
  if (!document_.IsLoaded()) return {};
  const auto info = view_.GetPageManager().FindVisiblePage(point);
  if (!info) return {};
  const int index = info->GetPageIndex();
  const Math::Point pagePoint = view_.ViewToPage(*info, point, true);
  Core::Page* page = LoadedPage(&document_, index);
  auto* caret = dynamic_cast<Core::CCaret*>(&document_.GetCaret());
  if (!page || !caret) return {};
  // Only text can hold an address.
  Core::PageElement* hit = nullptr;
  if (!page->HitTest(pagePoint, &hit) || !hit || hit->GetKind() != Core::EPEK_Phrase) return {};
  // The pointer's own events ask this (hover, press, release): the blocks are built without
  // running events, as a progress window meanwhile would swallow the press that follows.
  if (!TextBlockBuildMng(*page).RunInPlace()) return {};
  const Core::PageContainer& container = caret->GetPageContainer();
  const Core::TextPosition at = container.HitTest(index, pagePoint);
  if (at.IsEnd() || !at.GetSymbol()) return {};
  // The word around the point, without its separator.
  const Core::TextPosition start = at.IsWordStart() ? at : at.WordStart();
  const Core::TextPosition end = at.NextWordStart().Retreated(1);
  if (start.IsEnd() || !(start < end)) return {};
  std::wstring word;
  caret->ForEachSymbol(start, end, [&](const Core::TextPosition& symbol) {
    const Core::Symbol* s = symbol.GetSymbol();
    const char32_t code = s ? s->GetUnicode() : 0;
    word.push_back(code ? static_cast<wchar_t>(code) : L' ');
  });
  std::size_t position = 0;
  std::size_t length = 0;
  std::wstring address = FindAddress(word, position, length);
  if (address.empty()) return {};
  // Only the characters of the address are the link.
  Math::Rectangle bound;
  std::vector<Math::Tetragon> quads;
  const Core::TextPosition from = start.Advanced(static_cast<std::int64_t>(position));
  caret->GetRangeQuads(from, from.Advanced(static_cast<std::int64_t>(length)), index, bound, quads, 0);
  if (quads.empty()) return {};
  Math::Rectangle linkRect = quads.front().GetBound();
  for (const auto& quad : quads) linkRect.Union(quad.GetBound());
  linkRect.Normalize();
  const float left = std::min(linkRect.left, linkRect.right);
  const float right = std::max(linkRect.left, linkRect.right);
  const float low = std::min(linkRect.top, linkRect.bottom);
  const float high = std::max(linkRect.top, linkRect.bottom);
  if (pagePoint.x < left || pagePoint.x > right || pagePoint.y < low || pagePoint.y > high) return {};
  const Math::Point a = view_.PageToView(*info, Math::Point(left, low), true);
  const Math::Point b = view_.PageToView(*info, Math::Point(right, high), true);
  rect = Math::Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  return address;
}

}  // namespace Tools
