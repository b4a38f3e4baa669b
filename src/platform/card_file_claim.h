#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A run's hold on its card file, seen by every other run of the program on the same card file
// for as long as the run lasts, through any name of the file. The system lets go of it when
// the process ends, however it ends: a run killed outright leaves no claim behind.
class CardFileClaim {
public:
    CardFileClaim() = default;
    // Claims the card file; `folder` holds the claims of all runs (the user's runtime folder).
    CardFileClaim(const QString &cardFile, const QString &folder);
    CardFileClaim(CardFileClaim &&other) noexcept;
    CardFileClaim &operator=(CardFileClaim &&other) noexcept;
    CardFileClaim(const CardFileClaim &) = delete;
    CardFileClaim &operator=(const CardFileClaim &) = delete;
    ~CardFileClaim();

    // Another running program had the card file open when this claim was made.
    bool sharedWithAnotherRun() const { return shared; }

private:
    int descriptor = -1;
    bool shared = false;
};

// The folder of the claims: the user's runtime folder ($XDG_RUNTIME_DIR), empty when there is
// none.
QString cardFileClaimFolder();

// The path, as bytes, of a file in that folder where the runs on one card file meet: named
// after the card file, the same through any name of it (a hash of its canonical path), and
// ending in `ending` ("lock" for the claim). Nothing for a card file that cannot be found, or
// without a folder.
std::optional<QByteArray> cardFileMeetingPath(const QString &cardFile, const QString &folder,
                                              QLatin1StringView ending);
