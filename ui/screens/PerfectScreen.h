// The perfect bonus after a stage of eight right answers.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class PerfectScreen final : public Screen {
    Q_OBJECT
public:
    PerfectScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void loadHandler() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    LabelArray lbl;
    Label* lblHouse = nullptr;
};

}  // namespace quizerra
