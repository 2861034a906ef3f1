#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Beside the check log's score: how the copy was graded, and, when lining the copy up with
// the message would have scored it much higher, one line that says so with a button that
// switches the grading to alignment. Empty until a copy has been graded.
class GradingNote : public QWidget {
    Q_OBJECT
public:
    explicit GradingNote(QWidget* parent = nullptr);

    // `alignmentOffer` empty: no offer, only the method.
    void showGrading(const QString& method, const QString& alignmentOffer);
    void clear();

    QLabel* method() const { return m_method; }
    QLabel* offer() const { return m_offer; }
    QPushButton* switchButton() const { return m_switch; }

private:
    void withdrawOffer();

    QLabel* m_method;
    QLabel* m_offer;
    QPushButton* m_switch;
};
