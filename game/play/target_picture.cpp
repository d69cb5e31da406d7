/*
 * Maps a collect kind to its frame name, replacing an empty name.
 */
#include "game/play/target_picture.h"

#include "game/board/board_types.h"

std::string targetPicture(int kind) {
    const char* frame = collectKindFrame(kind);
    return *frame ? frame : "special_cell_fall.png";
}
