// The player data file (*.QZR): the player's name on line 1 and the ten ranking scores on line 2,
// no header and no checksum. Failures come back as values, each with the message the screen shows.
#pragma once

#include "PlayerProfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace quizerra {

enum class LoadFailure {
    none,
    wrongExtension,    // the name does not end with ".QZR" or ".qzr" (or no file is selected)
    directoryMissing,  // the directory of the path does not exist
    endedEarly,        // the file ends before the eleventh field
    changedContent,    // a score that is not a number, or not a 32-bit one
    noMedium,          // the drive holds no medium
    unexpected,        // anything else: the file has gone, cannot be opened or read
};

struct LoadResult {
    LoadFailure failure = LoadFailure::none;
    QString message;  // lines joined by character 13; empty on success
    bool ok() const { return failure == LoadFailure::none; }
    // The screen ends the program after the message.
    bool endsProgram() const { return failure == LoadFailure::unexpected; }
};

enum class SaveFailure {
    none,
    unstorableName,    // the name holds a character that code page 932 would change (canStoreName)
    directoryMissing,  // the chosen directory does not exist
    noMedium,          // the drive holds no medium
    badName,           // a file name the file system refuses: a "/" in it, or too long
    readOnly,          // the directory, or the file to be replaced, cannot be written
    diskFull,          // no room left on the disk
    writeFailed,       // anything else
};

struct SaveResult {
    SaveFailure failure = SaveFailure::none;
    QString message;  // that the file was not saved, and why (lines joined by 13); empty on success
    bool ok() const { return failure == SaveFailure::none; }
};

QString loadFailureMessage(LoadFailure failure);
QString saveFailureMessage(SaveFailure failure);

// directory, a "/" unless it already ends with one, and the file name.
QString playerFilePath(const QString& directory, const QString& fileName);

// The box text with ".QZR" added unless it already ends with ".QZR" or ".qzr".
QString playerFileName(const QString& boxText);

// The bytes of a player file. The name must be storable (canStoreName).
QByteArray playerFileBytes(const QString& name, const std::array<qint32, kRankingSize>& scores);

// Reads the eleven fields of a player file. Each score goes straight into its slot as it is read
// (an empty field as an empty slot), so on failure the slots before the failing field hold this
// file's values and the others are untouched; name is set only on success.
LoadFailure parsePlayerFile(QByteArrayView bytes, QString& name,
                            std::array<std::optional<double>, kRankingSize>& ranking);

// The save: directory/boxText(.QZR) replaced whole by name and scores. A failed save leaves any old
// file of that name as it was. The caption shown meanwhile is the save screen's.
SaveResult writePlayerFile(const QString& directory, const QString& boxText, const QString& name,
                           const std::array<qint32, kRankingSize>& scores);

// The load of fileName (the file list's entry, empty when none) from directory. On success:
// playerName and all ten slots from the file. On failure only the slots read before the failing
// field have changed.
LoadResult readPlayerFile(PlayerProfile& profile, const QString& directory, const QString& fileName);

}  // namespace quizerra
