#pragma once
// Tables ruled only across (a thick rule above, a thin one under the header, a thick one below,
// and no rule down, as typeset papers draw them). Each rule stands apart from the others, so the
// clusters of touching drawings hold one rule each, and no rule joins their ends. Three or more
// rules of one extent, the upper two no further apart than a header row, are taken as one table:
// their clusters join, and the table search adds the two sides between the outermost rules.
// A line that runs through a line of text, from words just before its start to words just after
// its end (a table of contents' leader from a title to its page number), is no rule.

#include <vector>

#include "core/analysis/text/phrase_group_map.h"

#include "core/analysis/tables/table_grid.h"
#include "core/analysis/tables/vector_image_cluster.h"

namespace Core {

// Joins the clusters that are rules across one table into the first of them; the others go.
// `groupMaps` holds the page's text, by which leaders are told from rules.
void JoinRuleClusters(std::vector<VectorImageCluster>& clusters, const std::vector<PhraseGroupMap>& groupMaps = {});

// For a cluster of rules across one table, the two sides from its top rule to its bottom one,
// as point lists added to `lists`; any other cluster adds nothing.
void AddSidesOfRulesAcross(const VectorImageCluster& cluster, std::vector<GridPointList>& lists);

}  // namespace Core
