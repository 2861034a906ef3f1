#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

// Lines of rich text in a list that scrolls, the newest kept in sight: the check log's record
// of a conversation. It shows as many lines as it is given room for and never more than
// `linesInSight` at its preferred size, so that the panel around it keeps its other controls.
// Hidden while it has no text.
class ExchangeLog : public QWidget {
    Q_OBJECT
public:
    ExchangeLog(int linesInSight, int pointSize, QWidget* parent = nullptr);

    void showText(const QString& richText);
    void clear();

    QLabel* textLabel() const { return m_text; }
    QScrollArea* scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int lineHeight() const;
    void keepNewestInSight();

    int m_linesInSight;
    QScrollArea* m_scroll;
    QLabel* m_text;
};
