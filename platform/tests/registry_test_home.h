#pragma once
// Former home of the settings store scope, kept while tests move to testing/.
#include "testing/temp_store_home.h"
