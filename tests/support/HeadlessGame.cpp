// The windowless front end.
#include "HeadlessGame.h"

namespace quizerra {

HeadlessGame::HeadlessGame(RunState& run, const QuestionBank& bank, RandomSource& rnd, GameRecorder recordGame,
                           RecordScoreReader readRecordScore)
    : run_(run), bank_(bank), rnd_(rnd), recordGame_(std::move(recordGame)),
      readRecordScore_(std::move(readRecordScore)) {}

void HeadlessGame::openQuestionScreen(quint64 clockSeed) {
    nextSeed_ = clockSeed;
    outcome.reset();
    engine_ = std::make_unique<QuizEngine>(run_, bank_, rnd_, *this, readRecordScore_);
    engine_->onLoad(clockSeed);
}

void HeadlessGame::answer(bool right) {
    const int slot = run_.game.correctSlot;
    engine_->onAnswer(right ? slot : (slot + 1) % 4);
}

void HeadlessGame::startCountdown() {
    countdownRunning = true;
    ++countdownStarts;
}

void HeadlessGame::stopCountdown() { countdownRunning = false; }

void HeadlessGame::stageOutcome(StageOutcome o) {
    outcome = o;
    countdownRunning = false;  // the question screen closes with its timers
}

void HeadlessGame::leaveForHelp() {
    leftForHelp = true;
    countdownRunning = false;
}

bool HeadlessGame::playResultScreens() {
    if (!outcome) return false;
    const StageOutcome o = *outcome;
    engine_.reset();
    switch (o) {
        case StageOutcome::stageClear:
            stageClearLoad(run_);
            openQuestionScreen(nextSeed_ + 1);
            return false;
        case StageOutcome::perfect:
            lastPerfectBonus = perfectLoad(run_);
            if (perfectLeave(run_) == AfterPerfect::nextStage) {
                openQuestionScreen(nextSeed_ + 1);
                return false;
            }
            allClearNewRecordCaption = allClearLoad(run_, recordGame_);
            allClearLeave(run_);
            return true;
        case StageOutcome::allClear:
            allClearNewRecordCaption = allClearLoad(run_, recordGame_);
            allClearLeave(run_);
            return true;
        case StageOutcome::gameOver:
            gameOverScreen = gameOverLoad(run_, recordGame_);
            gameOverLeave(run_);
            return true;
    }
    return false;
}

}  // namespace quizerra
