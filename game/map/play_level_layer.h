#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "game/board/board_types.h"
#include "game/host/host_dialog_delegates.h"
#include "game/map/confirm_buy_out_prop.h"
#include "game/shell/base_layer.h"

namespace engine {
class TmxMap;
class Text;
class Widget;
}  // namespace engine
struct PurchaseScreen;

// The level-start dialog: the level's number and targets, the three pre-level boosters to take
// into it (the selection lives in the profile; the play scene applies it), their purchase, and
// "play" through the loading screen. The map opens it for a tapped level, the play scene for
// the level after a won one or for a retry.
class PlayLevelLayer : public BaseLayer,
                       public StoreLayerDelegate,
                       public ConfirmBuyOutPropDelegate,
                       public NoConnectDelegate {
public:
    static constexpr int kTag = 1048833;
    static constexpr int kZ = 1001;
    static constexpr int kLayoutTag = 10001;
    static constexpr int kConfirmTag = 286265616;
    static constexpr int kConfirmZ = 100;
    // Said in place of the targets when no level file can be read.
    static constexpr const char* kUnplayableText = "This level cannot be played";

    // The creator places, tags, adds and slides it (slideInOver does all of it).
    static engine::RefPtr<PlayLevelLayer> createLayer(int level);
    // Creates the dialog for the level above the screen, tags it, adds it at z and slides it
    // down into view in 0.2 s; nullptr when it could not be made.
    static PlayLevelLayer* slideInOver(engine::Node* screen, int level, int z = kZ);
    explicit PlayLevelLayer(int level) : level_(level) {}

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(int keyCode) override;

    // The collect targets of a loaded level file, in kind order; empty for null.
    static std::vector<CollectItem> getConfigMapValue(const engine::TmxMap* map);
    // The atlas frame of a target kind.
    static std::string getTypeImage(int kind);

    // A booster button was pressed; `select` is whether it was bright.
    void onOutPropItemOnClick(int boosterId, bool select);
    // The booster buttons from the profile's stock.
    void updateOutPropNum();
    // The coin store over the dialog (always mode 0).
    void showStoreLayer(int mode);

    void onStoreLayerBuyBtnClick() override;
    void onStoreLayerCloseBtnClick() override;
    void onStoreLayerBuyItem(const char* productId) override;

    void onConfirmBuyOutPropBuy() override;
    void onConfirmBuyOutPropClose() override;
    void onLayerPropsNotEoughCoins() override;

    int level() const { return level_; }

    // Refreshes what the screen under the dialog shows of the coins; run after every credit and
    // charge made here. May be empty.
    std::function<void()> coinsChanged;

protected:
    void onButtonClick(int tag) override;

private:
    // One booster button and the parts of it that show its state.
    struct BoosterButton {
        engine::Widget* button = nullptr;
        engine::Text* count = nullptr;
        engine::Node* buy = nullptr;       // "tool_pop"
        engine::Node* selected = nullptr;  // "seleted"
        engine::Node* countBg = nullptr;   // "bg"
        engine::Node* glow = nullptr;      // behind a chosen booster
    };

    // False when no level file can be read.
    bool showTargets();
    void showUnplayable();
    void bindBoosters();
    void showSelection(BoosterButton& button, bool select);
    void addGlow(BoosterButton& parts);
    void showChosenLooks(int lastChosen);
    PurchaseScreen purchaseScreen();
    void onPurchaseAnswer(const std::string& payload);

    int level_;
    engine::Node* root_ = nullptr;
    BoosterButton boosters_[3];
    engine::Text* hint_ = nullptr;  // "boosters_hint": the chosen booster's caption
    std::string defaultHint_;
};
