/*
 * Maps link rectangles in page space onto character ranges of a phrase. CollectLinks first ranks
 * the links against the whole phrase, then asks for each character in turn which ranked link holds
 * it, and closes a part whenever the answer changes. Geometry is looked up per phrase character
 * but offsets are counted in text characters, so the two counters must not be mixed.
 */
#include "main/convert/preprocessing/links/collect_links.h"

#include <cstddef>

#include "common/math/tetragon.h"
#include "core/content/text/phrase.h"
#include "main/convert/preprocessing/links/link_target.h"

namespace Converter::Preprocessing {

namespace {

double AreaOf(const Math::Rectangle& rect) {
  Math::Rectangle normal = rect;
  normal.Normalize();
  return static_cast<double>(normal.GetWidth()) * normal.GetHeight();
}

// Works on copies, because Normalize and Intersect change the rectangle they are called on;
// Intersect leaves the overlap in first.
double CommonArea(const Math::Rectangle& a, const Math::Rectangle& b) {
  Math::Rectangle first = a;
  Math::Rectangle second = b;
  first.Normalize();
  second.Normalize();
  if (!first.Intersect(second)) return 0.0;
  return AreaOf(first);
}

// How many characters of the run's text each of the phrase's characters gives (as GetPhraseText
// counts them: none without a Unicode value, every letter of a ligature).
std::vector<std::size_t> TextLengths(const Core::CPhrase& phrase) {
  std::vector<std::size_t> lengths;
  for (const auto& c : phrase.GetChars()) lengths.push_back(c.Text().size());
  return lengths;
}

std::shared_ptr<LinkPart> MakePart(const std::shared_ptr<LinkObject>& link, std::size_t start, std::size_t length) {
  auto part = std::make_shared<LinkPart>();
  // A null link leaves the target empty, which stands for plain text.
  if (link) {
    part->target = link->target;
    NormalizeLinkTarget(part->target);
  }
  part->start = static_cast<int>(start);
  part->length = static_cast<int>(length);
  return part;
}

}  // namespace

LinkRanking RankLinksByCover(const std::vector<std::shared_ptr<LinkObject>>& links, const Core::CPhrase& phrase) {
  LinkRanking ranking;
  if (links.empty()) return ranking;
  const Math::Rectangle box = const_cast<Core::CPhrase&>(phrase).GetBoundingRect();
  const double area = AreaOf(box);
  // Written as a negation so that a NaN area is refused too, before it serves as a divisor.
  if (!(area > 0.0)) return ranking;
  for (const auto& link : links) {
    if (!link) continue;
    const auto share = static_cast<float>(CommonArea(link->rect, box) / area);
    // A multimap keeps equal keys in insertion order: equal shares stay in list order.
    if (share > 0.0f) ranking.emplace(share, link);
  }
  return ranking;
}

std::shared_ptr<LinkObject> FindLinkForCharacter(const Math::Rectangle& box, const LinkRanking& ranking) {
  const double area = AreaOf(box);
  if (!(area > 0.0)) return nullptr;
  for (const auto& [share, link] : ranking) {
    // The ranking decides, not the best cover of this box: of two links that both hold more than
    // half of it, the one covering more of the phrase wins.
    if (CommonArea(link->rect, box) / area > 0.5) return link;
  }
  return nullptr;
}

TextRun::Links CollectLinks(const LinkRecords& links, const Core::CPhrase& phrase) {
  TextRun::Links parts;
  if (!links) return parts;
  const LinkRanking ranking = RankLinksByCover(*links, phrase);
  if (ranking.empty()) return parts;
  const std::vector<std::size_t> lengths = TextLengths(phrase);
  const std::size_t count = lengths.size();
  if (count == 0) return parts;
  std::shared_ptr<LinkObject> current;
  std::size_t sectionStart = 0;  // in text characters
  std::size_t position = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Link rectangles are in page space, so the character's box is moved there before the two are
    // compared.
    const Math::Rectangle box = phrase.PlacementToPage(phrase.GetCharRect(i)).GetBound();
    const auto link = FindLinkForCharacter(box, ranking);
    if (i == 0) {
      current = link;
    } else if (link != current) {
      // A section whose characters gave no text yields no part.
      if (position > sectionStart) parts.push_back(MakePart(current, sectionStart, position - sectionStart));
      sectionStart = position;
      current = link;
    }
    // A ligature of three letters has the length 3, so a single box moves the offset by three.
    position += lengths[i];
  }
  // When characters exist but none has text, one part of length 0 is still made, so that the list
  // is not empty although a link meets the phrase.
  if (position > sectionStart || parts.empty())
    parts.push_back(MakePart(current, sectionStart, position - sectionStart));
  return parts;
}

}  // namespace Converter::Preprocessing
