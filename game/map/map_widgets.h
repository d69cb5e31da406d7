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

// Whether a dialog is drawn over the node: one of its children, or one drawn after it or after
// one of its ancestors. One back press closes what is on top, so a dialog that opens dialogs of
// its own leaves the key to them.
bool hasDialogAbove(const engine::Node* node);
