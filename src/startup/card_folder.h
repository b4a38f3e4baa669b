#pragma once

#include <QString>

// The folder of card files in the working folder.
inline const QString cardFolderName = QStringLiteral("カードデータ");

// The open-file dialog starts in the folder "カードデータ" of the working folder. An
// installed program started from the desktop has no such folder beside it and may not
// write where its samples are installed: on its first start it copies the samples into
// a card folder the user owns, and works from there. Later starts leave that folder as the
// user keeps it: a sample deleted there stays deleted.
//
// Nothing changes when the working folder already holds a card folder or no installed
// samples are found.
void prepareCardFolder(const QString &installedSamples, const QString &userDataFolder);

// Where an installed program keeps its samples, relative to the program's folder.
QString installedSamplesFolder();

// The user's own folder for the program's data.
QString userDataFolder();
