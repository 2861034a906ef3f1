#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
struct StandardLayoutDefinition;

// What the standard layout's controls tell a keyboard or screen-reader user: the order in which
// Tab reaches them (the menu in reading order, column by column, then the check log), their
// accessible names and descriptions, and the keyboard shortcuts in their tooltips. The lists of
// switches are filled after the layout is built and again on every level change, so their
// entries are named and put in order each time an entry appears.
class StandardLayoutAccessibility : public QObject {
    Q_OBJECT
public:
    // Applies the texts and the tab order to a freshly built layout; lives with its canvas.
    static void apply(const StandardLayoutDefinition& layout, QWidget* canvas);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Stop {
        QPointer<QWidget> widget;
        bool isSwitchList = false;
    };

    StandardLayoutAccessibility(const StandardLayoutDefinition& layout, QWidget* canvas);
    void describeControls(const StandardLayoutDefinition& layout);
    void makeButtonsAnswerEnter(QWidget* canvas);
    void describeListEntries();
    // Every control the layout names, in the order Tab reaches them; a list of switches stands
    // for its entries, in reading order.
    QList<QWidget*> tabStops() const;
    void chainTabOrder();

    QList<Stop> m_stops;
    QPointer<QWidget> m_proSigns;
    QPointer<QWidget> m_difficultCharacters;
};
