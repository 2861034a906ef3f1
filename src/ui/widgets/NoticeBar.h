#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace platform {
class StudentNotices;
}

// The line across the top of the window that tells the student of a failure that cost them
// something, in either layout: the newest notice, with the count of earlier ones, and a button
// that dismisses them. Hidden while there is nothing to tell.
class NoticeBar : public QFrame {
    Q_OBJECT
public:
    // Over the touch layout the line is set larger and its button is a finger's size.
    NoticeBar(platform::StudentNotices& notices, bool touchSized, QWidget* parent = nullptr);

    QString shownText() const;

private:
    void showNewest();

    platform::StudentNotices& m_notices;
    QLabel* m_text = nullptr;
    QPushButton* m_dismiss = nullptr;
};
