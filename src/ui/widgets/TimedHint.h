#pragma once

#include "platform/Task.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;

// A label that says something for a while and then hides again: shown with a text, it hides
// once `seconds` have passed on the frame clock. Shown again before then, it starts its while
// anew with the new text.
class TimedHint : public QObject {
    Q_OBJECT
public:
    TimedHint(QLabel* label, double seconds, QObject* parent = nullptr);

    void show(const QString& text);
    bool isShown() const;

private:
    platform::Task hideWhenDue(quint64 showing);

    QPointer<QLabel> m_label;
    double m_seconds;
    // Counts the showings, so that only the wait of the latest one hides the label.
    quint64 m_showings = 0;
};
