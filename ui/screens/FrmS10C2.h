// frmS10C2, the credits after the all-clear picture.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class FrmS10C2 final : public Screen {
    Q_OBJECT
public:
    FrmS10C2(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    LabelArray Label;
};

}  // namespace quizerra
