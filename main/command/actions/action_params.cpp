#include "main/command/actions/action_params.h"

const ActionParams EmptyParams;
