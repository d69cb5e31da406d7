#pragma once

#include "engine/scene/scene.h"

// A board's worth of the real pieces, their special looks and covers on the game background,
// for the window to show until the game's own scenes run it, with the home music. Tapping a piece
// makes it hop with a click.
engine::RefPtr<engine::Scene> demoScene();
