#pragma once

namespace engine {
class Node;
}

// The praise word of a cascade, by the number of clearings it made; 1000 announces the bonus.
struct ComboWord {
    const char* sound = nullptr;  // nullptr: nothing is shown
    const char* effect = nullptr;
};
ComboWord comboWordFor(int count);

// Plays the word's sound and its effect over the board; the effect removes itself at its end.
void showComboWord(engine::Node* scene, int count);
