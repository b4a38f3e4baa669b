#pragma once

#include <QString>

#include <optional>
#include <utility>

// The outcome of a write: done, or why not, in words fit to show the user. True when done.
class SaveResult {
public:
    static SaveResult done() { return SaveResult(); }
    static SaveResult failed(QString reason) {
        SaveResult result;
        // A failure must never read as a success, whatever the layer below gave for a reason.
        result.failure =
            reason.isEmpty() ? QStringLiteral("原因不明のエラーです。") : std::move(reason);
        return result;
    }

    explicit operator bool() const { return !failure; }
    QString reason() const { return failure.value_or(QString()); }

private:
    SaveResult() = default;
    std::optional<QString> failure;
};
