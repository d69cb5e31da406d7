/*
 * Builds the title screen and waits for its play button, which replaces the scene with the loading
 * screen at level 0. init starts the music, loads the layout, hooks up the button and the back
 * key, and fits the layout to the window; onEnter then has the profile initialise its user data.
 */
#include "game/shell/main_home_scene.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/ui/layout_loader.h"
#include "game/host/host_bridge.h"
#include "game/profile/user_data.h"
#include "game/shell/base_layer.h"
#include "game/shell/layout_fit.h"
#include "game/shell/loading_scene.h"
#include "game/shell/scene_of.h"
#include "game/shell/sound_manager.h"

engine::RefPtr<engine::Scene> MainHomeScene::createScene() {
    return sceneOf<MainHomeScene>();
}

bool MainHomeScene::init() {
    engine::Director& director = engine::Director::instance();
    W = director.winSize().width;
    H = director.winSize().height;
    SoundManager::getInstance().playBackgroundMuisc("ogg/1_home_sound.ogg", true);

    engine::RefPtr<engine::Node> root = engine::LayoutLoader::instance().loadNode("screens/main_scene.csb");
    if (root) {
        addChild(root);
        root_ = root.get();
        if (auto* play = dynamic_cast<engine::Widget*>(root_->getChildByName("btn_play"))) {
            play->setTouchEnabled(true);
            play->addTouchEventListener([this](engine::Widget* button, engine::Widget::TouchEventType type) {
                onButtonTouch(button, type);
            });
        }
    }

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](int keyCode) {
        if (keyCode == engine::KEY_BACK) exitgame();
    };
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    UserData::getInstance().grantFirstGameGifts();
    // root_ is still null when the layout did not load; fitLayoutVertically returns at once for
    // that.
    fitLayoutVertically(root_, H);
    return true;
}

void MainHomeScene::onEnter() {
    engine::Layer::onEnter();
    UserData::getInstance().initUserData();
}

void MainHomeScene::onButtonTouch(engine::Widget* button, engine::Widget::TouchEventType type) {
    // Acts when the touch begins, so the later events of the same press neither click again nor
    // replace the scene twice.
    if (type != engine::Widget::TouchEventType::Began) return;
    SoundManager::getInstance().playEffect(BaseLayer::kClickSound);
    // The button is found by name but acts by tag: with another tag it would click and lead
    // nowhere.
    if (button->tag() == kPlayButtonTag)
        engine::Director::instance().replaceScene(LoadingScene::createScene(0));
}
