#include "harness/board/simulator.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/profile/user_data.h"

namespace sim {

namespace {
constexpr float kFlightSeconds = 0.6f;
}  // namespace

// ---------------------------------------------------------------- the recording delegate

void RecordingDelegate::onLayerBoardGameOver(int score) {
    record("onLayerBoardGameOver", {score});
    end_ = {{"gameOver", true}, {"score", score}};
}

void RecordingDelegate::onUpdateCollectItemsNum(std::vector<CollectItem> items) {
    Json list = Json::array();
    for (const CollectItem& item : items) list.push_back({{"kind", item.kind}, {"count", item.count}});
    record("onUpdateCollectItemsNum", Json::array({list}));
}

void RecordingDelegate::onUpdateMoves() {
    record("onUpdateMoves");
}

void RecordingDelegate::onUpdateScores(int total) {
    record("onUpdateScores", {total});
}

void RecordingDelegate::onLayerBoardGameWin(int score, int stars) {
    record("onLayerBoardGameWin", {score, stars});
    end_ = {{"won", true}, {"score", score}, {"stars", stars}};
}

void RecordingDelegate::onCreateComboEffect(int count) {
    record("onCreateComboEffect", {count});
}

void RecordingDelegate::onLayerBoardUpdateProps(int propId) {
    record("onLayerBoardUpdateProps", {propId});
}

void RecordingDelegate::onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite* sprite) {
    record("onCellMoveToCollectPoint",
           Json::array({Json::array({point.x, point.y}), kind, sprite != nullptr}));
    // The running action keeps the board alive until its callback has run.
    LayerBoard* board = &board_;
    board_.runAction(
        engine::Sequence::create(engine::DelayTime::create(kFlightSeconds),
                                 engine::CallFunc::create([board] { board->isTargetFlightArrived = true; })));
}

void RecordingDelegate::onGameWinExplode() {
    record("onGameWinExplode");
}

void RecordingDelegate::onUpdateGuideState() {
    record("onUpdateGuideState");
}

// ---------------------------------------------------------------- the simulator

Simulator::Simulator(const Options& options) {
    // Nothing here looks at what a frame would draw.
    backend_.setDrawing(false);
    openProfile(options);
    engine::Director& director = engine::Director::instance();
    if (!options.assets.empty()) director.fileUtils().setAssetRoot(options.assets);
    director.fileUtils().setSearchPaths({"res", "effects"});
    resetRandom(options.seed);

    board_ = LayerBoard::createLayer(options.level, options.levelFile);
    if (!board_) return;
    delegate_ = std::make_unique<RecordingDelegate>(*board_);
    board_->delegate = delegate_.get();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(board_);
    director.runWithScene(scene);
    // The scene enters in the next frame; time starts once the pieces hear touches.
    backend_.step();
    startTime_ = backend_.now();
}

Simulator::~Simulator() {
    if (board_) board_->delegate = nullptr;
}

namespace {

// The profile of runs given no folder: one fresh folder per process, removed at its end.
const std::filesystem::path& temporaryProfileFolder() {
    static TemporaryProfile profile;
    return profile.folder;
}

}  // namespace

// The simulator never touches the player's profile: the board reads the given folder's, or the
// temporary one, where every run starts with no booster selected. The store is also told the
// folder through its variable, so that its very first use opens that folder and no other.
void Simulator::openProfile(const Options& options) {
    bool temporary = options.dataDir.empty();
    std::filesystem::path folder =
        temporary ? temporaryProfileFolder() : std::filesystem::path(options.dataDir);
    if (folder.empty()) folder = "vintaro-sim-profile";
    openProfileStore(folder);
    if (!options.boosters && !temporary) return;
    UserData& profile = UserData::getInstance();
    for (int booster = UserData::kFirstBooster; booster < UserData::kFirstBooster + item::kBoosterCount;
         ++booster) {
        bool selected = options.boosters && std::find(options.boosters->begin(), options.boosters->end(),
                                                      booster) != options.boosters->end();
        if (profile.isOutPropsSelected(booster) != selected) profile.setOutPropsSelected(booster, selected);
    }
}

void Simulator::startAndWaitForInput() {
    start();
    // The intro lasts 0.35 s a hidden row; the bound only guards against a board that never starts.
    long frames = std::lround((board_->rows() * 0.35 + 1) * 60);
    for (long frame = 0; frame < frames && !board_->isInputEnabled(); ++frame) backend_.step();
}

double Simulator::time() const {
    return std::round((backend_.now() - startTime_) * 1000) / 1000;
}

bool Simulator::swap(int row, int column, int direction) {
    if (!board_->safeGetCell(row, column, true)) return false;
    int toRow = row + (direction == DRAG_UP) - (direction == DRAG_DOWN);
    int toColumn = column + (direction == DRAG_RIGHT) - (direction == DRAG_LEFT);
    backend_.touchDown(cellInWorld(*board_, row, column));
    backend_.touchMove(cellInWorld(*board_, toRow, toColumn));
    backend_.touchUp(cellInWorld(*board_, toRow, toColumn));
    return true;
}

bool Simulator::touch(int row, int column) {
    if (!board_->safeGetCell(row, column, true)) return false;
    backend_.tap(cellInWorld(*board_, row, column));
    return true;
}

void Simulator::prop(int propId) {
    armProp(*board_, propId);
}

void Simulator::wait(double seconds) {
    backend_.advance(seconds);
}

bool Simulator::isIdle() const {
    return isBoardIdle(*board_);
}

bool Simulator::settle(double maxSeconds) {
    long frames = std::lround(maxSeconds * 60);
    for (long frame = 0; frame < frames; ++frame) {
        if (isIdle() || delegate_->levelEnded()) return true;
        backend_.step();
    }
    return isIdle() || delegate_->levelEnded();
}

Json Simulator::dump() {
    Json reports = Json::array();
    for (RecordingDelegate::Report& report : delegate_->takeReports()) {
        reports.push_back({{"name", std::move(report.name)}, {"args", std::move(report.args)}});
    }
    Json out = {{"time", time()}};
    out.update(boardState(*board_));
    out["end"] = delegate_->end();
    out["reports"] = std::move(reports);
    return out;
}

}  // namespace sim
