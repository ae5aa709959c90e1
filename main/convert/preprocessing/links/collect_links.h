#pragma once
// Which characters of a phrase a page's link annotations cover, by geometry: the links are ranked
// by the share of the phrase's box they hold, and each character takes the first link in that
// order that holds more than half of its own box. Consecutive characters of one link (or of none)
// form one part. The parts index the text the phrase's run is made of (GetPhraseText), so that a
// run's link parts cut its own text.

#include <map>
#include <memory>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/preprocessing/tables/table_extractor.h"
#include "main/convert/preprocessing/text/text_run.h"

namespace Core {
class CPhrase;
class TextBlock;
}  // namespace Core

namespace Converter::Preprocessing {

// Covered share to link, the largest share first; equal shares in list order.
using LinkRanking = std::multimap<float, std::shared_ptr<LinkObject>, std::greater<float>>;

LinkRanking RankLinksByCover(const std::vector<std::shared_ptr<LinkObject>>& links, const Core::CPhrase& phrase);
// The first ranked link holding more than half of the box; none for a box without area.
std::shared_ptr<LinkObject> FindLinkForCharacter(const Math::Rectangle& box, const LinkRanking& ranking);
// Empty when no link meets the phrase; otherwise parts over all of its text.
TextRun::Links CollectLinks(const LinkRecords& links, const Core::CPhrase& phrase);

}  // namespace Converter::Preprocessing
