#pragma once

#include "TestFiles.h"

#include <QStringList>
#include <QTemporaryDir>

// A content folder of the project's files in which the instructional file holds `texts`, one a
// line as the installed file does: CR LF between lines, none after the last.
class InstructionalContent {
public:
    explicit InstructionalContent(const QStringList& texts) {
        bool written = m_folder.isValid();
        for (const QString& name :
             {QStringLiteral("ProSigns.txt"), QStringLiteral("Conversation_Directional.txt"),
              QStringLiteral("Conversation_UnkownStation.txt")})
            written = written && QFile::copy(QStringLiteral(MORSELIGHT_CONTENT_DIR "/") + name, path(name));
        written = written && TestFiles::writeFile(path(QStringLiteral("InstructionalText.txt")),
                                                  texts.join(QStringLiteral("\r\n")).toUtf8());
        if (!written)
            qFatal("Could not write the test's content folder %s", qPrintable(m_folder.path()));
    }

    QString folder() const { return m_folder.path(); }

private:
    QString path(const QString& name) const { return m_folder.path() + QLatin1Char('/') + name; }

    QTemporaryDir m_folder;
};
