#pragma once

#include <QStringList>

#include <functional>
#include <sys/resource.h>

class ScriptedDialogs;

struct ChildOutcome {
    bool exited = false;   // ended through exit, not by a signal
    int exitCode = -1;     // meaningful when exited
    bool returned = false; // the body returned instead of ending the process
    QStringList dialogs;   // the transcript of the child's scripted dialogs
};

// Runs `body` in a forked child with `dialogs` mirroring its transcript to the parent, and
// waits for it. For paths that end the system, which must be seen on a real process.
// The child has none of the parent's other threads: a window it shows must not paint
// (setUpdatesEnabled(false) before show), or it waits forever on the drawing threads.
ChildOutcome runInChild(ScriptedDialogs &dialogs, const std::function<void()> &body);

// What the child does once the main window has loaded its card file.
enum class AfterLoad { Return, ShowWindow };

// Starts the main window on a card file in a child: the paths that fail end the system there.
// The body returning (ShowWindow: after the window was shown) means the start-up went on.
ChildOutcome startInChild(ScriptedDialogs &dialogs, AfterLoad afterLoad = AfterLoad::Return);

// Lets the child's file writes fail beyond `bytes`, as on a full disk. Only the soft limit:
// lifting a hard one takes a privilege a container may not grant even to root. The file size
// signal keeps the disposition the child has: at its default, it ends the child.
void limitFileSize(rlim_t bytes);
void liftFileSizeLimit();

// In a child only: makes `folder` a read-only disk for this process alone, in a mount
// namespace of its own (and a user namespace where the user may not mount). False where the
// system grants neither.
bool mountReadOnly(const QString &folder);
