#pragma once
// The tests print table trees with the model's own dump.

#include "core/analysis/tables/table_tree_dump.h"

namespace Core::AnalysisTest {

using Core::DumpTableTree;

}  // namespace Core::AnalysisTest
