// Where a player registers before a game: the name, or a player file to load, and
// whether the countdown beeps.
#pragma once

#include "Screen.h"

class QCheckBox;
class QLineEdit;

namespace quizerra {

class GameFlow;

// Why a name cannot be confirmed, as the message the screen shows; empty when it can. A name of
// blanks only is not empty. A character that the player files and the common data file cannot
// keep is refused here, named in the message, rather than changed silently when they are written.
QString nameRefusal(const QString& name);

class NameEntryScreen final : public Screen {
    Q_OBJECT
public:
    NameEntryScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void loadHandler() override;
    void unloadHandler() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    void openLoadScreen();
    void confirmName();
    bool muteChecked() const;

    GameFlow& flow_;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
};

}  // namespace quizerra
