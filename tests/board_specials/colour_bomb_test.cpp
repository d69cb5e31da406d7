#include "tests/board_specials/board_scenario.h"
