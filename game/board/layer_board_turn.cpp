#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/board/layer_board.h"

engine::RefPtr<LayerBoard> LayerBoard::createLayer(int level, const std::string& levelFile) {
    engine::RefPtr<LayerBoard> board(new LayerBoard(level, levelFile));
    return board->init() ? board : nullptr;
}

// Reading the atlas is most of the cost of building a board, and the frames stay cached
// between levels unless a purge dropped some of them.
LayerBoard::LayerBoard(int level, std::string levelFile) : level(level), levelFile(std::move(levelFile)) {
    if (!ElementsCell::atlasLoaded())
        engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kPieceAtlas);
}

bool LayerBoard::init() {
    allTargetsDone = false;
    isPropArmed = false;
    isHypercubeRunning = false;
    winSize = engine::Director::instance().winSize();
    initScoreStruct();
    createTiledMap(level);
    return true;
}

// Play begins once the top of a tall map has scrolled into view.
void LayerBoard::start() {
    float introDuration = 0;
    if (windowBottom > 0 && tiledMap) {
        introDuration = windowBottom * 0.35f;
        float distance = (config.row * kCellSize - tiledMap->contentSize().height - 4) * tiledMap->scaleY();
        tiledMap->runAction(engine::MoveBy::create(introDuration, {0, distance}));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(introDuration),
                                       engine::CallFunc::create([this] { isInputEnabled = true; })));
}
