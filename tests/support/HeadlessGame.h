// A front end without windows: it answers the engine's notifications and plays the screens between
// stages through their plain functions, so that tests, the simulator and the benchmarks run whole
// games on the real rules.
#pragma once

#include "QuizEngine.h"
#include "ResultScreens.h"

#include <memory>
#include <optional>

namespace quizerra {

class HeadlessGame final : public EngineHost {
public:
    HeadlessGame(RunState& run, const QuestionBank& bank, RandomSource& rnd, GameRecorder recordGame = {},
                 RecordScoreReader readRecordScore = {});

    // The question screen opens: a fresh engine (its view rebuilt from the layout) and onLoad.
    void openQuestionScreen(quint64 clockSeed = 0);
    QuizEngine& engine() { return *engine_; }
    bool questionScreenOpen() const { return engine_ != nullptr; }

    // After a stage outcome, play the result screens as a player who clicks straight on would:
    // stage clear and perfect bonus reopen the question screen; game over and all clear (with the
    // credits) end at the choice screen, returning true. finalScore then holds the game's score.
    bool playResultScreens();

    // Answer the current question right or wrong (by the engine's own correctSlot).
    void answer(bool right);

    // EngineHost
    void startCountdown() override;
    void stopCountdown() override;
    void beep() override { ++beeps; }
    void stageOutcome(StageOutcome outcome) override;
    void leaveForHelp() override;
    void quit() override { quitRequested = true; }

    // What the engine asked for.
    bool countdownRunning = false;
    int countdownStarts = 0;
    int beeps = 0;
    bool quitRequested = false;
    bool leftForHelp = false;
    std::optional<StageOutcome> outcome;
    // What the result screens showed.
    std::optional<GameOverView> gameOverScreen;
    std::optional<bool> allClearNewRecordCaption;
    qint16 lastPerfectBonus = 0;

private:
    RunState& run_;
    const QuestionBank& bank_;
    RandomSource& rnd_;
    GameRecorder recordGame_;
    RecordScoreReader readRecordScore_;
    std::unique_ptr<QuizEngine> engine_;
    quint64 nextSeed_ = 0;
};

}  // namespace quizerra
