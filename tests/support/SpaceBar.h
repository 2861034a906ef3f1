#pragma once

#include <QList>
#include <QString>

class ProgramFixture;

// One press of the key and the silence after it, both in frames.
struct Stroke {
    int held = 0;
    int rest = 0;
};
using Strokes = QList<Stroke>;

// How long a student holds and leaves the key, in frames.
struct Rhythm {
    int dot = 6;
    int dash = 18;
    int elementGap = 6;
    int characterGap = 30;
    int wordGap = 72;
};

// The space bar as a student uses it, on the fixture's frame clock: a press lands between two
// frames, and the frames that follow see the key held.
class SpaceBar {
public:
    explicit SpaceBar(ProgramFixture& fixture);

    // Pressed before the next frame, released after `frames` frames; the release shows in the
    // frame after that. A hold of 0 frames is a press and release within one frame.
    void hold(int frames);
    // Frames with the key up, counted from the frame that sees the release.
    void rest(int frames);
    void play(const Strokes& strokes);

    // The strokes of a text as the code table spells it; `finalRest` follows the last element.
    static Strokes strokesOf(const QString& text, const Rhythm& rhythm, int finalRest);

private:
    ProgramFixture& m_fixture;
};
