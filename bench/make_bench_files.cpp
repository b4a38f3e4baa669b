// Writes the inputs of the start-up figures: for each size given, a card file and the view
// settings file that a real save of the window writes for it, with a third of the sides marked.
//   make_bench_files FOLDER CARDS...
// The settings store must already allow the largest size (see isolateSettings).
#include "bench_setup.h"

#include "platform/settings_store.h"
#include "support/scripted_dialogs.h"
#include "window/frm_card.h"

#include <QApplication>

#include <cstdio>

namespace {
void markAThird(CardDeck &deck) {
    for (size_t c = 0; c < deck.cards.size(); ++c)
        deck.cards[c].checkState = {static_cast<std::int16_t>(c % 3 == 1 ? Check1 : Unset),
                                    static_cast<std::int16_t>(c % 3 == 2 ? Check2 : Unset)};
}
} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_bench_files FOLDER CARDS...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int cards = QByteArray(argv[i]).toInt();
        const QString path = writeCardFile(folder, cards);
        ScriptedDialogs dialogs;
        SettingsStore store;
        const std::unique_ptr<frmCard> loaded = frmCard::Load(dialogs, store, path);
        frmCard &window = *loaded;
        if (static_cast<int>(window.session().deck().cards.size()) != cards) {
            std::fprintf(stderr, "%s: %zu cards read, not %d (is DataMax large enough?)\n",
                         qPrintable(path), window.session().deck().cards.size(), cards);
            return 1;
        }
        markAThird(window.session().deck());
        window.SaveViewSettings();
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
