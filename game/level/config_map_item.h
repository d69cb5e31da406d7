#pragma once

// The nine settings of a level, named after the map properties they come from.
struct ConfigMapItem {
    int moves = 0;
    int move_type = 0;
    int score_one = 0;
    int score_two = 0;
    int score_three = 0;
    int score_max = 0;
    int row = 0;
    int color_num = 0;
    int stars = 0;
};
