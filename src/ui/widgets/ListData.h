#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;

// The label holder of a list entry: the panels write an entry's text through it and the
// selection readers read it back. It lives on the entry, so that a panel finds it there.
// The entry's switch may show the same label: then the text written through one is read back
// through the other.
class ListData : public QObject {
    Q_OBJECT
public:
    // Without an `entry`, the holder lives on the label itself.
    explicit ListData(QLabel* label, QObject* entry = nullptr);

    void SetText(const QString& value);
    QString GetText() const;

    QPointer<QLabel> text;
};
