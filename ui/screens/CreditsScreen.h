// The credits after the all-clear picture.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class CreditsScreen final : public Screen {
    Q_OBJECT
public:
    CreditsScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    LabelArray Label;
};

}  // namespace quizerra
