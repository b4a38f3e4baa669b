#pragma once

#include <QString>
#include <QStringList>

// The messages a card file that cannot be used ends the system with.
inline const QString inputErrorText =
    QStringLiteral("ファイル入力でエラーが発生しました。処理を終了します。");
inline const QString noDataText =
    QStringLiteral("ファイルにデータがありません。処理を終了します。");

// Such a message as the scripted dialogs' transcript records it.
inline QString dataErrorLine(const QString &text) {
    return QStringList{QStringLiteral("message"), QStringLiteral("データ入力エラー"), text}.join(
        u'|');
}
