// The life of one level on the board: building and fitting it, the start of play, the clearing
// cycle and what the board decides when it settles, scrolling the window down a tall map, the
// idle timer, game over and the resume after extra moves.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/board/layer_board.h"

namespace {

constexpr float kDesignHeight = 1280;
constexpr int kCoverZ = 1;
constexpr const char* kCoverImage = "games/images_out/game_bg.jpg";
constexpr float kIntroSecondsPerRow = 0.35f;
constexpr int kScrollStepRows = 4;
constexpr float kLongScrollSeconds = 0.8f;
constexpr float kShortScrollSeconds = 0.5f;
constexpr float kRefreshInterval = 1.0f;
constexpr float kBonusInterval = 0.02f;
constexpr const char* kRefreshTimer = "updateRfresh";
constexpr const char* kBonusTimer = "updateGameOverExplode";
// Clearings of ready-made matches after which a move's cascade has run long, and after which it
// would never end; the bonus counts all of its cascades together. Well beyond what the bot's
// thirteen thousand calibration games reach on our levels (16 in a move, 24 in a bonus).
constexpr int kLongCascade = 20;
constexpr int kEndlessCascade = 40;
constexpr int kLongBonus = 30;
constexpr int kEndlessBonus = 45;

}  // namespace

engine::RefPtr<LayerBoard> LayerBoard::createLayer(int level, const std::string& levelFile) {
    engine::RefPtr<LayerBoard> board(new LayerBoard(level, levelFile));
    return board->init() ? board : nullptr;
}

// Reading the atlas is most of the cost of building a board, and the frames stay cached
// between levels unless a purge dropped some of them.
LayerBoard::LayerBoard(int level, std::string levelFile) : level_(level), levelFile_(std::move(levelFile)) {
    if (!ElementsCell::atlasLoaded())
        engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kPieceAtlas);
}

bool LayerBoard::init() {
    allTargetsDone_ = false;
    isPropArmed = false;
    isHypercubeRunning_ = false;
    winSize_ = engine::Director::instance().winSize();
    initScoreStruct();
    createTiledMap(level_);
    if (tiledMap_) {
        fitMapNode();
        addCovers();
    }
    return tiledMap_ != nullptr;
}

// The map fills the height the play display leaves it, or the width, whichever is smaller; the
// board's other children keep their layout for a 1280-unit-high screen.
void LayerBoard::fitMapNode() {
    float mapY = tiledMap_->position().y;
    float byHeight = (winSize_.height * 1060 / kDesignHeight - mapY) / (config_.row * kCellSize);
    float byWidth = (winSize_.width * 0.5f - 20) / (tiledMap_->contentSize().width * 0.5f);
    tiledMap_->setScale(std::min(byHeight, byWidth));
    float factor = winSize_.height / kDesignHeight;
    for (const engine::RefPtr<engine::Node>& child : children()) {
        if (child == tiledMap_) continue;
        child->setPosition(child->position().x, child->position().y * factor);
        child->setScale(child->scaleX() * factor, child->scaleY() * factor);
    }
}

// Two strips of the background hide the pieces above and below the shown window.
void LayerBoard::addCovers() {
    topCover_ = engine::Sprite::create(kCoverImage);
    bottomCover_ = engine::Sprite::create(kCoverImage);
    if (!topCover_ || !bottomCover_ || topCover_->contentSize().width <= 0 ||
        topCover_->contentSize().height <= 0) {
        topCover_ = bottomCover_ = nullptr;
        return;
    }
    engine::Size image = topCover_->contentSize();
    float scaleX = winSize_.width / image.width, scaleY = winSize_.height / image.height;
    float mapY = tiledMap_->position().y;
    float edge = windowBottom_ == 0 ? 3.5f : windowBottom_ > 0 ? 1.5f : 0;
    float topHeight = winSize_.height - mapY - config_.row * kCellSize * tiledMap_->scaleY() - edge;

    topCover_->setTextureRect({0, 0, image.width, std::max(topHeight, 0.0f) / scaleY});
    topCover_->setAnchorPoint({0, 1});
    topCover_->setPosition(0, winSize_.height);
    topCover_->setScale(scaleX, scaleY);
    addChild(topCover_, kCoverZ);

    // The bottom of the picture, so that the strip lines up with the background behind the board
    // whatever the map's height.
    float bottomHeight = std::min(std::max(mapY - 3, 0.0f) / scaleY, image.height);
    bottomCover_->setTextureRect({0, image.height - bottomHeight, image.width, bottomHeight});
    bottomCover_->setAnchorPoint({0, 0});
    bottomCover_->setPosition(0, 0);
    bottomCover_->setScale(scaleX, scaleY);
    bottomCover_->setVisible(windowBottom_ > 0);
    addChild(bottomCover_, kCoverZ);
}

