#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <vector>

class QPushButton;
class QWidget;

// Lays the keys of the characters in a difficult-character panel out in
// equal square cells, column by column, so that the characters read downwards in their
// teaching order. The grid is a builder: the keys outlive it as children of the panel.
class Grid {
public:
    Grid(int width, int height, float cellSize, QPushButton* charButton, QWidget* parentPanel);
    // The same grid of `characters`, each key `keyGap` pixels smaller than its cell and centred
    // in it.
    Grid(int width, int height, float cellSize, QPushButton* charButton, QWidget* parentPanel,
         const QStringList& characters, int keyGap);

    // Where the cell's key goes, in the panel's coordinates: x runs right, y runs down.
    QVector3D GetWorldPosition(int x, int y) const;

    // A copy of the key template captioned `text` that appends `text` to the check log when
    // pressed. Widget keys have no renderer of their own, so `sortingOrder` does not apply to
    // them: they are drawn in the order of their siblings and never overlap.
    static QPushButton* CreateCharBtn(QPushButton* btn, const QString& text, QWidget* parent,
                                      const QVector3D& localPosition, int fontSize = 40,
                                      int sortingOrder = 50);
    // Both write into the check-log entry of the layout shown.
    static void AddLetterToChecklog(const QString& txt);
    static void RemoveLastLetterFromChecklog();

    int width = 0;
    int height = 0;
    float cellSize = 0.0f;
    // [x][y]; a cell past the last character stays empty.
    std::vector<std::vector<QPointer<QPushButton>>> charBtnArray;
};
