#pragma once

#include <QString>

// What every benchmark program shares: a private settings store whose capacity admits the
// largest deck, the offscreen platform unless another is asked for, and a folder for the
// generated files.
struct BenchSetup {
    int cards = 32768;
    QString folder;
};

// Takes "--cards=N" out of the arguments (the benchmark library refuses flags it does not
// know) and prepares the environment. Call first in main, before any Qt object exists.
BenchSetup prepareBench(int &argc, char **argv);

// Points the settings store at `configHome` with a "DataMax" of 40000, so that 32,768 cards
// are read. The store reads XDG_CONFIG_HOME once, at its first use.
void isolateSettings(const QString &configHome);

// A file of `cards` cards in groups of about a hundred, written into `folder`.
QString writeCardFile(const QString &folder, int cards);
