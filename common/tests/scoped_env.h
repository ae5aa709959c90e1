#pragma once
// Former home of the environment scope and the scratch folder, kept while tests move to testing/.
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
