// The framework's own resource table, for storages that load it as a library.
#include "Panekit_resources.h"
#include "panekit/storage/resource_storages.h"

PANEKIT_EXPORT_RESOURCES(PanekitModule)
