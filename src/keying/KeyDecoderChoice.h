#pragma once

#include <QString>
#include <QStringList>

// Which decoder reads the student's keying: the one that follows the student's own rhythm, or
// the one that judges every press by the calibration and every gap by the speed set. The
// choice is kept in the settings store, apart from the data file, whose record has no field
// for it.
class KeyDecoderChoice {
public:
    enum class Decoder { FollowsMyKeying, Calibrated };

    static inline const QString kKey = QStringLiteral("KeyDecoder");
    static inline const QString kLabel = QStringLiteral("Decoder:");
    static constexpr Decoder kDefault = Decoder::FollowsMyKeying;

    // The options as the controls show and the store keeps them, in the order of Decoder.
    static QStringList optionNames();
    static QString nameOf(Decoder decoder);
    static int indexOf(Decoder decoder) { return decoder == Decoder::FollowsMyKeying ? 0 : 1; }
    static Decoder atIndex(int index) { return index == 1 ? Decoder::Calibrated : Decoder::FollowsMyKeying; }

    // The stored choice; the default when nothing or something unreadable is stored.
    static Decoder load();
    static void store(Decoder decoder);
};
