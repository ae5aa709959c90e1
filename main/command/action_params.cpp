#include "main/command/action_params.h"

const ActionParams EmptyParams;
