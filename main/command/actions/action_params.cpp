#include "main/command/actions/action_params.h"

namespace Command {

const ActionParams EmptyParams;

}  // namespace Command
