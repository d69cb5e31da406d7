#pragma once

// Every action, for files that build animations.
#include "engine/action/action.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/slide_actions.h"
