#pragma once

namespace engine {
class Node;
}

// The picture of the preload and loading screens: the background stretched over the design area,
// the title, and one of the seven loading pictures drawn from the game's random source.
void addLoadingPicture(engine::Node* screen);
