#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the program takes as the text of a content file, wherever it came from: at most 1 MiB,
// valid UTF-8 (a byte-order mark is honoured), and plain text, which holds no control character
// but tab, line feed and carriage return. Anything else (a picture, a program, a page in another
// encoding) would become practice lines no one can read, so it is refused whole.
class ContentText {
public:
    ContentText() = delete;

    static constexpr qint64 kMaxBytes = qint64(1024) * 1024;

    struct Decoded {
        std::optional<QString> text;
        // When refused: what is wrong, to follow the file's name ("is larger than 1 MiB").
        QString problem;
    };

    static Decoded decode(const QByteArray& bytes);
    static QString tooLarge();
};
