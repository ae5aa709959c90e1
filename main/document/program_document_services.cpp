/*
 * Gives the program's documents the engine's services, adding nothing.
 */
#include "main/document/program_document_services.h"

#include "core/engine/engine_services.h"

Core::DocumentServices ProgramDocumentServices() { return Core::EngineServices(); }
