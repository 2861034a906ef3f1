#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The check log's word that the student is ready for the next level, with the button that
// moves up one. Hidden until offered; a press of its button raises the layouts' next-level
// event, which the exercise controller answers through the level control.
class NextLevelOffer : public QWidget {
    Q_OBJECT
public:
    explicit NextLevelOffer(QWidget* parent = nullptr);

    void offer(const QString& notice, const QString& buttonCaption);
    void withdraw();

    QLabel* notice() const { return m_notice; }
    QPushButton* button() const { return m_button; }

private:
    QLabel* m_notice;
    QPushButton* m_button;
};