// Play begins once the top of a tall map has scrolled into view.
void LayerBoard::start() {
    float introSeconds = 0;
    if (windowBottom_ > 0 && tiledMap_) {
        introSeconds = windowBottom_ * kIntroSecondsPerRow;
        float distance =
            (config_.row * kCellSize - tiledMap_->contentSize().height - 4) * tiledMap_->scaleY();
        tiledMap_->runAction(engine::MoveBy::create(introSeconds, {0, distance}));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(introSeconds),
                                       engine::CallFunc::create([this] { beginPlay(); })));
}

void LayerBoard::beginPlay() {
    isInputEnabled_ = true;
    std::vector<ElementsCell*> plainFruits;
    for (const engine::RefPtr<ElementsCell>& piece : cells_) {
        if (piece && cellInCurShowBoard(piece->row, piece->col) && !piece->isLocked &&
            isColorType(piece->eleType) && piece->modifier == MODIFIER_NONE) {
            plainFruits.push_back(piece.get());
        }
    }
    if (!plainFruits.empty()) placeSelectedBoosters(plainFruits);
    // The timers start on a board without a plain fruit too, so that a dead board is noticed.
    startTimers();
    // A level that starts without a move takes no swap: it is over at its first settle.
    if (movesLeft < 1) {
        isOutOfMoves_ = true;
        removeAll();
    }
}

void LayerBoard::startTimers() {
    scheduleUpdate();
    schedule([this](float dt) { updateRfresh(dt); }, kRefreshInterval, kRefreshTimer);
}

// ---------------------------------------------------------------- the clearing cycle

void LayerBoard::removeAll() {
    if (isCascadeEndless() || !markCombo()) {
        decideWhenSettled();
        return;
    }
    ++cascadeClearings_;
    failedRefreshCount_ = 0;
    isClearing_ = true;
    hideHint();
    markBonusNcellsFive();
    markIntersections();
    markBonusNcellsFour();
    markExplosions();
    removeCombo();
    isPlayerClear_ = false;
}

// The board is still and nothing matches: report the combo, then the bonus comes before game
// over, and the window scrolls when neither ended the level.
void LayerBoard::decideWhenSettled() {
    if (!isBonusRunning_ && delegate) delegate->onCreateComboEffect(comboCount_);
    comboCount_ = 0;
    if (!isHypercubeRunning_ && isLevelWon_ && !isBonusRunning_) {
        isLevelWon_ = false;
        isBonusRunning_ = true;
        bonusStep_ = 0;
        cascadeClearings_ = 0;
        schedule([this](float dt) { updateGameOverExplode(dt); }, kBonusInterval, kBonusTimer);
        if (delegate) delegate->onGameWinExplode();
    }
    if (!isHypercubeRunning_ && isOutOfMoves_ && !isBonusRunning_ && !isGameOverSent_) {
        isGameOverSent_ = true;
        GameOver();
    }
    // Cleared before the window moves: a scroll that reveals a diamond examines the board again
    // at once, and that clearing must keep its flag.
    isClearing_ = false;
    settleTicks_ = 0;
    if (!isHypercubeRunning_ && !isGameOverSent_) mapMoveActionOnDiamond();
}

bool LayerBoard::isCascadeLong() const {
    return cascadeClearings_ >= (isBonusRunning_ ? kLongBonus : kLongCascade);
}

