// The window's procedures on a real, shown frmCard that loaded a generated card file, each
// beside a baseline: a plain copy of the listed texts, the same rows put into a
// QTableWidget, the same list in file order or a plain sort of its texts, and the view
// settings bytes written and read raw or decoded and split.
#include "bench_setup.h"
#include "decode_baseline.h"
#include "sort_baseline.h"
#include "support/window_controls.h"

#include "platform/fonts.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "settings/view_settings_format.h"
#include "support/scripted_dialogs.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/search_rule.h"
#include "window/selector.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

// Member order matters here: the dialogs and the store are handed to frmCard::Load, so they must
// be built before `loaded`, and they are destroyed after it.
struct LoadedWindow {
    ScriptedDialogs dialogs;
    SettingsStore store;
    std::unique_ptr<frmCard> loaded;
    // Refers into `loaded`, so it must be declared after it.
    frmCard &window;

    explicit LoadedWindow(const QString &path)
        : loaded(frmCard::Load(dialogs, store, path)), window(*loaded) {
        // Shows the window and works off the pending events now, so that the first display does
        // not fall into a benchmark's timing.
        window.show();
        QCoreApplication::processEvents();
    }
    // The position in GroupTable serves as the index in Combo1. A name that is not there gives -1.
    int entry(const QString &name) const {
        return static_cast<int>(window.session().deck().GroupTable.indexOf(name));
    }
};

using Marks = std::function<std::array<std::int16_t, 2>(size_t card)>;

// A deck in use: half the question sides and a fifth of the answer sides marked.
std::array<std::int16_t, 2> someMarks(size_t c) {
    // Depends on the card's number alone, so each run gets the same marks. Card 1 has its question
    // side at Check1, card 3 has it at Check2, and card 5 has Check1 on both sides.
    const std::int16_t question = c % 4 == 1 ? Check1 : c % 4 == 3 ? Check2 : Unset;
    const std::int16_t answer = c % 5 == 0 ? Check1 : Unset;
    return {question, answer};
}

// Used for the full step pass, where no row may match the filter.
std::array<std::int16_t, 2> noMarks(size_t) { return {Unset, Unset}; }

// One mark for every card.
std::array<std::int16_t, 2> everyQuestionMarked(size_t c) {
    // Alternates the two marks on the question side, so the settings files measured below hold
    // both kinds.
    return {static_cast<std::int16_t>(c % 2 == 0 ? Check1 : Check2), Unset};
}

// Every figure starts from the same state whatever ran before it.
void standOn(LoadedWindow &w, int entry, const Marks &marks) {
    // Marks, sort order and column are set before the selectors move, so that a list made by the
    // selection is made from them. The list mode is quiet only while the selectors move and is
    // normal again before the events are handled.
    frmCard &window = w.window;
    for (size_t c = 0; c < window.session().deck().cards.size(); ++c)
        window.session().deck().cards[c].checkState = marks(c);
    window.session().state().sortOrder = SortOrder::readOrder;
    window.session().state().savedColumn = 0;
    window.session().state().listMode = ListMode::quiet;
    // Needed because the step benchmark leaves Combo2 on another entry, which would carry over
    // into whatever runs next.
    control<Selector>(window, "Combo2")->selectIndex(0);
    control<Selector>(window, "Combo1")->selectIndex(entry);
    window.session().state().listMode = ListMode::normal;
    // Clears what the selection left in the event queue, so that the caller's timing starts with
    // nothing pending.
    QCoreApplication::processEvents();
}

// What a build lists, for the baselines: the same records in the same order.
using Filter = std::function<bool(const CardRecord &card, int record)>;

// Gives the record numbers in rising order, which is file order; the last index is included.
std::vector<int> recordsOf(const CardDeck &deck, const Filter &filter) {
    std::vector<int> records;
    for (int c = 0; c <= deck.lastRecordIndex(); ++c)
        if (filter(deck.cards[static_cast<size_t>(c)], c))
            records.push_back(c);
    return records;
}

