// The board's answers to its pieces' reports (touch and drag are in layer_board_swapping.cpp).
#include "game/board/layer_board.h"
#include "game/shell/sound_manager.h"

// The ring's tag doubles as the selected mark: a piece already carrying one returns early, so
// repeated reports never stack rings, and onNcellUnselected finds the ring by the same tag.
void LayerBoard::onNcellSelected(ElementsCell* piece) {
    if (!piece || piece->getChildByTag(ElementsCell::kSelectionRingTag)) return;
    engine::RefPtr<engine::Sprite> ring = engine::Sprite::create("games/images_out/targeted.png");
    if (!ring) return;
    engine::Size size = piece->contentSize();
    ring->setPosition(size.width / 2, size.height / 2);
    // Fits the ring to the piece's width: an 80-wide piece and a 100-wide ring give 0.8. The check
    // keeps a zero-width image from dividing by zero.
    if (ring->contentSize().width > 0) ring->setScale(size.width / ring->contentSize().width);
    piece->addChild(ring, 0, ElementsCell::kSelectionRingTag);
}

void LayerBoard::onNcellUnselected(ElementsCell* piece) {
    if (piece) piece->removeChildByTag(ElementsCell::kSelectionRingTag);
}

// The piece is left unnamed and unread, so a null one does no harm here.
void LayerBoard::onNcellExplosiveModifier(ElementsCell*) {
    SoundManager::getInstance().playEffect("ogg/7_create_range.ogg");
}

void LayerBoard::onNcellRowRemoveModifier(ElementsCell*) {
    SoundManager::getInstance().playEffect("ogg/6_create_line.ogg");
}

void LayerBoard::onNcellColumnRemoveModifier(ElementsCell*) {
    SoundManager::getInstance().playEffect("ogg/6_create_line.ogg");
}

void LayerBoard::onNcellHypercubeModifier(ElementsCell*) {
    SoundManager::getInstance().playEffect("ogg/8_create_same.ogg");
}
