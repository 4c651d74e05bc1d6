// The load screen: a player data file chosen through the drive, directory and file
// lists is read into the player's profile.
#pragma once

#include "Screen.h"

namespace quizerra {

class DirList;
class DriveList;
class FileList;
class GameFlow;

class LoadScreen final : public Screen {
    Q_OBJECT
public:
    LoadScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;

private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();
    void File1_KeyDown(int keyCode);
    void Label1_Click();
    void Label2_Click(int index);
    void load();

    GameFlow& flow_;
    DriveList* Drive1 = nullptr;
    DirList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    Label* Label1 = nullptr;
    LabelArray Label2;
};

}  // namespace quizerra
