#include "main/document/program/program_document_services.h"

#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/engine/engine_services.h"
#include "main/controls/stamps/stamps_gallery_manager.h"

namespace Documents {

Core::DocumentServices ProgramDocumentServices() {
  Core::DocumentServices services = Core::EngineServices();
  // The stamps gallery shows the standard stamps as soon as their forms are built.
  services.createPredefinedAppStreams = Core::PredefinedAppStreamsMan::Factory(&Controls::NotifyStandardStampsBuilt);
  return services;
}

}  // namespace Documents
