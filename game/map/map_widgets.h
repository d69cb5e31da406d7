#pragma once

#include <initializer_list>
#include <string>

namespace engine {
class Node;
}

// Small lookups the map's screens and dialogs share.

// Sets the text of the named Text below root; nothing when there is none.
void setWidgetText(const engine::Node* root, const char* name, const std::string& text);

// Whether the node has a child with one of the tags: how a screen sees that one of its dialogs
// is open.
bool hasChildWithTag(const engine::Node* node, std::initializer_list<int> tags);
