#include "game/play/ready_go_layer.h"

#include <algorithm>
#include <string>

#include "engine/action/actions.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/play/target_picture.h"

namespace {

constexpr int kSlots = 4;
constexpr float kIconScale = 0.5f;

// Where `set` is false, the slot stays where the layout put it.
struct SlotPosition {
    float x = 0, y = 0;
    bool set = false;
};

// Four targets form a two-by-two grid, fewer a centred column; five or more use the last row.
constexpr SlotPosition kSlotPositions[5][kSlots] = {
    {{187.57f, 151.03f, true}},
    {{187.57f, 190.33f, true}, {187.57f, 96.03f, true}},
    {{187.57f, 217.33f, true}, {187.57f, 142.53f, true}, {187.57f, 67.73f, true}},
    {{95.34f, 190.33f, true}, {95.34f, 96.03f, true}, {285.34f, 190.33f, true}, {285.34f, 96.03f, true}},
    {{187.57f, 151.03f, true}, {}, {}, {285.34f, 96.03f, true}},
};

}  // namespace

engine::RefPtr<ReadyGoLayer> ReadyGoLayer::createLayer(const std::vector<CollectItem>& items) {
    return createDialog<ReadyGoLayer>(items);
}

// Without its layout the banner is an empty node that keeps the timing: the board still starts.
bool ReadyGoLayer::init() {
    if (!BaseLayer::init()) return false;
    winSize = {W, H};
    engine::RefPtr<engine::Node> banner = engine::LayoutLoader::instance().loadNode(kLayout);
    if (!banner) banner = engine::Node::create();
    addChild(banner, 1, kBannerTag);
    if (!items.empty()) showTargets(banner.get());
    // It comes in from one window width to the left and rests at x 0.
    engine::Vec2 left{-W, banner->position().y};
    banner->setPosition(0, left.y);
    banner->runAction(engine::Sequence::create(
        engine::slideInFrom(*banner, left, kInSeconds), engine::DelayTime::create(kRestSeconds),
        engine::slideOutBy({W, 0}, kOutSeconds), engine::CallFunc::create([this] { onMoveEndAction(); })));
    return true;
}

void ReadyGoLayer::showTargets(engine::Node* banner) {
    engine::Node* panel = banner->findDescendant("targets_panel");
    engine::Widget* slots[kSlots] = {};
    for (int i = 0; i < kSlots; ++i) {
        slots[i] = engine::findWidget(panel, "play_targets_" + std::to_string(i + 1));
        // Hidden first, so that slots beyond the number of targets stay hidden.
        if (slots[i]) slots[i]->setVisible(false);
    }
    int count = static_cast<int>(items.size());
    // Needs at least one item, which init checks: 2 targets pick row 1, while 5 or more pick row
    // 4. The loop below fills at most four slots, so a fifth target is not shown.
    const SlotPosition* row = kSlotPositions[std::min(count, 5) - 1];
    for (int i = 0; i < std::min(count, kSlots); ++i) {
        if (!slots[i]) continue;
        slots[i]->setVisible(true);
        if (row[i].set) slots[i]->setPosition(row[i].x, row[i].y);
        if (auto* icon = engine::findWidget<engine::ImageView>(slots[i], "icon")) {
            icon->loadTexture(targetPicture(items[i].kind), engine::TextureType::Frame);
            icon->setScale(kIconScale);
        }
        if (auto* text = engine::findWidget<engine::Text>(slots[i], "target_num"))
            text->setString(std::to_string(items[i].count));
    }
}

// Stopping the running sequence first means the end is reached once, however many touches.
bool ReadyGoLayer::TouchBegan(const engine::Touch&) {
    if (engine::Node* banner = getChildByTag(kBannerTag)) {
        banner->stopAllActions();
        banner->runAction(engine::Sequence::create(engine::slideOutBy({-W, 0}, kSkipSeconds),
                                                   engine::CallFunc::create([this] { onMoveEndAction(); })));
    }
    return true;
}

void ReadyGoLayer::onMoveEndAction() {
    // The report comes before the removal, because the removal may release the last reference to
    // this layer.
    if (delegate) delegate->onReadyGoLayerMoveEnd();
    removeFromParent();
}