// A level whose colours keep matching whatever the refill draws settles with its matches
// standing, as a window that scrolled onto matches does.
bool LayerBoard::isCascadeEndless() {
    if (cascadeClearings_ < (isBonusRunning_ ? kEndlessBonus : kEndlessCascade)) return false;
    if (!isEndlessCascadeLogged_) {
        engine::log("level %d: a cascade has cleared %d times; its matches stay on the board", level_,
                    cascadeClearings_);
        isEndlessCascadeLogged_ = true;
    }
    return true;
}

void LayerBoard::GameOver() {
    stopTimers();
    if (delegate) delegate->onLayerBoardGameOver(score_);
}

// The per-frame update, the dead-board check and the bonus; the level has ended.
void LayerBoard::stopTimers() {
    unscheduleUpdate();
    unschedule(kRefreshTimer);
    unschedule(kBonusTimer);
}

// The play scene has set the new number of moves. The failed reshuffles are forgotten too:
// moves bought on a board that had given up must not be lost at the next check.
void LayerBoard::setResumeGameFromGameLose() {
    isOutOfMoves_ = false;
    isGameOverSent_ = false;
    isRefreshGivenUp_ = false;
    failedRefreshCount_ = 0;
    startTimers();
}

// ---------------------------------------------------------------- scrolling a tall map

static bool windowHidesDiamond(const LayerBoard& board) {
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            auto* cloud = dynamic_cast<const Diamond*>(board.safeGetCell(row, column, false));
            if (cloud && cloud->hasDiamond) return true;
        }
    }
    return false;
}

// The window moves down, at most four rows a step, until a hidden diamond is in view or the
// bottom of the map is reached.
void LayerBoard::mapMoveActionOnDiamond() {
    isMapMoving_ = false;
    if (windowHidesDiamond(*this)) {
        if (isMapScrolled_) {
            isMapScrolled_ = false;
            removeAll();
        }
        return;
    }
    int hidden = windowBottom_;
    if (hidden >= kScrollStepRows)
        scrollWindow(kScrollStepRows, kLongScrollSeconds);
    else if (hidden > 0)
        scrollWindow(hidden, kShortScrollSeconds);
}

void LayerBoard::scrollWindow(int rowsToMove, float duration) {
    if (!tiledMap_) return;
    isMapMoving_ = true;
    float distance = rowsToMove * kCellSize * tiledMap_->scaleY() + 4;
    tiledMap_->runAction(engine::Sequence::create(
        engine::MoveBy::create(duration, {0, distance}),
        engine::CallFunc::create([this, rowsToMove] { cbMapMoveEndAction(rowsToMove); })));
}

void LayerBoard::cbMapMoveEndAction(int rowsMoved) {
    windowTop_ -= rowsMoved;
    windowBottom_ -= rowsMoved;
    turnRowsAboveWindowIntoHoles();
    if (windowBottom_ <= 0 && bottomCover_) bottomCover_->setVisible(false);
    setDataForCreateCellV();
    isMapScrolled_ = true;
    mapMoveActionOnDiamond();
}

void LayerBoard::turnRowsAboveWindowIntoHoles() {
    for (int row = std::max(windowTop_, 0); row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = cells_[index(row, column)].get();
            if (piece && piece->eleType == ELE_GAP) continue;
            if (piece) removePiece(piece);
            createSpecilBlock(row, column, SPE_GAP);
        }
    }
}

// Takes a piece off the board and out of the scene.
void LayerBoard::removePiece(ElementsCell* piece) {
    engine::RefPtr<ElementsCell> keep(piece);
    if (selectedCell_ == piece) selectedCell_ = nullptr;
    if (cellInBoard(piece->row, piece->col) && cells_[index(piece->row, piece->col)] == piece) {
        setCell(piece->row, piece->col, nullptr);
    }
    piece->removeFromParent();
}

// ---------------------------------------------------------------- the idle timer

void LayerBoard::update(float dt) {
    updateUserSeachCellTime(dt);
}
