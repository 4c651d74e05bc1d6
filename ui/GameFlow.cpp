// The screen flow: the transitions in the order of their steps.
#include "GameFlow.h"

#include "FrmAT.h"
#include "FrmChoise.h"
#include "FrmGameOver.h"
#include "FrmGood.h"
#include "FrmHelp.h"
#include "FrmInputName.h"
#include "FrmOpening.h"
#include "FrmQuestion.h"
#include "FrmReadData.h"
#include "FrmS10C.h"
#include "FrmS10C2.h"
#include "FrmSave.h"
#include "Platform.h"
#include "PlayerFile.h"
#include "PlayerRecords.h"

namespace quizerra {
namespace {

QString quitFarewell() { return QStringLiteral("中断・終了します。また遊んでね。"); }
QString saveFarewell() { return QStringLiteral("終了します。また遊んでね！"); }

// A game end that another copy of the game kept from the common data file has lost this game;
// unlike the file's other failures, which cost only a display, that loses the player's result.
GameRecorder tellingWhenLockedOut(GameRecorder record, Platform& platform) {
    if (!record) return record;
    return [record = std::move(record), &platform](const QString& playerName, qint32 score) {
        const Recording recorded = record(playerName, score);
        if (recorded == Recording::lockedOut) platform.message(gameNotRecordedMessage());
        return recorded;
    };
}

qint16 muteValue(bool checked) { return checked ? -1 : 0; }

}  // namespace

QString gameNotRecordedMessage() {
    return QStringLiteral("このゲームは記録できませんでした。") + QChar(13) +
           QStringLiteral("ほかのQuizerraが記録のファイルを使い続けています。");
}

GameFlow::GameFlow(Services services, Navigator& navigator) : services_(std::move(services)), navigator_(navigator) {
    services_.recordGame = tellingWhenLockedOut(std::move(services_.recordGame), services_.platform);
    const auto screen = [this](ScreenId id, auto make) {
        navigator_.define(id, [this, make](Navigator& n) -> Screen* { return make(*this, n); });
    };
    screen(ScreenId::frmOpening, [](GameFlow& f, Navigator& n) { return new FrmOpening(f, n); });
    screen(ScreenId::frmInputName, [](GameFlow& f, Navigator& n) { return new FrmInputName(f, n); });
    screen(ScreenId::frmReadData, [](GameFlow& f, Navigator& n) { return new FrmReadData(f, n); });
    screen(ScreenId::frmHelp, [](GameFlow& f, Navigator& n) { return new FrmHelp(f, n); });
    screen(ScreenId::frmQuestion, [](GameFlow& f, Navigator& n) { return new FrmQuestion(f, n); });
    screen(ScreenId::frmGood, [](GameFlow& f, Navigator& n) { return new FrmGood(f, n); });
    screen(ScreenId::frmAT, [](GameFlow& f, Navigator& n) { return new FrmAT(f, n); });
    screen(ScreenId::frmGameOver, [](GameFlow& f, Navigator& n) { return new FrmGameOver(f, n); });
    screen(ScreenId::frmS10C, [](GameFlow& f, Navigator& n) { return new FrmS10C(f, n); });
    screen(ScreenId::frmS10C2, [](GameFlow& f, Navigator& n) { return new FrmS10C2(f, n); });
    screen(ScreenId::frmChoise, [](GameFlow& f, Navigator& n) { return new FrmChoise(f, n); });
    screen(ScreenId::frmSave, [](GameFlow& f, Navigator& n) { return new FrmSave(f, n); });
}

void GameFlow::start() { navigator_.show(ScreenId::frmOpening); }

void GameFlow::openingLeft() {
    services_.run.game.stage = 1;
    navigator_.unload(ScreenId::frmOpening);
    navigator_.show(ScreenId::frmInputName);
}

void GameFlow::nameLoadRequested(bool muteChecked) {
    RunState& run = services_.run;
    run.handOff.loadedFromFile = 1;
    run.game.muteTicks = muteValue(muteChecked);
    navigator_.show(ScreenId::frmReadData);
    navigator_.unload(ScreenId::frmInputName);
}

void GameFlow::nameConfirmed(bool muteChecked) {
    RunState& run = services_.run;
    run.game.muteTicks = muteValue(muteChecked);
    navigator_.unload(ScreenId::frmInputName);
    if (run.handOff.loadedFromFile == 1) {
        run.game.personalBest = run.profile.score(1);
        navigator_.show(ScreenId::frmQuestion);
    } else {
        run.game.personalBest = 0;
        navigator_.show(ScreenId::frmHelp);
    }
}

void GameFlow::readDataLoaded() {
    navigator_.unload(ScreenId::frmReadData);
    navigator_.show(ScreenId::frmInputName);
}

void GameFlow::readDataCancelled() {
    services_.run.handOff.loadedFromFile = 0;
    navigator_.unload(ScreenId::frmReadData);
    navigator_.show(ScreenId::frmInputName);
}

void GameFlow::readDataFailed() {
    services_.platform.message(loadFailureMessage(LoadFailure::unexpected));
    navigator_.end();
}

void GameFlow::helpStart() {
    navigator_.load(ScreenId::frmQuestion);
    navigator_.unload(ScreenId::frmHelp);
    navigator_.show(ScreenId::frmQuestion);
}

void GameFlow::questionStageOver(StageOutcome outcome) {
    // The engine has already written the values handed on (finishStage).
    switch (outcome) {
        case StageOutcome::perfect:
            navigator_.show(ScreenId::frmAT);
            navigator_.unload(ScreenId::frmQuestion);
            return;
        case StageOutcome::allClear:
            navigator_.load(ScreenId::frmS10C);
            navigator_.unload(ScreenId::frmQuestion);
            navigator_.show(ScreenId::frmS10C);
            return;
        case StageOutcome::stageClear:
            navigator_.unload(ScreenId::frmQuestion);
            navigator_.load(ScreenId::frmGood);
            navigator_.show(ScreenId::frmGood);
            return;
        case StageOutcome::gameOver:
            navigator_.show(ScreenId::frmGameOver);
            navigator_.unload(ScreenId::frmQuestion);
            return;
    }
}

void GameFlow::questionHelp() {
    // The engine has set stage 1 and score 0: the game is abandoned and nothing is recorded.
    navigator_.unload(ScreenId::frmQuestion);
    navigator_.show(ScreenId::frmHelp);
}

void GameFlow::questionQuit() {
    services_.platform.message(quitFarewell());
    navigator_.end();
}

void GameFlow::goodLeft() {
    navigator_.show(ScreenId::frmQuestion);
    navigator_.unload(ScreenId::frmGood);
}

void GameFlow::perfectLeft() {
    if (perfectLeave(services_.run) == AfterPerfect::nextStage) {
        navigator_.show(ScreenId::frmQuestion);
        navigator_.unload(ScreenId::frmAT);
        return;
    }
    navigator_.load(ScreenId::frmS10C);
    navigator_.unload(ScreenId::frmAT);
    navigator_.show(ScreenId::frmS10C);
}

void GameFlow::gameOverLeft() {
    gameOverLeave(services_.run);
    navigator_.unload(ScreenId::frmGameOver);
    navigator_.show(ScreenId::frmChoise);
}

void GameFlow::allClearLeft() {
    allClearLeave(services_.run);
    navigator_.load(ScreenId::frmS10C2);
    navigator_.unload(ScreenId::frmS10C);
    navigator_.show(ScreenId::frmS10C2);
}

void GameFlow::creditsLeft() {
    navigator_.load(ScreenId::frmChoise);
    navigator_.unload(ScreenId::frmS10C2);
    navigator_.show(ScreenId::frmChoise);
}

void GameFlow::choiceTryAgain() {
    tryAgain(services_.run);
    navigator_.show(ScreenId::frmQuestion);
    navigator_.unload(ScreenId::frmChoise);
}

void GameFlow::choiceExit() {
    handOffToSave(services_.run);
    navigator_.unload(ScreenId::frmChoise);
    navigator_.show(ScreenId::frmSave);
}

void GameFlow::saveEnd() {
    services_.platform.message(saveFarewell());
    navigator_.end();
}

void GameFlow::saveRetry() {
    resetProfile(services_.run);
    navigator_.unload(ScreenId::frmSave);
    navigator_.show(ScreenId::frmInputName);
}

}  // namespace quizerra
