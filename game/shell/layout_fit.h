#pragma once

namespace engine {
class Node;
}

// Layouts are drawn for a 1280-unit tall screen: every direct child of the root keeps its x, and
// its y and scale follow the screen's height (y / 1280 * height, scales * height / 1280).
void fitLayoutVertically(engine::Node* root, float height);
// The same for one node of a layout.
void fitNodeVertically(engine::Node* node, float height);
// Sets a caption and the text after it ("Level" and "12") side by side, one space apart, centred
// where the pair stood: layouts place them for any number, which left wide gaps.
void joinOnOneLine(engine::Node* caption, engine::Node* after);