void copyTexts(benchmark::State &state, const CardDeck &deck) {
    for (auto _ : state) {
        std::vector<std::array<QString, 2>> texts;
        // Room for all cards up front, so the baseline measures copying and not the vector's
        // growth.
        texts.reserve(deck.cards.size());
        for (const CardRecord &card : deck.cards)
            texts.push_back({card.question1(), card.answer1()});
        benchmark::DoNotOptimize(texts.data());
    }
}

// Times only `run`. The events it leaves behind are handled while the clock is stopped, so the
// repainting they bring is not part of the figure, but it does not pile up either.
void build(benchmark::State &state, LoadedWindow &w, int entry, const std::function<void()> &run) {
    standOn(w, entry, someMarks);
    for (auto _ : state) {
        run();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Reported next to the time, so that a build and its QTableWidget baseline can be seen to list
    // the same number of rows.
    state.counters["rows"] = control<CardGrid>(w.window, "fg")->rowCount();
}

// The obvious list: one item per cell, each with its own background.
void fillTable(QTableWidget &table, const CardDeck &deck, const std::vector<int> &records) {
    // The mark itself is the index into this array, so marks must lie between 0 and 2.
    const QColor colours[] = {Qt::white, Qt::yellow, Qt::green};
    // Dropping to no rows first deletes the items of the previous pass, so each fill starts from
    // an empty table.
    table.setRowCount(0);
    table.setRowCount(static_cast<int>(records.size()));
    for (int r = 0; r < static_cast<int>(records.size()); ++r) {
        const CardRecord &card = deck.cards[static_cast<size_t>(records[static_cast<size_t>(r)])];
        // The table owns an item once setItem has taken it, and deletes it when its row goes.
        auto *question = new QTableWidgetItem(card.question1());
        question->setBackground(colours[card.checkState[questionSide]]);
        table.setItem(r, 0, question);
        auto *answer = new QTableWidgetItem(card.answer1());
        answer->setBackground(colours[card.checkState[answerSide]]);
        table.setItem(r, 1, answer);
        // The third column holds the record number and takes no background.
        table.setItem(r, 2, new QTableWidgetItem(QString::number(records[static_cast<size_t>(r)])));
    }
}

void tableWidget(benchmark::State &state, LoadedWindow &w, QTableWidget &table, int entry,
                 const Filter &filter) {
    standOn(w, entry, someMarks);
    for (auto _ : state) {
        // Choosing the records is inside the timing, because the window's own builds have to
        // choose theirs as well.
        fillTable(table, w.window.session().deck(), recordsOf(w.window.session().deck(), filter));
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = table.rowCount();
}

// G from the entry before 全表示 onto it, the list in the given order. The column's order is
// made once a run, before the first sorted list: it is not part of the figure.
void groupKeyOntoAllCards(benchmark::State &state, LoadedWindow &w, SortOrder sortOrder) {
    frmCard &window = w.window;
    const int allCards = w.entry(QStringLiteral("全表示"));
    // Starts one entry before 全表示, so that a single NextGroup lands on it.
    standOn(w, allCards - 1, someMarks);
    // Must follow standOn, which puts the sort order back to file order.
    window.session().state().sortOrder = sortOrder;
    // An order that has no column needs no preparation. The return value is ignored because the
    // call is made only to have the order ready.
    if (const std::optional<int> column = columnOfSortOrder(sortOrder))
        window.session().sortedOrders().of(window.session().deck(), *column);
    for (auto _ : state) {
        state.PauseTiming();
        // Steps back with the clock stopped, so that only the move forward is measured.
        control<Selector>(window, "Combo1")->selectIndex(allCards - 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.NextGroup();
    }
    // Looks at the selection after the last pass; anything else selected would mean that another
    // list had been timed.
    if (control<Selector>(window, "Combo1")->index() != allCards)
        state.SkipWithError("G did not select 全表示");
    state.counters["rows"] = control<CardGrid>(window, "fg")->rowCount();
}

// "左リスト順" on 全表示 listed in file order; its order made once before, as above.
void sortCommand(benchmark::State &state, LoadedWindow &w) {
    frmCard &window = w.window;
    standOn(w, w.entry(QStringLiteral("全表示")), someMarks);
    window.session().sortedOrders().of(window.session().deck(), 0);
    for (auto _ : state) {
        state.PauseTiming();
        // Returns to file order outside the timing, so that each timed call really has an order to
        // change.
        window.SetSortOrder(SortOrder::readOrder);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.SetSortOrder(SortOrder::byLeftColumn);
    }
    // 全表示 lists every card, so a sorted list with any other number of rows is wrong and its time
    // worthless.
    if (control<CardGrid>(window, "fg")->rowCount() !=
        static_cast<int>(window.session().deck().cards.size()))
        state.SkipWithError("the sorted list lost rows");
    state.counters["rows"] = control<CardGrid>(window, "fg")->rowCount();
}

void showAndNextFullPass(benchmark::State &state, LoadedWindow &w) {
    frmCard &window = w.window;
    standOn(w, w.entry(QStringLiteral("全表示")), noMarks);
    // "チェック１のみ": no question side bears it, so each step looks at every row.
    control<Selector>(window, "Combo2")->selectIndex(1);
    // Remembered for the check after the loop: if nothing matches the filter, the current row must
    // stay where it is.
    const int row = control<CardGrid>(window, "fg")->currentRow();
    for (auto _ : state) {
        // Put back before each step, so that every pass takes the same path through ShowAndNext.
        window.session().state().questionShown = false;
        window.ShowAndNext();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // A changed row means that the search found a match and ended early, so the time would not be
    // that of a full pass.
    if (control<CardGrid>(window, "fg")->currentRow() != row)
        state.SkipWithError("the step filter stopped at a row");
    state.counters["rows"] = control<CardGrid>(window, "fg")->rowCount();
}

QString viewFile(const LoadedWindow &w) {
    return viewSettingsPath(w.window.session().deck().dataFileName);
}

// Does two jobs: it puts a freshly saved settings file on disk and returns its bytes. The read
// benchmarks call it only for the file. If the file cannot be read back, the result is an empty
// array.
QByteArray savedBytes(LoadedWindow &w) {
    standOn(w, 0, everyQuestionMarked);
    w.window.SaveViewSettings();
    return readFileBytes(viewFile(w)).value_or(QByteArray());
}

void saveViewSettings(benchmark::State &state, LoadedWindow &w) {
    // This call also sets the marks that the timed saves write out.
    const QByteArray bytes = savedBytes(w);
    for (auto _ : state)
        w.window.SaveViewSettings();
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void readViewSettings(benchmark::State &state, LoadedWindow &w) {
    savedBytes(w);
    for (auto _ : state) {
        // Both reading the file and applying it to the window are timed. The check below looks at
        // the optional first, so it is dereferenced only when it holds something.
        const std::optional<ViewFileContents> read =
            readViewSettingsFile(w.window.session().deck());
        if (!read || !w.window.ReadViewSettings(*read))
            state.SkipWithError("the view settings file did not read");
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void writeRaw(benchmark::State &state, LoadedWindow &w, bool sync) {
    const QByteArray bytes = savedBytes(w);
    // A file of its own beside the real one: the write goes to the same folder without overwriting
    // the settings file.
    const QString path = viewFile(w) + QStringLiteral(".raw");
    for (auto _ : state) {
        QFile file(path);
        // A write that stores fewer bytes than asked counts as a failure too.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            state.SkipWithError("cannot write");
        // The flush has to come first: QFile keeps its own buffer, and fsync can only sync what
        // has already been handed to the system.
        if (sync && (!file.flush() || ::fsync(file.handle()) != 0))
            state.SkipWithError("cannot sync");
    }
}

void readRaw(benchmark::State &state, LoadedWindow &w) {
    savedBytes(w);
    const QString path = viewFile(w);
    for (auto _ : state) {
        // Opened anew in each pass, so opening and closing are part of the figure, as in the raw
        // write.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(file.readAll().data());
    }
}

// A search key that lists about a tenth of the cards, from the deck's own texts.
QString keyForATenth(const CardDeck &deck) {
    // Works in two passes: it first gathers the opening one or two letters of every text as
    // candidates, then counts the cards each candidate matches and keeps the one whose share is
    // nearest to a tenth.
    std::map<QString, int> counts;
    for (const CardRecord &card : deck.cards)
        for (qsizetype length : {1, 2})
            for (const QString &text : {card.question1(), card.answer1()}) {
                // Leading articles are skipped, so "la casa" offers "c" and "ca" rather than "l"
                // and "la".
                QStringView t(text);
                for (const char16_t *article : {u"el ", u"la ", u"los ", u"las "})
                    if (t.startsWith(QStringView(article)))
                        t = t.sliced(qsizetype(std::char_traits<char16_t>::length(article)));
                // A text shorter than the wanted length offers no candidate, since taking its
                // first two letters would run past its end.
                if (t.size() >= length)
                    counts[t.first(length).toString()] = 0;
            }
    QString best;
    // Larger than any real distance: a share lies between 0 and 1, so it is at most 0.9 away from
    // 0.1, and the first candidate is always accepted. A deck without texts leaves the key empty.
    double bestDistance = 2;
    for (auto &[key, count] : counts) {
        for (const CardRecord &card : deck.cards)
            count += MatchesSearchKey(card.question1(), card.answer1(), key) ? 1 : 0;
        // A key that matches 13 of 100 cards is 0.03 away. On a tie the key that sorts first
        // stays, because only a smaller distance replaces it.
        const double distance = std::abs(double(count) / double(deck.cards.size()) - 0.1);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = key;
        }
    }
    return best;
}

} // namespace

int main(int argc, char **argv) {
    const BenchSetup setup = prepareBench(argc, argv);
    QApplication app(argc, argv);
    installFontSubstitutions();
    LoadedWindow w(writeCardFile(setup.folder, setup.cards));
    // A deck cut short would make every figure look better than it is, so the program stops
    // instead.
    if (static_cast<int>(w.window.session().deck().cards.size()) != setup.cards)
        qFatal("%zu cards loaded, not %d", w.window.session().deck().cards.size(), setup.cards);
    frmCard &window = w.window;
    const CardDeck &deck = window.session().deck();
    QTableWidget table(0, 3);
    // Given the grid's size and shown like it, so that the baseline table is also a visible widget
    // with the same area to fill.
    table.resize(control<CardGrid>(window, "fg")->size());
    table.show();

    const int allCards = w.entry(QStringLiteral("全表示"));
    const int unsetOnly = w.entry(QStringLiteral("未設定のみ"));
    const int search = w.entry(QStringLiteral("検索"));
    // A group from the middle of the file.
    const int group = (unsetOnly - 1) / 2;
    const QString key = keyForATenth(deck);
    // Set before anything runs, because standOn selects the 検索 entry before `searchList` gets to
    // set the key itself.
    window.session().state().searchKey = key;

    // Each filter must pick the records that the window lists for the same entry; otherwise the
    // baseline would fill a different number of rows.
    const Filter all = [](const CardRecord &, int) { return true; };
    // The same number is used as the Combo1 entry and as the cards' group index.
    const Filter inGroup = [group](const CardRecord &card, int) {
        return card.groupIndex == group;
    };
    const Filter unset = [](const CardRecord &card, int) {
        return card.checkState[questionSide] == Unset;
    };
    const Filter matching = [key](const CardRecord &card, int) {
        return MatchesSearchKey(card.question1(), card.answer1(), key);
    };
    const std::function<void()> groupList = [&window] { window.BuildGroupList(); };
    // Returns the mode to normal before it ends, so that the events handled after each timed build
    // meet the window in its usual state.
    const std::function<void()> searchList = [&window, key] {
        window.session().state().listMode = ListMode::quiet;
        window.session().state().searchKey = key;
        window.BuildSearchList();
        window.session().state().listMode = ListMode::normal;
    };
    // Ties a list's entry in Combo1 to the call that builds it and to the filter that picks the
    // same records for the baseline. The name goes into both benchmark names, by which
    // bench_report finds them.
    struct ListCase {
        const char *name;
        int entry;
        Filter filter;
        std::function<void()> run;
    };
    const ListCase lists[] = {
        {"AllCards", allCards, all, groupList},
        {"OneGroup", group, inGroup, groupList},
        {"UnsetOnly", unsetOnly, unset, groupList},
        {"Search10pct", search, matching, searchList},
    };

    const auto cards = static_cast<std::int64_t>(setup.cards);
    // Passing the card count as argument puts it at the end of each name, as in "/32768", and
    // bench_report relies on that ending.
    const auto add = [cards](const std::string &name, std::function<void(benchmark::State &)> f) {
        benchmark::RegisterBenchmark(name.c_str(), f)->Arg(cards)->Unit(benchmark::kMicrosecond);
    };
    add("Baseline:copyTexts", [&deck](benchmark::State &s) { copyTexts(s, deck); });
    for (const ListCase &c : lists) {
        add(std::string("Build/") + c.name,
            [&w, c](benchmark::State &s) { build(s, w, c.entry, c.run); });
        add(std::string("Build/Baseline:QTableWidget:") + c.name,
            [&w, &table, c](benchmark::State &s) { tableWidget(s, w, table, c.entry, c.filter); });
    }
    // The pair differs only in the sort order, so their ratio shows what listing in sorted order
    // costs.
    add("GroupKey/OntoAllCards:sorted",
        [&w](benchmark::State &s) { groupKeyOntoAllCards(s, w, SortOrder::byLeftColumn); });
    add("GroupKey/Baseline:OntoAllCards:fileOrder",
        [&w](benchmark::State &s) { groupKeyOntoAllCards(s, w, SortOrder::readOrder); });
    add("SortCommand/SortByColumn0", [&w](benchmark::State &s) { sortCommand(s, w); });
    add("SortCommand/Baseline:stable_sort",
        [&deck](benchmark::State &s) { stableSortTexts(s, deck, 0); });
    add("Step/ShowAndNextFullPass", [&w](benchmark::State &s) { showAndNextFullPass(s, w); });
    add("ViewSettings/SaveViewSettings", [&w](benchmark::State &s) { saveViewSettings(s, w); });
    add("ViewSettings/Baseline:writeRaw", [&w](benchmark::State &s) { writeRaw(s, w, false); });
    add("ViewSettings/Baseline:writeRawAndSync",
        [&w](benchmark::State &s) { writeRaw(s, w, true); });
    add("ViewSettings/ReadViewSettings", [&w](benchmark::State &s) { readViewSettings(s, w); });
    add("ViewSettings/Baseline:readRaw", [&w](benchmark::State &s) { readRaw(s, w); });
    add("ViewSettings/Baseline:iconv+split", [&w](benchmark::State &s) {
        // Writes the file first, so that this benchmark also works when it is the only one
        // selected.
        savedBytes(w);
        iconvAndSplit(s, viewFile(w));
    });

    // Takes the library's own flags out of the arguments; whatever is left after that is unknown
    // and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Recorded in the output because the key is worked out from the deck and decides how many rows
    // the search list has.
    benchmark::AddCustomContext("search_key", key.toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
